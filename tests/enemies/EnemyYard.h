// A flat yard with the level pool, the player and whatever enemies a test places, on the game's own
// templates: what the enemy tests stand on.
#pragma once

#include <string>
#include <vector>

#include "TestWorld.h"
#include "enemies/EnemyManager.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "player/Player.h"

namespace enemies_test {

/// Every slot the enemies, the player and its gun take from, as the levels fill them.
inline std::string YardPool() {
    const char* names[23] = {};
    names[foundation::kSlotEnemyBullet] = "EnemyBullet";
    for (int k = 1; k <= 5; ++k) {
        static const char* bullets[] = {"Bullet1", "Bullet2", "Bullet3", "Bullet4", "Bullet5"};
        names[foundation::PlayerBulletSlot(k)] = bullets[k - 1];
    }
    names[foundation::kSlotJumpEffect] = "JumpEffect";
    names[foundation::kSlotShooterDeath] = "EnemyWreck";
    names[foundation::kSlotCoinFirst] = "Coin";
    names[foundation::kSlotCoinSecond] = "Coin2";
    names[foundation::kSlotMeleeDeath] = "EnemyWreck";
    names[foundation::kSlotCoinPick] = "CoinPickEffect";
    names[foundation::kSlotHitEffect] = "HitEffect";
    names[foundation::kSlotExplosion] = "Explosion";
    names[foundation::kSlotTurret4Bullet] = "EnemyBullet4";
    names[foundation::kSlotCoinText] = "CoinText";
    names[foundation::kSlotDamageNumber] = "DamageNumber";
    names[foundation::kSlotTurret5Bullet] = "EnemyBullet5";
    names[foundation::kSlotBossBullet] = "BossBullet";
    names[foundation::kSlotBoss3Bullet] = "BossRocket";
    std::string text = R"({"name": "ObjectPools", "components": [{"type": "ObjectPools", "theObjectTemplates": [)";
    for (int i = 0; i < 23; ++i) {
        if (i > 0) text += ", ";
        text += names[i] ? std::string(R"({"objectPool": ")") + names[i] + R"(", "totalObject": 2})"
                         : std::string(R"({"objectPool": null, "totalObject": 0})");
    }
    return text + "]}]}";
}

class EnemyYard {
  public:
    EnemyYard() : tw(testing_support::GameAssets()) { tw.UsePhysics(); }

    /// The pool, 80 units of ground with its top at y = 0, the player at `heroX` and the given objects.
    void Load(const std::string& objects, float heroX = -20.0f) {
        std::string text = R"({"objects": [)" + YardPool();
        text += R"(, {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [0, -0.5],)"
                R"( "components": [{"type": "BoxCollider", "size": [80, 1]}]})";
        text += R"(, {"name": "Player", "template": "Player", "position": [)" + std::to_string(heroX) + ", 0.76]}";
        if (!objects.empty()) text += ", " + objects;
        tw.Load(text + "]}");
        hero = player::Player::Instance();
    }
    /// One enemy template placed at (x, y), with optional overrides of its enemy component.
    static std::string Enemy(const std::string& name, const std::string& templ, float x, float y,
                             const std::string& overrides = "") {
        std::string o = R"({"name": ")" + name + R"(", "template": ")" + templ + R"(", "position": [)" +
                        std::to_string(x) + ", " + std::to_string(y) + "]";
        if (!overrides.empty()) o += R"(, "components": [)" + overrides + "]";
        return o + "}";
    }
    void Frames(int n) { tw.Frames(n); }
    foundation::ObjectPools& Pool() const { return *foundation::ObjectPools::Instance(); }
    std::vector<host::GameObject*> Active(int slot) const {
        std::vector<host::GameObject*> out;
        for (host::GameObject* o : Pool().listPool[static_cast<size_t>(slot)])
            if (o->ActiveInHierarchy()) out.push_back(o);
        return out;
    }
    size_t Coins() const {
        return Active(foundation::kSlotCoinFirst).size() + Active(foundation::kSlotCoinSecond).size();
    }
    template <class T>
    T* Get(const std::string& name) const {
        host::GameObject* o = tw.world.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// Puts the player at (x, y) standing still.
    void PlaceHero(float x, float y = 0.76f) {
        hero->gameObject->SetPosition(host::Vec2{x, y});
        hero->theBody2D->SetVelocity({0.0f, 0.0f});
    }

    testing_support::TestWorld tw;
    player::Player* hero = nullptr;
};

}  // namespace enemies_test
