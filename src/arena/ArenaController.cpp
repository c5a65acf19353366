// The arena's loop runs once per frame on scaled frame time, so a pause holds the wave
// timer. The arena remembers the camera limits the level had when the first arena took
// the camera and gives exactly those back; it does not count a destroyed enemy as alive.
#include "arena/ArenaController.h"

#include <algorithm>
#include <string>

#include "enemies/EnemyManager.h"
#include "foundation/HeroLevel.h"
#include "host/app/Report.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"

namespace arena {

namespace {

/// Spawn armour of every arena enemy, seconds.
constexpr float kSpawnArmour = 1.0f;

player::FollowPlayer* Follower() {
    const player::Player* thePlayer = player::Player::Instance();
    return thePlayer ? thePlayer->cameraMain.Get() : nullptr;
}

/// Another arena still running, other than `self`.
const ArenaController* OtherRunning(const ArenaController* self) {
    for (host::Component* c : host::World::Current().AllComponents()) {
        auto* other = dynamic_cast<const ArenaController*>(c);
        if (other && other != self && !other->Ended() && !other->gameObject->IsDestroyed()) return other;
    }
    return nullptr;
}

void SwitchOn(host::GameObject* text) {
    if (text) text->SetActive(true);
}

void WriteReport(host::JsonWriter& out) {
    for (host::Component* c : host::World::Current().AllComponents()) {
        auto* running = dynamic_cast<const ArenaController*>(c);
        if (!running || running->Ended() || running->gameObject->IsDestroyed()) continue;
        out.Key("arena").BeginObject();
        out.Key("active").Value(true);
        out.Key("table").Value(running->levelArena);
        out.Key("wave").Value(running->countWay);
        out.EndObject();
        return;
    }
}

RIVET_REGISTER(ArenaControllerHeroLevel) {
    foundation::HeroLevel::finders.isArena = [](const host::Template* arena) {
        return host::DataCheck::TemplateHas<ArenaController>(arena);
    };
    foundation::HeroLevel::finders.arenaEdges = [](const host::GameObject& arena, host::GameObject*& left,
                                                   host::GameObject*& right) {
        const ArenaController* controller = arena.GetComponent<ArenaController>();
        if (!controller) return false;
        if (controller->betweenTranformArena.size() == 2) {
            left = controller->betweenTranformArena[0].Get();
            right = controller->betweenTranformArena[1].Get();
        }
        return true;
    };
}
RIVET_REGISTER(ArenaControllerReport) {
    host::Report::AddSection(&WriteReport);
}

}  // namespace

ArenaController::ArenaController() {
    // The largest wave of any table has ten enemies.
    listSpawned.reserve(16);
}

void ArenaController::Describe(host::Describer<ArenaController>& d) {
    // The hero it closes in and whose camera it holds.
    d.NeedsInScene<player::Player>();
    d.NeedsInScene<player::FollowPlayer>();
    d.Field("timeNextWayDefault", &ArenaController::timeNextWayDefault);
    d.Field("theTemplates", &ArenaController::theTemplates);
    d.Field("theTranform", &ArenaController::theTranform);
    d.Field("betweenTranformArena", &ArenaController::betweenTranformArena);
    d.Field("levelArena", &ArenaController::levelArena);
    d.Check(&ArenaController::CheckData);
    d.Clones(&ArenaController::CountClones);
}

void ArenaController::CountClones(host::CloneCount& count) const {
    const WaveTable* table = ListArena::Table(levelArena);
    if (!table) return;
    for (const Wave& wave : *table) {
        for (const wayArena& entry : wave) {
            if (entry.indexTemplate >= 0 && static_cast<size_t>(entry.indexTemplate) < theTemplates.size())
                count.Add(theTemplates[static_cast<size_t>(entry.indexTemplate)], 1);
        }
    }
}

void ArenaController::CheckData(host::DataCheck& check) const {
    const WaveTable* table = ListArena::Table(levelArena);
    if (!table) check.Fail("levelArena", "an arena plays table 1 to 6, not " + std::to_string(levelArena));
    const std::string which = "table " + std::to_string(levelArena);
    int points = ListArena::SpawnPointsNeeded(*table);
    if (static_cast<int>(theTranform.size()) < points)
        check.Fail("theTranform", which + " spawns at points 0 to " + std::to_string(points - 1) + ": " +
                                      std::to_string(points) + " spawn points needed, " +
                                      std::to_string(theTranform.size()) + " given");
    int templates = ListArena::TemplatesNeeded(*table);
    if (static_cast<int>(theTemplates.size()) < templates)
        check.Fail("theTemplates", which + " uses templates 0 to " + std::to_string(templates - 1) + ": " +
                                       std::to_string(templates) + " templates needed, " +
                                       std::to_string(theTemplates.size()) + " given");
    for (size_t i = 0; i < theTemplates.size(); ++i) {
        if (!host::DataCheck::TemplateHas<enemies::EnemyManager>(theTemplates[i]))
            check.Fail("theTemplates",
                       "template " + std::to_string(i) + " is not an enemy (no EnemyManager on its root)");
    }
    if (betweenTranformArena.size() != 2)
        check.Fail("betweenTranformArena",
                   "an arena has two edges, left and right; " + std::to_string(betweenTranformArena.size()) + " given");
}

void ArenaController::OnCreate() {
    // Created by the player's trigger just before it moves the camera limits: these are still the
    // level's own, unless another arena holds the camera, whose record of the level's is taken.
    if (const ArenaController* other = OtherRunning(this)) {
        levelXMinValue_ = other->levelXMinValue_;
        levelXMaxValue_ = other->levelXMaxValue_;
    } else if (const player::FollowPlayer* follower = Follower()) {
        levelXMinValue_ = follower->XMinValue;
        levelXMaxValue_ = follower->XMaxValue;
    }
    // Spawned enemies become children of their points: room for all the table sends to each, made
    // here so that the waves' frames allocate nothing (a prepared arena has it already).
    if (const WaveTable* table = ListArena::Table(levelArena)) {
        for (size_t i = 0; i < theTranform.size(); ++i) {
            if (host::GameObject* point = theTranform[i].Get())
                point->ReserveChildren(static_cast<size_t>(point->ChildCount()) + SentTo(*table, static_cast<int>(i)));
        }
    }
}

size_t ArenaController::SentTo(const WaveTable& table, int point) {
    size_t sent = 0;
    for (const Wave& wave : table) {
        for (const wayArena& entry : wave) sent += entry.numberTranform == point ? 1 : 0;
    }
    return sent;
}

void ArenaController::ReserveStorage() {
    // Built ahead of its clone, the arena cannot follow its references to its points yet, but they are
    // among its own objects: each of those gets room for the most the table sends to any one point, so
    // an arena cloned mid-level allocates nothing when it is made.
    const WaveTable* table = ListArena::Table(levelArena);
    if (!table) return;
    size_t most = 0;
    for (size_t i = 0; i < theTranform.size(); ++i) most = std::max(most, SentTo(*table, static_cast<int>(i)));
    struct Walk {
        static void Reserve(host::GameObject& o, size_t room) {
            for (int i = 0; i < o.ChildCount(); ++i) {
                host::GameObject& child = *o.Child(i);
                child.ReserveChildren(static_cast<size_t>(child.ChildCount()) + room);
                Reserve(child, room);
            }
        }
    };
    Walk::Reserve(*gameObject, most);
}

void ArenaController::OnStart() {
    listArena = ListArena::Table(levelArena);
    if (const player::Player* thePlayer = player::Player::Instance()) entry_ = thePlayer->gameObject->Position();
}

void ArenaController::KeepRevivalInside() const {
    // A life lost in here must not bring the character back outside the held stretch, where the
    // camera no longer looks and the arena could never be finished: a landing point left behind
    // the gate gives way to where the character came in.
    player::Player* thePlayer = player::Player::Instance();
    if (!thePlayer || betweenTranformArena.size() != 2 || !betweenTranformArena[0] || !betweenTranformArena[1]) return;
    float x = thePlayer->positionRevival.x;
    if (x < betweenTranformArena[0]->Position().x || x > betweenTranformArena[1]->Position().x)
        thePlayer->positionRevival = entry_;
}

void ArenaController::OnFrame() {
    if (ended_ || !listArena) return;
    KeepRevivalInside();
    // An enemy destroyed by anything but its own death or fall never says so: it is gone all the same.
    std::erase_if(listSpawned, [](const host::Ref<host::GameObject>& e) { return !e || e->IsDestroyed(); });
    if (!listSpawned.empty()) return;

    int waves = static_cast<int>(listArena->size());
    if (countWay < waves) {
        if (countWay >= 1) {
            if (level::GameManager* manager = level::GameManager::Instance())
                SwitchOn(manager->textNextWayArena ? manager->textNextWayArena->gameObject : nullptr);
        }
        timeNextWay += host::Time::DeltaTime();
        if (timeNextWay < timeNextWayDefault) return;
        timeNextWay = 0.0f;
        SpawnWave((*listArena)[static_cast<size_t>(countWay)]);
        ++countWay;
        return;
    }
    End();
}

void ArenaController::SpawnWave(const Wave& wave) {
    host::World& world = host::World::Current();
    player::Player* thePlayer = player::Player::Instance();
    const float now = host::Time::TimeSinceLevelLoad();
    for (const wayArena& entry : wave) {
        const host::Template* source = theTemplates[static_cast<size_t>(entry.indexTemplate)];
        host::GameObject* point = theTranform[static_cast<size_t>(entry.numberTranform)].Get();
        if (!source || !point) continue;
        // The clone sits where the template sits relative to its spawn point.
        host::Vec3 local = source->root->position;
        host::Vec2 at = point->TransformPoint(local.XY());
        host::GameObject* clone =
            world.Instantiate(source, {at.x, at.y, point->Position().z + local.z}, source->root->rotation, point);
        if (!clone) continue;
        auto* enemy = clone->GetComponent<enemies::EnemyManager>();
        if (!enemy) continue;
        if (thePlayer) thePlayer->listEnemy.push_back(enemy);
        enemy->speed = entry.speed;
        enemy->maxDistance = entry.maxDistance;
        enemy->timeCurrentFiring = entry.timeCurrentFiring + now;
        enemy->checkEnemyArena = true;
        // The enemy tells this arena, and no other, when it goes.
        enemy->theArena = gameObject;
        enemy->timeArmor = kSpawnArmour;
        listSpawned.push_back(clone);
    }
}

void ArenaController::End() {
    ended_ = true;
    if (level::GameManager* manager = level::GameManager::Instance()) SwitchOn(manager->textEndArena.Get());
    // Another arena still running keeps the camera it holds; the last one gives the level's limits back.
    if (!OtherRunning(this)) {
        if (player::FollowPlayer* follower = Follower()) {
            follower->XMinValue = levelXMinValue_;
            follower->XMaxValue = levelXMaxValue_;
        }
    }
    host::World::Current().Destroy(gameObject);
}

void ArenaController::RemoveSpawned(host::GameObject* enemy) {
    std::erase_if(listSpawned, [enemy](const host::Ref<host::GameObject>& e) { return !e || e.Get() == enemy; });
}

RIVET_COMPONENT(ArenaController)

}  // namespace arena
