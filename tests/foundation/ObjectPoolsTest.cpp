// The pool's slot behaviour, timed return and the singleton lookups.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "foundation/EventDispatcher.h"
#include "foundation/ObjectPools.h"
#include "foundation/Singleton.h"
#include "foundation/TimeDeactivate.h"
#include "foundation/TimeDeactivateEvent.h"
#include "host/core/Log.h"
#include "host/scene/Animator.h"

using testing_support::TestWorld;

namespace {

// Exercises pooled objects, the two ways they switch themselves off, the singleton lookups and the
// event dispatcher, each in a small world loaded from scene text. The pool scene has two slots,
// one with two clones ready and one with none, so both reuse and growth can be seen. The lifetime
// tests take objects from that pool and step frames until a count runs out, and the singleton
// tests load several scenes in a row to see which object answers.
constexpr const char* kPoolScene = R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPools",
    "theObjectTemplates": [{"objectPool": "Spark", "totalObject": 2}, {"objectPool": "Spark", "totalObject": 0}]}]}]})";

TEST(ObjectPools, SlotsStartWithTheirClonesAndGrowOneAtATime) {
    TestWorld t;
    t.Load(kPoolScene);
    t.Frames(1);
    auto* pool = foundation::ObjectPools::Instance();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->listPool.size(), 2u);
    EXPECT_EQ(pool->listPool[0].size(), 2u);
    EXPECT_TRUE(pool->listPool[1].empty());
    for (host::GameObject* o : pool->listPool[0]) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), pool->gameObject);
    }

    // An empty slot clones on its first request.
    host::GameObject* first = pool->GetPooledObject(1, {3, 4, 0}, 0.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool->listPool[1].size(), 1u);
    EXPECT_EQ(first->Position(), (host::Vec3{3, 4, 0}));
    EXPECT_TRUE(first->ActiveInHierarchy());

    host::GameObject* a = pool->GetPooledObject(0, {1, 0, 0}, 30.0f);
    host::GameObject* b = pool->GetPooledObject(0, {2, 0, 0}, 0.0f);
    EXPECT_EQ(a, pool->listPool[0][0]);
    EXPECT_EQ(b, pool->listPool[0][1]);
    EXPECT_FLOAT_EQ(a->Rotation(), 30.0f);
    // Both clones of slot 0 are in use, so the list grows by one and the new object goes to its
    // end.
    host::GameObject* c = pool->GetPooledObject(0, {5, 0, 0}, 0.0f);
    EXPECT_EQ(pool->listPool[0].size(), 3u);
    EXPECT_EQ(c, pool->listPool[0][2]);

    // Lists are scanned from the front: the freed older object comes back first.
    b->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(0, {0, 0, 0}, 0.0f), b);
}

TEST(ObjectPools, SlotOutsideTheConfigurationIsReportedNotRead) {
    TestWorld t;
    t.Load(kPoolScene);
    t.Frames(1);
    host::Log::Clear();
    // The scene has only slots 0 and 1. Each bad number gives null and one log line, so a caller
    // must be ready for null.
    EXPECT_EQ(foundation::ObjectPools::Instance()->GetPooledObject(7, {0, 0, 0}, 0.0f), nullptr);
    EXPECT_EQ(foundation::ObjectPools::Instance()->GetPooledObject(-1, {0, 0, 0}, 0.0f), nullptr);
    ASSERT_EQ(host::Log::Lines().size(), 2u);
    EXPECT_NE(host::Log::Lines()[0].find("no slot 7"), std::string::npos);
}

TEST(TimeDeactivate, CountsPhysicsStepLengthsPerFrameEvenWhilePaused) {
    TestWorld t;
    t.Load(kPoolScene);
    t.Frames(1);
    auto* pool = foundation::ObjectPools::Instance();
    host::GameObject* spark = pool->GetPooledObject(0, {0, 0, 0}, 0.0f);  // lifetime 0.1 s
    // Scaled time stands still from here, so only a count of fixed step lengths can run out.
    host::Time::SetTimeScale(0.0f);
    t.Frames(5);
    // Five frames make 5/60 = 0.083 s, still short of 0.1.
    EXPECT_TRUE(spark->ActiveSelf());
    t.Frames(1);  // the 6th frame: 6 x 1/60 reaches 0.1
    EXPECT_FALSE(spark->ActiveSelf());
    // The count is back at 0 once it has run out, so the next use gets the whole lifetime.
    EXPECT_FLOAT_EQ(spark->GetComponent<foundation::TimeDeactivate>()->timeDeactivate, 0.0f);
    // The time scale is global state, not part of this test's world, so it is put back.
    host::Time::SetTimeScale(1.0f);
}

TEST(TimeDeactivate, AnObjectFreedEarlyKeepsItsCountWhenTakenAgain) {
    TestWorld t;
    t.Load(kPoolScene);
    t.Frames(1);
    auto* pool = foundation::ObjectPools::Instance();
    host::GameObject* spark = pool->GetPooledObject(0, {0, 0, 0}, 0.0f);
    t.Frames(3);
    // Switching the object off from outside does not clear its count, so the next taker gets only
    // the 0.05 s that is left.
    spark->SetActive(false);
    auto* td = spark->GetComponent<foundation::TimeDeactivate>();
    float counted = td->timeDeactivate;
    EXPECT_NEAR(counted, 3.0f / 60.0f, 1e-6f);
    EXPECT_EQ(pool->GetPooledObject(0, {0, 0, 0}, 0.0f), spark);
    t.Frames(2);
    EXPECT_TRUE(spark->ActiveSelf());
    t.Frames(1);  // 3 + 3 frames make the lifetime
    EXPECT_FALSE(spark->ActiveSelf());
}

TEST(TimeDeactivateEvent, TheAnimationEndsTheEffect) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "Boom", "components": [
        {"type": "Animator", "controller": "Boom"}, {"type": "TimeDeactivateEvent"}]}]})");
    host::GameObject* boom = t.world.Find("Boom");
    t.Frames(3);  // 4 frames at 20 fps = 0.2 s; the event sits on the last frame (0.15 s)
    EXPECT_TRUE(boom->ActiveSelf());
    // Ten frames in all make 0.167 s, past the event at 0.15 s but short of the clip's end at 0.2
    // s, so it is the event that switches the object off.
    t.Frames(7);
    EXPECT_FALSE(boom->ActiveSelf());
    // Taken again from a pool, the effect plays from its first frame and ends again.
    boom->SetActive(true);
    t.Frames(3);
    EXPECT_TRUE(boom->ActiveSelf());
    t.Frames(7);
    EXPECT_FALSE(boom->ActiveSelf());
}

class SceneThing final : public foundation::Singleton<SceneThing> {
  public:
    // Ties the "id" in the scene text to the member; the number tells which scene's object
    // answered.
    static void Describe(host::Describer<SceneThing>& d) { d.Field("id", &SceneThing::id); }
    int id = 0;
};
RIVET_COMPONENT(SceneThing)

class KeptThing final : public foundation::PersistentSingleton<KeptThing> {
  public:
    static void Describe(host::Describer<KeptThing>& d) { d.Field("id", &KeptThing::id); }
    // Each copy makes this call as it is created, so a copy from a second load also comes through
    // here.
    void OnCreate() override { RegisterPersistent(); }
    int id = 0;
    int state = 0;
};
RIVET_COMPONENT(KeptThing)

TEST(Singleton, InstanceAfterASceneLoadIsTheNewScenesObject) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "S", "components": [{"type": "SceneThing", "id": 1}]}]})", "One");
    ASSERT_NE(SceneThing::Instance(), nullptr);
    EXPECT_EQ(SceneThing::Instance()->id, 1);
    // The inactive object stands first in the text, so a lookup that took the first match would
    // answer 3.
    t.Load(R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "SceneThing", "id": 3}]},
                           {"name": "S", "components": [{"type": "SceneThing", "id": 2}]}]})",
           "Two");
    EXPECT_EQ(SceneThing::Instance()->id, 2);  // the inactive one is never chosen
    t.Load(R"({"objects": []})", "Three");
    EXPECT_EQ(SceneThing::Instance(), nullptr);
}

TEST(Singleton, PersistentCopyArrivingWithASecondLoadDestroysItself) {
    TestWorld t;
    const char* scene = R"({"objects": [{"name": "Keeper", "components": [{"type": "KeptThing", "id": 1}]},
                                        {"name": "Other"}]})";
    t.Load(scene, "Menu");
    KeptThing* first = KeptThing::Instance();
    ASSERT_NE(first, nullptr);
    // The scene text never sets state, so 42 marks the original; id is 1 in both copies and could
    // not tell them apart.
    first->state = 42;
    t.Load(R"({"objects": []})", "Level");
    EXPECT_EQ(KeptThing::Instance(), first);
    t.Load(scene, "Menu");
    // Gives the second copy a frame to go before the roots are counted.
    t.Frames(1);
    EXPECT_EQ(KeptThing::Instance(), first);
    EXPECT_EQ(first->state, 42);
    std::vector<host::GameObject*> keepers;
    for (host::GameObject* r : t.world.Roots())
        if (r->name == "Keeper") keepers.push_back(r);
    EXPECT_EQ(keepers.size(), 1u);
}

struct Listener {
    int heard = 0;
    int last = 0;
    void OnEvent(const std::any& p) {
        ++heard;
        // A post without a parameter counts as heard but leaves last alone. A value that is not an
        // int would make any_cast throw.
        if (p.has_value()) last = std::any_cast<int>(p);
    }
};

TEST(EventDispatcher, ListenersAreAddedRemovedAndCalledWithTheParameter) {
    TestWorld t;
    t.Load(R"({"objects": []})");
    EXPECT_FALSE(foundation::EventDispatcher::HasInstance());
    // HasInstance only asks, while Instance makes the dispatcher and its object when there is
    // none.
    auto* d = foundation::EventDispatcher::Instance();
    EXPECT_TRUE(foundation::EventDispatcher::HasInstance());
    EXPECT_EQ(d->gameObject->name, "Singleton - EventDispatcher");
    Listener a, b;
    auto ca = foundation::EventCallback::Bind<Listener, &Listener::OnEvent>(&a);
    auto cb = foundation::EventCallback::Bind<Listener, &Listener::OnEvent>(&b);
    d->PostEvent(foundation::EventID::None, 1);  // no entry: nothing happens
    d->RegisterListener(foundation::EventID::None, ca);
    d->RegisterListener(foundation::EventID::None, cb);
    // The count of 1 for a below also shows that the earlier post was not kept for late listeners.
    d->PostEvent(foundation::EventID::None, 7);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.last, 7);
    d->RemoveListener(foundation::EventID::None, ca);
    d->PostEvent(foundation::EventID::None, 8);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 2);
    d->RemoveListener(foundation::EventID::None, cb);
    d->PostEvent(foundation::EventID::None, 9);  // the emptied entry is dropped
    EXPECT_EQ(d->ListenerCount(foundation::EventID::None), 0u);
    // The component shorthands reach the same dispatcher.
    host::Component* me = d;
    foundation::EventDispatcherExtension::RegisterListener(me, foundation::EventID::None, ca);
    foundation::EventDispatcherExtension::PostEvent(me, foundation::EventID::None, 11);
    // The third call for a, after 7 and 11; it carries no parameter, so last stays 11.
    foundation::EventDispatcherExtension::PostEvent(me, foundation::EventID::None);
    EXPECT_EQ(a.heard, 3);
    EXPECT_EQ(a.last, 11);
    // The callback ca is still registered and points at a, which is destroyed before t because it
    // was declared later.
    d->ClearAllListener();
}

}  // namespace
