// Every frame the enemies the hero knows of and the live enemy and boss shots are put on the screen
// and tested against the HUD's rectangle; the parts' opacities move together towards their own
// value or a share of it. The parts and their own opacities are taken once, at start.
#include "level/HudFade.h"

#include <algorithm>
#include <array>

#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiElement.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "player/Player.h"
#include "weapons/ShotTarget.h"

namespace level {

namespace {

/// Half the size of a shot as it is tested, world units.
constexpr float kShotHalf = 0.2f;
constexpr std::array<int, 5> kShotSlots{foundation::kSlotEnemyBullet, foundation::kSlotTurret4Bullet,
                                        foundation::kSlotTurret5Bullet, foundation::kSlotBossBullet,
                                        foundation::kSlotBoss3Bullet};

bool Covers(const host::ScreenRect& hud, const host::Camera& camera, const host::WorldRect& thing) {
    // Screen y runs down: the world's top is the screen's smaller y.
    const host::Vec2 a = camera.WorldToScreen({thing.minX, thing.maxY});
    const host::Vec2 b = camera.WorldToScreen({thing.maxX, thing.minY});
    return a.x < hud.x + hud.w && b.x > hud.x && a.y < hud.y + hud.h && b.y > hud.y;
}

}  // namespace

void HudFade::Describe(host::Describer<HudFade>& d) {
    d.Field("area", &HudFade::area).Required();
    d.Field("fadedOpacity", &HudFade::fadedOpacity).Range(0.0, 1.0);
    d.Field("fadeSeconds", &HudFade::fadeSeconds).Range(0.0, 10.0);
}

void HudFade::OnStart() {
    std::vector<host::UiImage*> images;
    std::vector<host::UiText*> texts;
    gameObject->GetComponentsInChildren(images);
    gameObject->GetComponentsInChildren(texts);
    parts_.clear();
    parts_.reserve(images.size() + texts.size());
    for (host::UiImage* i : images) parts_.push_back(Part{i, nullptr, i->color.a});
    for (host::UiText* t : texts) parts_.push_back(Part{nullptr, t, t->color.a});
}

bool HudFade::SomethingBehind() const {
    const host::Camera* camera = host::Camera::Main();
    if (!camera || !area) return false;
    const host::ScreenRect hud = area->Rect();
    if (const player::Player* p = player::Player::Instance()) {
        for (const host::Ref<weapons::ShotTarget>& e : p->listEnemy) {
            const weapons::ShotTarget* enemy = e.Get();
            // One at rest is a view or more off the screen (and a walker's picture not where its walk is).
            if (!enemy || enemy->Resting()) continue;
            host::WorldRect bounds;
            const auto* look = enemy->gameObject->GetComponent<host::SpriteRenderer>();
            if (!look || !look->Bounds(bounds)) {
                const host::Vec2 at = enemy->gameObject->Position2();
                bounds = {at.x - 0.5f, at.y - 0.5f, at.x + 0.5f, at.y + 0.5f};
            }
            if (Covers(hud, *camera, bounds)) return true;
        }
    }
    if (const foundation::ObjectPools* pools = foundation::ObjectPools::Instance()) {
        for (int slot : kShotSlots) {
            if (static_cast<size_t>(slot) >= pools->listPool.size()) continue;
            for (const host::GameObject* shot : pools->listPool[static_cast<size_t>(slot)]) {
                if (!shot->ActiveInHierarchy()) continue;
                const host::Vec2 at = shot->Position2();
                if (Covers(hud, *camera, {at.x - kShotHalf, at.y - kShotHalf, at.x + kShotHalf, at.y + kShotHalf}))
                    return true;
            }
        }
    }
    return false;
}

void HudFade::OnFrame() {
    const float target = SomethingBehind() ? fadedOpacity : 1.0f;
    const float rate = fadeSeconds > 0.0f ? (1.0f - fadedOpacity) / fadeSeconds : 1.0e6f;
    const float next = host::MoveTowards(opacity_, target, rate * host::Time::DeltaTime());
    if (next == opacity_) return;
    opacity_ = next;
    for (Part& part : parts_) {
        if (host::UiImage* i = part.image.Get()) i->color.a = part.alpha * opacity_;
        if (host::UiText* t = part.text.Get()) t->color.a = part.alpha * opacity_;
    }
}

RIVET_COMPONENT(HudFade)

}  // namespace level
