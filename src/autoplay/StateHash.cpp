// The end-of-run fingerprint and its report entry.
#include "autoplay/StateHash.h"

#include <cstring>
#include <string_view>

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTally.h"
#include "foundation/Health.h"
#include "host/app/Report.h"
#include "host/physics/Body.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace autoplay {

namespace {

// FNV-1a over the bytes of each value, in the order the world keeps its components.
class Fnv {
  public:
    // XOR first, then multiply, with the product wrapping at 64 bits. Each step feeds the next, so
    // the same values in another order give another hash.
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
    }
    // Hashes the bit pattern, not the number: a difference in the last bit shows, and 0.0 and -0.0
    // hash differently though they compare equal.
    void Float(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in after the characters, so "ab" then "c" does not feed the same bytes as
    // "a" then "bc".
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        Int(static_cast<int64_t>(s.size()));
    }
    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// Without a current world the key is left out of the report altogether.
void Write(host::JsonWriter& out) {
    const host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    char text[17];
    uint64_t h = StateHash(*world);
    static constexpr char kHex[] = "0123456789abcdef";
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0. Leading zeros stay, so the text is
    // always 16 digits.
    for (int i = 0; i < 16; ++i) text[i] = kHex[(h >> (60 - 4 * i)) & 0xF];
    text[16] = '\0';
    out.Key("stateHash").Value(text);
}

RIVET_REGISTER(StateHashReport) {
    host::Report::AddSection(&Write);
}

}  // namespace

// Adding, dropping or reordering a value here changes the result, so hashes compare only between
// builds that feed the same sequence.
uint64_t StateHash(const host::World& world) {
    Fnv f;
    f.Text(world.SceneName());
    f.Int(static_cast<int64_t>(world.FrameCount()));
    for (const host::Component* c : world.AllComponents()) {
        const host::GameObject* o = c->gameObject;
        // Destroyed or inactive objects add nothing, not even a marker.
        if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        if (const auto* body = dynamic_cast<const host::Body*>(c)) {
            f.Text(o->name);
            // Depth is left out: only x and y count.
            host::Vec3 p = o->Position();
            f.Float(p.x);
            f.Float(p.y);
            f.Float(body->Velocity().x);
            f.Float(body->Velocity().y);
        } else if (const auto* health = dynamic_cast<const foundation::Health*>(c)) {
            f.Text(o->name);
            f.Float(health->damage);
        } else if (const auto* enemy = dynamic_cast<const enemies::EnemyManager*>(c)) {
            f.Text(o->name);
            f.Int(static_cast<int64_t>(enemy->enemyState));
        }
    }
    if (const player::Player* hero = player::Player::Instance()) {
        host::Vec3 p = hero->gameObject->Position();
        f.Float(p.x);
        f.Float(p.y);
        f.Int(hero->numberOfLife);
        f.Int(static_cast<int64_t>(hero->gunStyle));
        f.Int(static_cast<int64_t>(hero->state));
    }
    if (const level::GameManager* manager = level::GameManager::Instance()) f.Int(manager->AmountCoint);
    f.Int(enemies::EnemyTally::Killed());
    return f.Value();
}

}  // namespace autoplay
