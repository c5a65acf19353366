// Interface layout: anchors, offsets, scale and the back-to-front order.
#include "host/ui/UiElement.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/view/Camera.h"

namespace host {

namespace {
std::vector<UiElement*>& ElementList() {
    static std::vector<UiElement*> list;
    return list;
}
std::vector<UiElement*>& SortedList() {
    static std::vector<UiElement*> list;
    return list;
}
uint64_t nextSequence = 1;
uint64_t listRevision = 1;  ///< moves on whenever an element joins or leaves the list

UiElement* ParentElement(const GameObject* o) {
    for (GameObject* p = o->Parent(); p; p = p->Parent()) {
        if (auto* e = p->GetComponent<UiElement>()) return e;
    }
    return nullptr;
}

// Where the anchor puts an element's centre inside the parent rectangle, as fractions.
void AnchorPoint(UiElement::Anchor a, float& fx, float& fy) {
    static constexpr float kX[] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.5f};
    static constexpr float kY[] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0.5f};
    int i = static_cast<int>(a);
    fx = kX[i];
    fy = kY[i];
}
}  // namespace

UiElement::UiElement() : sequence_(nextSequence++) {}

void UiElement::Renumber() {
    sequence_ = nextSequence++;
}

UiElement::~UiElement() {
    if (listIndex_ >= 0) OnDisable();
}

float UiElement::Scale() {
    // Narrower than 4:3 (a phone held upright) the width decides, or the controls of the two
    // bottom corners would run into each other and panels off the sides.
    return std::min(static_cast<float>(Screen::Height()) / static_cast<float>(Screen::kReferenceHeight),
                    static_cast<float>(Screen::Width()) / kReferenceMinWidth);
}

ScreenRect UiElement::SafeRect() {
    Screen::Insets in = Screen::SafeArea();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    float left = std::min(static_cast<float>(in.left), w), top = std::min(static_cast<float>(in.top), h);
    return {left, top, std::max(0.0f, w - left - static_cast<float>(in.right)),
            std::max(0.0f, h - top - static_cast<float>(in.bottom))};
}

ScreenRect UiElement::Rect() const {
    float s = Scale();
    ScreenRect parent{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (UiElement* p = ParentElement(gameObject)) parent = p->Rect();
    if (anchor != Anchor::Fill) {
        // Backgrounds and dimming fill edge to edge; what is placed keeps out of notches and bars.
        ScreenRect safe = SafeRect();
        float x0 = std::max(parent.x, safe.x), y0 = std::max(parent.y, safe.y);
        float x1 = std::min(parent.x + parent.w, safe.x + safe.w), y1 = std::min(parent.y + parent.h, safe.y + safe.h);
        if (x1 > x0 && y1 > y0) parent = {x0, y0, x1 - x0, y1 - y0};
    }
    Vec2 scale = gameObject->LossyScale();
    float sx = std::fabs(scale.x);
    float sy = std::fabs(scale.y);
    if (anchor == Anchor::Fill) {
        // Fill ignores its offset's size but not its scale: a pressed overlay still grows.
        float w = parent.w * sx;
        float h = parent.h * sy;
        return {parent.x + (parent.w - w) * 0.5f + gameObject->LocalPosition().x * s,
                parent.y + (parent.h - h) * 0.5f - gameObject->LocalPosition().y * s, w, h};
    }
    Vec2 own = (size.x > 0.0f || size.y > 0.0f) ? size : NaturalSize();
    float w = own.x * s * sx;
    float h = own.y * s * sy;
    float fx = 0.0f, fy = 0.0f;
    AnchorPoint(anchor, fx, fy);
    float cx = parent.x + parent.w * fx + gameObject->LocalPosition().x * s;
    float cy = parent.y + parent.h * fy - gameObject->LocalPosition().y * s;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

int UiElement::EffectiveOrder() const {
    int o = order;
    if (UiElement* p = ParentElement(gameObject)) o = std::max(o, p->EffectiveOrder());
    return o;
}

bool UiElement::BlocksPointer(float, float) const {
    return false;
}

const std::vector<UiElement*>& UiElement::All() {
    return ElementList();
}

const std::vector<UiElement*>& UiElement::Sorted() {
    // The order is kept between calls (every frame draws it, every pointer press hit-tests it).
    // It is built again when elements come or go, or when one walk over it finds an element
    // destroyed or out of order: orders are plain fields and parents change freely, so
    // nothing else could tell the list it went stale.
    auto& sorted = SortedList();
    static std::vector<std::pair<int64_t, UiElement*>> keyed;
    static uint64_t sortedRevision = 0;
    if (sortedRevision == listRevision) {
        bool fresh = true;
        int64_t lastOrder = 0;
        uint64_t lastSequence = 0;
        for (size_t i = 0; i < sorted.size() && fresh; ++i) {
            const UiElement* e = sorted[i];
            int64_t o = e->EffectiveOrder();
            fresh = !e->gameObject->IsDestroyed() &&
                    (i == 0 || lastOrder < o || (lastOrder == o && lastSequence < e->sequence_));
            lastOrder = o;
            lastSequence = e->sequence_;
        }
        if (fresh) return sorted;
    }
    // Orders are computed once per element, not once per comparison.
    keyed.clear();
    for (UiElement* e : ElementList()) {
        if (!e->gameObject->IsDestroyed()) keyed.emplace_back(e->EffectiveOrder(), e);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->sequence_ < b.second->sequence_;
    });
    sorted.clear();
    for (const auto& k : keyed) sorted.push_back(k.second);
    sortedRevision = listRevision;
    return sorted;
}

void UiElement::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(ElementList().size());
    ElementList().push_back(this);
    ++listRevision;
}

void UiElement::OnDisable() {
    if (listIndex_ < 0) return;
    auto& list = ElementList();
    size_t i = static_cast<size_t>(listIndex_);
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i]->listIndex_ = listIndex_;
    }
    list.pop_back();
    listIndex_ = -1;
    ++listRevision;
}

}  // namespace host
