// Cameras, the screen size and the per-frame view test of world renderers.
#include "host/view/Camera.h"

#include <algorithm>

#include "host/scene/GameObject.h"

namespace host {

namespace {
// Headless runs and tests see the off-screen target's size until a module says otherwise.
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
Screen::Insets safeArea;

std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> list;
    return list;
}

std::vector<Renderer*>& RendererList() {
    static std::vector<Renderer*> list = [] {
        std::vector<Renderer*> v;
        v.reserve(4096);
        return v;
    }();
    return list;
}

uint64_t nextSequence = 1;
uint64_t rendererListRevision = 1;

template <class T>
void AddTo(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

// Swap-removal keeps switching renderers on and off cheap; the draw order never
// depends on the list order because drawing sorts.
template <class T, class IndexOf>
void RemoveFrom(std::vector<T*>& list, int& index, IndexOf indexOf) {
    if (index < 0) return;
    size_t i = static_cast<size_t>(index);
    if (i + 1 != list.size()) {
        list[i] = list.back();
        indexOf(list[i]) = index;
    }
    list.pop_back();
    index = -1;
}
}  // namespace

int Screen::Width() {
    return screenWidth;
}
int Screen::Height() {
    return screenHeight;
}
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}
Screen::Insets Screen::SafeArea() {
    return safeArea;
}
void Screen::SetSafeArea(Insets insets) {
    safeArea = {std::max(0, insets.left), std::max(0, insets.top), std::max(0, insets.right),
                std::max(0, insets.bottom)};
}

// ---- Camera ----

void Camera::Describe(Describer<Camera>& d) {
    d.Field("orthographicSize", &Camera::orthographicSize);
    d.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : CameraList()) {
        if (c->gameObject->IsDestroyed()) continue;
        if (c->gameObject->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::All() {
    return CameraList();
}

float Camera::Aspect() {
    return static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
}

WorldRect Camera::ViewRect() const {
    Vec2 c = gameObject->Position2();
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(screenHeight) / (2.0f * size);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec2 c = gameObject->Position2();
    float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            static_cast<float>(screenHeight) * 0.5f - (world.y - c.y) * ppu};
}

void Camera::OnEnable() {
    AddTo(CameraList(), this, listIndex_);
}

void Camera::OnDisable() {
    RemoveFrom(CameraList(), listIndex_, [](Camera* c) -> int& { return c->listIndex_; });
}

Camera::~Camera() {
    OnDisable();
}

RIVET_COMPONENT(Camera)

// ---- Renderer ----

Renderer::Renderer() : sequence_(nextSequence++) {}

void Renderer::Renumber() {
    sequence_ = nextSequence++;
}

Renderer::~Renderer() {
    if (listIndex_ >= 0) ++rendererListRevision;
    RemoveFrom(RendererList(), listIndex_, [](Renderer* r) -> int& { return r->listIndex_; });
}

const std::vector<Renderer*>& Renderer::All() {
    return RendererList();
}

uint64_t Renderer::ListRevision() {
    return rendererListRevision;
}

void Renderer::OnEnable() {
    visible_ = false;
    tested_ = false;
    if (listIndex_ < 0) ++rendererListRevision;
    AddTo(RendererList(), this, listIndex_);
    OnRendererEnabled();
}

void Renderer::OnDisable() {
    visible_ = false;
    tested_ = false;
    if (listIndex_ >= 0) ++rendererListRevision;
    RemoveFrom(RendererList(), listIndex_, [](Renderer* r) -> int& { return r->listIndex_; });
}

void Renderer::TestViews() {
    // Camera rectangles once per test; a handful of cameras at most.
    WorldRect views[8];
    size_t viewCount = 0;
    for (Camera* c : CameraList()) {
        if (c->gameObject->IsDestroyed() || viewCount == 8) continue;
        views[viewCount++] = c->ViewRect();
    }
    auto& list = RendererList();
    // OnLeftView handlers may switch objects off, which edits the list: walk by index
    // and re-check the slot after each report.
    for (size_t i = 0; i < list.size(); ++i) {
        Renderer* r = list[i];
        if (r->gameObject->IsDestroyed()) continue;
        WorldRect b;
        bool seen = false;
        if (r->Bounds(b)) {
            for (size_t v = 0; v < viewCount && !seen; ++v) seen = views[v].Overlaps(b);
        }
        // Something switched on outside every view (a pet released off screen) has left the view
        // as surely as something that flew out of it: its first test reports too.
        bool was = r->visible_ || !r->tested_;
        r->visible_ = seen;
        r->tested_ = true;
        if (was && !seen) {
            GameObject* o = r->gameObject;
            for (size_t k = 0; k < o->Components().size(); ++k) {
                Component* c = o->Components()[k].get();
                if (c->Started() && c->IsActiveAndEnabled()) c->OnLeftView();
            }
            if (i < list.size() && list[i] != r) --i;  // the slot now holds another renderer
        }
    }
}

}  // namespace host
