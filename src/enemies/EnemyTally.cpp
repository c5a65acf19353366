// The tally and the report's "enemies" section: the enemies alive now and those killed so far.
#include "enemies/EnemyTally.h"

#include "enemies/EnemyManager.h"
#include "host/app/Report.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace enemies {

namespace {

// The number alive is counted afresh from the world's components for each report, while kills are
// kept in an EnemyTally component of the scene. AddKill creates that component when it finds none;
// Killed only reads it, so reporting never adds an object to the scene.
void WriteReport(host::JsonWriter& out) {
    host::World* world = host::World::CurrentOrNull();
    // Without a world or a player the whole section is left out, rather than written with zeros.
    if (!world || !player::Player::Instance()) return;
    int alive = 0;
    for (const host::Component* c : world->AllComponents()) {
        // The cast to the base class lets every enemy kind derived from EnemyManager count.
        const auto* enemy = dynamic_cast<const EnemyManager*>(c);
        if (enemy && enemy->IsActiveAndEnabled() && enemy->enemyState == EnemyState::Alive) ++alive;
    }
    out.Key("enemies").BeginObject();
    out.Key("alive").Value(alive);
    out.Key("killed").Value(EnemyTally::Killed());
    out.EndObject();
}
RIVET_REGISTER(EnemyTallyReport) {
    host::Report::AddSection(&WriteReport);
}

}  // namespace

void EnemyTally::Describe(host::Describer<EnemyTally>&) {}

void EnemyTally::AddKill() {
    host::World& world = host::World::Current();
    EnemyTally* tally = world.FindFirstActive<EnemyTally>();
    if (!tally) tally = world.CreateObject("EnemyTally")->AddComponent<EnemyTally>();
    ++tally->killed;
}

int EnemyTally::Killed() {
    host::World* world = host::World::CurrentOrNull();
    const EnemyTally* tally = world ? world->FindFirstActive<EnemyTally>() : nullptr;
    return tally ? tally->killed : 0;
}

RIVET_COMPONENT(EnemyTally)

}  // namespace enemies
