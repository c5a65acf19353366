// The record and the report's "boss" section: the boss's name, health left, full health and whether
// it fell. The section appears once a boss has come into the level.
#include "bosses/BossRecord.h"

#include "bosses/BossManager.h"
#include "bosses/HealthBoss.h"
#include "host/app/Report.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace bosses {

namespace {

void WriteReport(host::JsonWriter& out) {
    const BossRecord* record = BossRecord::Find();
    if (!record) return;
    const BossManager* boss = record->boss.Get();
    const HealthBoss* health = boss && !record->defeated ? boss->health.Get() : nullptr;
    out.Key("boss").BeginObject();
    out.Key("name").Value(record->name);
    out.Key("health").Value(health ? health->maxHealth - health->damage : 0.0f);
    out.Key("maxHealth").Value(record->maxHealth);
    out.Key("defeated").Value(record->defeated);
    out.EndObject();
}
RIVET_REGISTER(BossRecordReport) {
    host::Report::AddSection(&WriteReport);
}

}  // namespace

namespace {
BossRecord& TheRecord() {
    static BossRecord record = [] {
        BossRecord r;
        // Room for any boss's name, so that writing one mid-level allocates nothing.
        r.name.reserve(64);
        return r;
    }();
    return record;
}
}  // namespace

BossRecord* BossRecord::Find() {
    host::World* world = host::World::CurrentOrNull();
    BossRecord& record = TheRecord();
    if (!world || record.sceneLoad_ == 0 || record.sceneLoad_ != world->SceneLoadId()) return nullptr;
    return &record;
}

void BossRecord::Seen(BossManager& boss) {
    BossRecord& record = TheRecord();
    host::World& world = host::World::Current();
    record.sceneLoad_ = world.SceneLoadId();
    record.boss = &boss;
    record.name = boss.bossName.empty() ? boss.gameObject->name : boss.bossName;
    record.maxHealth = boss.health ? boss.health->maxHealth : 0.0f;
    record.defeated = false;
}

void BossRecord::Defeated(const BossManager& boss) {
    BossRecord* record = Find();
    if (record && record->boss == &boss) record->defeated = true;
}

}  // namespace bosses
