// The level's side of a live reload.
#include "level/LevelKeeper.h"

#include "foundation/Health.h"
#include "host/core/Registration.h"
#include "host/physics/Body.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace level {

namespace {
// Static, because the registration below hands out its address and its fields must hold the values
// between Keep and Restore.
LevelKeeper keeper;
}  // namespace

RIVET_REGISTER(LevelKeeper) {
    host::LiveReload::SetKeeper(&keeper);
}

void LevelKeeper::Keep(host::World& world) {
    // Cleared first, so that whatever this level lacks is not restored from an earlier reload.
    hero_ = coins_ = camera_ = false;
    if (auto* hero = world.FindFirstActive<player::Player>()) {
        hero_ = true;
        heroAt_ = hero->gameObject->Position();
        lives_ = hero->numberOfLife;
        auto* health = hero->gameObject->GetComponent<foundation::Health>();
        damage_ = health ? health->damage : 0.0f;
    }
    if (auto* game = world.FindFirstActive<GameManager>()) {
        coins_ = true;
        coinCount_ = game->AmountCoint;
    }
    if (host::Camera* cam = host::Camera::Main()) {
        camera_ = true;
        cameraAt_ = cam->gameObject->Position();
    }
}

void LevelKeeper::Restore(host::World& world) {
    if (hero_) {
        if (auto* hero = world.FindFirstActive<player::Player>()) {
            hero->gameObject->SetPosition(heroAt_);
            // Only the place is carried over, not the motion: the hero starts from rest there.
            if (auto* body = hero->gameObject->GetComponent<host::Body>()) body->SetVelocity({0.0f, 0.0f});
            hero->numberOfLife = lives_;
            if (auto* health = hero->gameObject->GetComponent<foundation::Health>()) health->damage = damage_;
        }
    }
    if (coins_) {
        if (auto* game = world.FindFirstActive<GameManager>()) {
            // Set directly, since GetCoin would add to the count and to the coins taken in this
            // level: with 50 read from the store and 120 kept, it would give 170.
            game->AmountCoint = coinCount_;
            if (game->textCoin) game->textCoin->SetNumber(coinCount_);
            // Reads the lives from the player, so it has to follow the hero's part above.
            game->ShowLives();
        }
    }
    if (camera_) {
        if (host::Camera* cam = host::Camera::Main()) cam->gameObject->SetPosition(cameraAt_);
    }
}

}  // namespace level
