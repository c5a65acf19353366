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
const host::ReportSectionRegistrar kReport(&WriteReport);

}  // namespace

BossRecord* BossRecord::Find() {
    host::World* world = host::World::CurrentOrNull();
    return world ? world->FindFirstActive<BossRecord>() : nullptr;
}

void BossRecord::Seen(BossManager& boss) {
    BossRecord* record = Find();
    if (!record) record = host::World::Current().CreateObject("BossRecord")->AddComponent<BossRecord>();
    record->boss = &boss;
    record->name = boss.bossName.empty() ? boss.gameObject->name : boss.bossName;
    record->maxHealth = boss.health ? boss.health->maxHealth : 0.0f;
    record->defeated = false;
}

void BossRecord::Defeated(const BossManager& boss) {
    BossRecord* record = Find();
    if (record && record->boss == &boss) record->defeated = true;
}

}  // namespace bosses
