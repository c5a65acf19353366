// Coin launch, ground probes and the rest-or-fall switch, run every frame.
#include "objects/Coin.h"

#include "foundation/HeroLevel.h"
#include "foundation/ObjectPools.h"
#include "host/core/Random.h"
#include "host/physics/Physics.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace objects {

void Coin::Describe(host::Describer<Coin>& d) {
    d.Needs<host::Body>();
    d.Field("distance", &Coin::distance);
    d.Field("positions", &Coin::positions);
    d.Field("amountCoin", &Coin::amountCoin).Range(0, 1000000);
}

Coin* Coin::Spawn(host::Vec3 position) {
    const int slot = host::Random::Range(kFirstPoolSlot, kPoolSlotEnd);
    host::GameObject* object = foundation::ObjectPools::Instance()->GetPooledObject(slot, position, 0.0f);
    if (!object) return nullptr;
    Coin* coin = object->GetComponent<Coin>();
    if (coin) coin->checkCoinBorn = true;
    return coin;
}

void Coin::OnStart() {
    theBody2D = gameObject->GetComponent<host::Body>();
    probes_.resize(positions.size());
}

void Coin::OnEnable() {
    if (Resting()) host::World::Current().Wake(this);
    farRest_ = {};
    if (spinStopped_) {
        spinStopped_ = false;
        if (auto* spin = gameObject->GetComponent<host::Animator>()) spin->SetEnabled(true);
        if (host::Body* body = theBody2D.Get()) body->WakeUp();
    }
}

void Coin::OnFrame() {
    host::Body* body = theBody2D.Get();
    if (checkCoinBorn) {
        // Half-open draws: sideways -3 to 2, upwards 5 or 6 units per second.
        const int h = host::Random::Range(-3, 3);
        const int v = host::Random::Range(5, 7);
        body->SetVelocity({static_cast<float>(h), static_cast<float>(v)});
    }
    checkCoinBorn = false;
    // Only a coin lying on its ground rests (held without gravity): one in the air must still find it.
    // Its turning stops too, and goes on from where it would be when it wakes, a view off the screen.
    const host::Vec2 at = gameObject->Position2();
    const bool resting = farRest_.Update(at) && body->GravityScale() == 0.0f;
    if (resting != spinStopped_) {
        spinStopped_ = resting;
        spin_.Follow(gameObject->GetComponent<host::Animator>(), resting);
        // Its body leaves Box2D too: a crowd of sleeping coins is still walked by it every step.
        if (resting) {
            body->Park();
        } else {
            body->WakeUp();
        }
    }
    if (resting) {
        foundation::FarRest::LeaveWalks(*this, at, at);
        return;
    }

    if (CheckIsGround()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetGravityScale(0.0f);
    } else {
        body->SetGravityScale(1.0f);
    }
}

bool Coin::CheckIsGround() const {
    if (theBody2D->Velocity().y > 0.0f) return false;
    static const host::LayerMask platform = host::Physics::Mask("Platform");
    // A coin at rest asks the same question every frame: the physics host remembers the answer.
    return host::Physics::RaycastFromAny(positions, probes_, {0.0f, -1.0f}, distance, platform);
}

RIVET_COMPONENT(Coin)

RIVET_REGISTER(CoinValue) {
    foundation::HeroLevel::finders.coinValue = [](const host::GameObject& coin) {
        const Coin* value = coin.GetComponent<Coin>();
        return value ? value->amountCoin : 0;
    };
}

}  // namespace objects
