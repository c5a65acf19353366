// The lifecycle and loop semantics game code leans on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "HeapCount.h"
#include "TestWorld.h"
#include "host/core/Routine.h"
#include "host/scene/Probe.h"

using testing_support::Probe;
using testing_support::TestWorld;
using testing_support::Trace;

namespace {

// Runs small scenes frame by frame and compares what the components recorded with the order the
// world promises: creation, start, physics step, frame, and destruction at the frame's end. Probe
// writes to one shared trace, which this function copies and empties, so each comparison sees only
// what happened since the last one. Tests that compare the trace empty it before they begin, as it
// carries over from one test to the next. The components defined further down add what Probe
// lacks: waiting routines, spawning inside a step, and handlers that change the object tree while
// the world is working on it.
std::vector<std::string> TakeTrace() {
    std::vector<std::string> t = Trace();
    Trace().clear();
    return t;
}

using Lines = std::vector<std::string>;

// Loading alone runs Create and Enable, component by component, with a parent before its child and
// the child before the next root. The frame then finishes each phase for all objects before the
// next begins: every Start comes before the first Step, and every Step before the first Frame.
TEST(World, HandlersRunInCreationOrderWithinEachPhase) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    EXPECT_EQ(TakeTrace(), (Lines{"a:Create", "a:Enable", "a1:Create", "a1:Enable", "b:Create", "b:Enable"}));
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Start", "a1:Start", "b:Start", "a:Step", "a1:Step", "b:Step", "a:Frame",
                                  "a1:Frame", "b:Frame"}));
}

// Follows one probe through its first activation and a later switch off and on. The second round
// brings Disable and Enable again, but neither Create nor Start.
TEST(World, CreateAndStartWaitForTheFirstActivationAndRunOnce) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Probe", "label": "p"}]}]})");
    t.Frames(2);
    EXPECT_TRUE(TakeTrace().empty());

    host::GameObject* off = t.world.Find("Off");
    off->SetActive(true);
    // Create and Enable run inside SetActive itself; Start waits for the next frame.
    EXPECT_EQ(TakeTrace(), (Lines{"p:Create", "p:Enable"}));
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"p:Start", "p:Step", "p:Frame"}));

    off->SetActive(false);
    off->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"p:Disable", "p:Enable", "p:Step", "p:Frame"}));
}

// Being active is two questions: the child's own flag is on from the beginning, but it counts as
// active only while its parent is too. Waking the parent is what runs the child's Create and
// Enable.
TEST(World, ChildOfInactiveParentWakesWithIt) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [{"name": "P", "active": false,
        "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    host::GameObject* c = t.world.Find("P/C");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    t.world.Find("P")->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(TakeTrace(), (Lines{"c:Create", "c:Enable"}));
}

// The killer's probe comes first, so the victim is marked before its own frame handler would run.
// At the end the whole subtree is disabled first, parent before child, and only then destroyed in
// the same order.
TEST(World, DestructionWaitsForTheEndOfTheFrameThenReferencesAreAbsent) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [
        {"name": "Killer", "components": [{"type": "Probe", "label": "k", "target": "Victim", "destroyTargetOnFrame": true}]},
        {"name": "Victim", "components": [{"type": "Probe", "label": "v"}],
         "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}]})");
    host::GameObject* victim = t.world.Find("Victim");
    // The plain pointer says nothing once the object is gone; the Ref is what can be asked after
    // the frame.
    host::Ref<host::GameObject> ref = victim;
    host::Ref<Probe> kidProbe = t.world.Find("Victim/Kid")->GetComponent<Probe>();
    // Throws away the lines from loading, so the comparison below begins with Start.
    TakeTrace();
    t.Frames(1);
    // Destroyed during k's frame handler: it gets no frame handler itself, then goes at the end.
    EXPECT_EQ(TakeTrace(), (Lines{"k:Start", "v:Start", "kid:Start", "k:Step", "v:Step", "kid:Step", "k:Frame",
                                  "v:Disable", "kid:Disable", "v:Destroy", "kid:Destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidProbe);
    EXPECT_EQ(t.world.Find("Victim"), nullptr);
    // Only the killer is left; the child went together with its parent.
    EXPECT_EQ(t.world.ObjectCount(), 1u);
}

// Between Destroy and the end of the frame an object is both marked as destroyed and still
// reachable, so code holding a reference must ask IsDestroyed if the difference matters.
TEST(World, ReferenceStaysValidUntilEndOfFrame) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "X"}]})");
    host::GameObject* x = t.world.Find("X");
    host::Ref<host::GameObject> ref = x;
    t.world.Destroy(x);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(x->IsDestroyed());
    t.Frames(1);
    EXPECT_FALSE(ref);
}

// Two clones of one template must not share references: each probe's target and peer have to lead
// to the Muzzle of its own clone. The second clone is turned by 90 degrees, so its muzzle, one
// unit to the right of the root, ends one unit above it, at (5, 1).
TEST(World, ClonesOfATemplatePointIntoThemselves) {
    TestWorld t;
    t.Load(R"({"objects": []})");
    const host::Template* gun = host::Assets::FindTemplate("Gun");
    host::GameObject* a = t.world.Instantiate(gun, {1, 0, 0}, 0.0f);
    host::GameObject* b = t.world.Instantiate(gun, {5, 0, 0}, 90.0f);
    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->target.Get(), a->FindChild("Muzzle"));
    EXPECT_EQ(pb->target.Get(), b->FindChild("Muzzle"));
    EXPECT_EQ(pa->peer.Get(), a->FindChild("Muzzle")->GetComponent<Probe>());
    // The muzzle sits 1 unit right of the root: rotated with the clone.
    EXPECT_NEAR(b->FindChild("Muzzle")->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b->FindChild("Muzzle")->Position().y, 1.0f, 1e-4f);
}

// LoadSceneNow acts at once, while LoadScene only asks for a change that is made when the frame
// ends. An object marked with SurviveLoads must come through as the very same object, not as a
// copy.
TEST(World, SceneLoadReplacesObjectsButKeepsSurvivors) {
    TestWorld t;
    t.world.LoadBuildList();
    t.world.LoadSceneNow("First");
    EXPECT_EQ(t.world.SceneBuildIndex(), 1);
    host::GameObject* keeper = t.world.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    t.world.SurviveLoads(keeper);
    host::Ref<host::GameObject> local = t.world.Find("Local");
    // Keeps the lines of the first scene out of the order checked at the end.
    Trace().clear();
    t.world.LoadScene("Second");
    EXPECT_TRUE(local);  // nothing happens before the frame ends
    t.Frames(1);
    EXPECT_FALSE(local);
    EXPECT_EQ(t.world.Find("Keeper"), keeper);
    EXPECT_NE(t.world.Find("Arrival"), nullptr);
    EXPECT_EQ(t.world.SceneName(), "Second");
    EXPECT_EQ(t.world.SceneBuildIndex(), 2);
    // The new scene arrived at the end of the frame before, so its objects need this one to run
    // Start and Frame.
    t.Frames(1);
    Lines trace = TakeTrace();
    auto pos = [&](const std::string& s) { return std::find(trace.begin(), trace.end(), s) - trace.begin(); };
    EXPECT_LT(pos("arrival:Create"), pos("arrival:Start"));
    EXPECT_LT(pos("arrival:Start"), pos("arrival:Frame"));
}

// The broken scene is asked for during play, where the request must fail without taking the
// running scene down: its name and its objects stay.
TEST(World, BrokenSceneLoadedMidGameKeepsTheCurrentScene) {
    TestWorld t;
    t.world.LoadSceneNow("First");
    t.world.LoadScene("BrokenRef");
    t.Frames(1);
    EXPECT_EQ(t.world.SceneName(), "First");
    EXPECT_NE(t.world.Find("Local"), nullptr);
}

// Counts how far its routine has come, how often its delayed call arrived, and how many frames it
// saw. Each kind of waiting can then be checked apart from the others.
class Waiter final : public host::Component {
  public:
    // Invoke finds its operation by name, so Ping has to be registered here.
    static void Describe(host::Describer<Waiter>& d) { d.Operation("Ping", &Waiter::Ping); }
    // The count reaches 1 when the given time is over and 2 one frame later, so a test can tell
    // which of the two waits the routine is in.
    host::Routine Wait(float seconds) {
        co_await host::WaitSeconds{seconds};
        ++resumed;
        co_await host::NextFrame{};
        ++resumed;
    }
    void Ping() { ++pinged; }
    void OnFrame() override { ++frames; }
    int resumed = 0;
    int pinged = 0;
    int frames = 0;
};
RIVET_COMPONENT(Waiter)

TEST(World, TimeScaleZeroHoldsRoutinesDelayedCallsAndPhysicsButNotFrames) {
    // A frame lasts a sixtieth of a second. The 120 frames at scale 0 move real time on by 2
    // seconds and game time not at all, so nothing that waits may end. Back at scale 1, the half
    // second takes 30 frames, and none of the paused ones count towards it.
    TestWorld t;
    t.Load(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
    t.Frames(1);
    auto* w = t.world.Find("W")->GetComponent<Waiter>();
    w->StartRoutine(w->Wait(0.5f));
    w->Invoke("Ping", 0.5f);
    host::Time::SetTimeScale(0.0f);
    uint64_t steps = t.world.PhysicsStepCount();
    const float gameTime = host::Time::GameTime();
    const float realTime = host::Time::RealtimeSinceStartup();
    t.Frames(120);
    EXPECT_EQ(host::Time::GameTime(), gameTime);
    EXPECT_NEAR(host::Time::RealtimeSinceStartup() - realTime, 2.0f, 1e-3f) << "real time goes on";
    EXPECT_EQ(w->resumed, 0);
    EXPECT_EQ(w->pinged, 0);
    // One frame before the pause and 120 during it: frame handlers keep running at scale 0.
    EXPECT_EQ(w->frames, 121);
    EXPECT_EQ(t.world.PhysicsStepCount(), steps);

    host::Time::SetTimeScale(1.0f);
    t.Frames(29);
    EXPECT_EQ(w->resumed, 0);
    t.Frames(1);  // the 30th frame of running time ends the half second
    EXPECT_NEAR(host::Time::GameTime() - gameTime, 0.5f, 1e-4f);
    EXPECT_EQ(w->resumed, 1);
    EXPECT_EQ(w->pinged, 1);
    t.Frames(1);
    EXPECT_EQ(w->resumed, 2);
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

// Switching an object off ends its routines for good; switching it on again does not take them up.
// The 20 frames afterwards last a third of a second, longer than either wait, so a routine that
// had survived would show in the count.
TEST(World, RoutinesStopWhenTheirObjectIsDeactivated) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
    t.Frames(1);
    auto* w = t.world.Find("W")->GetComponent<Waiter>();
    w->StartRoutine(w->Wait(0.1f));
    w->gameObject->SetActive(false);
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
    w->gameObject->SetActive(true);
    t.Frames(20);
    EXPECT_EQ(w->resumed, 0);

    // Stopped by the component itself, on an object that stays active.
    w->StartRoutine(w->Wait(0.1f));
    w->StartRoutine(w->Wait(0.2f));
    EXPECT_EQ(t.world.RunningRoutines(), 2u);
    w->StopAllRoutines();
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
    t.Frames(20);
    EXPECT_EQ(w->resumed, 0);
}

// Starts one short routine per frame and demands that, after a warm-up, the heap is not touched
// again. Any allocation inside a running frame counts as well, not just those for routines.
TEST(World, RoutineFramesAreReusedNotAllocatedAgain) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
    t.Frames(1);
    auto* w = t.world.Find("W")->GetComponent<Waiter>();
    // A routine started every frame, each living a few frames.
    auto churn = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w->StartRoutine(w->Wait(0.0f));
            t.Frames(1);
        }
        // Lets the last routines finish, so that no block is still in use when the blocks are
        // counted.
        t.Frames(3);
    };
    churn(10);  // warms the pool and the world's routine list up
    size_t live = host::RoutinePool::LiveBlocks();
    uint64_t before = testing_support::HeapAllocations();
    churn(50);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u) << "routine frames came from the heap";
    // Each of the 10 + 50 routines resumes twice, which proves that they all ran to their end.
    EXPECT_EQ(w->resumed, 2 * 60);
    EXPECT_EQ(host::RoutinePool::LiveBlocks(), live);
}

// Resting things leave the walks and come back to their own place in them: the order handlers run in
// (and with it every state that depends on it) is the order of a world where nothing ever rested.
TEST(World, RestingComponentsLeaveTheWalksAndComeBackInTheirPlace) {
    struct Screen final : host::WakeArea {
        bool set = false;
        host::Vec2 lower, upper;
        bool Area(host::Vec2& l, host::Vec2& u) override {
            l = lower;
            u = upper;
            return set;
        }
    } area;
    TestWorld t;
    t.world.SetWakeArea(&area);
    t.Load(R"({"objects": [
        {"name": "A", "position": [0, 0], "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "position": [10, 0], "components": [{"type": "Probe", "label": "b"}]},
        {"name": "C", "position": [20, 0], "components": [{"type": "Probe", "label": "c"}]},
        {"name": "D", "position": [30, 0], "components": [{"type": "Probe", "label": "d"}]}]})");
    t.Frames(1);
    auto probe = [&](const char* name) { return t.world.Find(name)->GetComponent<Probe>(); };
    auto rest = [&](const char* name) {
        host::Vec2 at = t.world.Find(name)->Position2();
        t.world.Rest(probe(name), at, at);
    };
    rest("B");
    rest("C");
    Trace().clear();
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Step", "d:Step", "a:Frame", "d:Frame"}));
    EXPECT_TRUE(probe("C")->Resting());

    // The area reaches C only: it runs again before D, from that step on.
    area.set = true;
    area.lower = {15, -5};
    area.upper = {25, 5};
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Step", "c:Step", "d:Step", "a:Frame", "c:Frame", "d:Frame"}));
    EXPECT_EQ(t.world.RestingCount(), 1u);

    // Woken by hand, B is back between A and C; waking costs the heap nothing.
    rest("D");
    t.Frames(1);
    Trace().clear();
    uint64_t before = testing_support::HeapAllocations();
    t.world.Wake(probe("B"));
    t.world.Wake(probe("D"));
    t.Frames(1);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Step", "b:Step", "c:Step", "d:Step", "a:Frame", "b:Frame", "c:Frame", "d:Frame"}));

    // Rested and woken again before the lists settle, and rested while destroyed: nothing is lost or left.
    rest("A");
    t.world.Wake(probe("A"));
    rest("B");
    t.world.Destroy(t.world.Find("B"));
    t.Frames(1);
    EXPECT_EQ(t.world.RestingCount(), 0u);
    EXPECT_EQ(TakeTrace(),
              (Lines{"a:Step", "c:Step", "d:Step", "a:Frame", "c:Frame", "d:Frame", "b:Disable", "b:Destroy"}));

    // A wide box reaching the area from far left of it meets it (a walker's whole round); a box with
    // no place never does, and wakes only by hand.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t.world.Rest(probe("D"), {30, -1}, {31, 1});
    t.world.Rest(probe("A"), {-100, -1}, {16, 1});
    t.world.Rest(probe("C"), {nan, 0}, {nan, 0});
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Step", "a:Frame"}));
    EXPECT_EQ(t.world.RestingCount(), 2u);
    t.world.Wake(probe("C"));
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"a:Step", "c:Step", "a:Frame", "c:Frame"}));
}

// Only what may run is walked (a pool's bullets wait switched off), yet something switched on in the
// middle of a walk is met by that walk exactly when it would be if the idle were still walked: after
// the handler that switched it on, not before.
TEST(World, ThingsSwitchedOnMidWalkRunWhereTheyStandInIt) {
    struct Switch final : host::Component {
        host::GameObject* target = nullptr;
        bool armed = false;
        int steps = 0;
        void OnPhysicsStep() override {
            ++steps;
            if (armed && target) target->SetActive(true);
            armed = false;
        }
    };
    TestWorld t;
    auto* first = t.world.CreateObject("First")->AddComponent<Switch>();
    t.world.CreateObject("P")->AddComponent<Probe>()->label = "p";
    t.world.CreateObject("Q")->AddComponent<Probe>()->label = "q";
    auto* last = t.world.CreateObject("Last")->AddComponent<Switch>();
    t.Frames(1);
    t.world.Find("P")->SetActive(false);
    t.world.Find("Q")->SetActive(false);
    t.Frames(2);
    Trace().clear();

    // Switched on by the first switch, Q steps in the same walk; P, switched on by the last one, has
    // already been passed and steps from the next frame on.
    first->target = t.world.Find("Q");
    first->armed = true;
    last->target = t.world.Find("P");
    last->armed = true;
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"q:Enable", "q:Step", "p:Enable", "p:Frame", "q:Frame"}));
    t.Frames(1);
    EXPECT_EQ(TakeTrace(), (Lines{"p:Step", "q:Step", "p:Frame", "q:Frame"}));
    EXPECT_EQ(last->steps, first->steps) << "a switch is called once a step, whatever it switched on";
}

// At half speed 60 frames hold half a second of game time and give 30 steps, one every second
// frame. The next 60 at full speed add 60 more, making 90 steps and 1.5 seconds since the scene
// loaded.
TEST(World, FixedStepsFollowScaledTime) {
    TestWorld t;
    t.Load(R"({"objects": []})");
    host::Time::SetTimeScale(0.5f);
    t.Frames(60);
    EXPECT_EQ(t.world.PhysicsStepCount(), 30u);
    host::Time::SetTimeScale(1.0f);
    t.Frames(60);
    EXPECT_EQ(t.world.PhysicsStepCount(), 90u);
    EXPECT_NEAR(host::Time::TimeSinceLevelLoad(), 1.5f, 1e-4f);
}

// An unknown name is answered with false and calls nothing, so the count stays at 1.
TEST(World, ButtonsAndEventsCallOperationsByName) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}]}]})");
    auto* p = t.world.Find("P")->GetComponent<Probe>();
    EXPECT_TRUE(p->CallOperation("Ping"));
    EXPECT_FALSE(p->CallOperation("Pong"));
    EXPECT_EQ(p->calls, 1);
}

}  // namespace

namespace {

/// Stands in for the physics engine: notes whether the probe had started when the step ran.
class StartWatcher final : public host::PhysicsSystem {
  public:
    void Step(float) override {
        if (watched) startedAtStep.push_back(watched->Started());
    }
    Probe* watched = nullptr;
    std::vector<bool> startedAtStep;
};

// Switches its target on from inside a step handler, the latest moment before the physics engine's
// own step. The test on ActiveSelf keeps it from doing so again in later steps.
class Spawner final : public host::Component {
  public:
    static void Describe(host::Describer<Spawner>& d) { d.Field("target", &Spawner::target); }
    void OnPhysicsStep() override {
        if (target && !target->ActiveSelf()) target->SetActive(true);
    }
    host::Ref<host::GameObject> target;
};
RIVET_COMPONENT(Spawner)

TEST(World, ObjectsSwitchedOnInAStepHandlerStartBeforeThePhysicsEngineSteps) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [{"name": "Gun", "components": [{"type": "Spawner", "target": "Bullet"}]},
                           {"name": "Bullet", "active": false, "components": [{"type": "Probe", "label": "b"}]}]})");
    StartWatcher physics;
    physics.watched = t.world.Find("Bullet")->GetComponent<Probe>();
    t.world.SetPhysics(&physics);
    t.Frames(1);
    ASSERT_EQ(physics.startedAtStep.size(), 1u);
    EXPECT_TRUE(physics.startedAtStep[0]);  // a contact from this step would find it ready
    // The watcher was declared after the world and is destroyed before it, so the world must let
    // go of the pointer first.
    t.world.SetPhysics(nullptr);
}

}  // namespace

namespace {

/// Misbehaves in one handler, the way careless game code might.
class Meddler final : public host::Component {
  public:
    // The scenes below give the trick by number, counted from None as 0: 1 is LeaveParentOnDestroy
    // and 4 is WaitAFrame. Reordering the names would silently change what those tests do.
    enum class Trick { None, LeaveParentOnDestroy, LeaveParentOnCreate, ComeBackOnDisable, WaitAFrame };
    static void Describe(host::Describer<Meddler>& d) { d.Field("trick", &Meddler::trick); }
    void OnCreate() override {
        if (trick == Trick::LeaveParentOnCreate) gameObject->SetParent(nullptr);
    }
    void OnDisable() override {
        // Only the first switch-off is undone. Without the count, the object would also turn
        // itself on again at every later one.
        if (trick == Trick::ComeBackOnDisable && comebacks++ == 0) gameObject->SetActive(true);
    }
    void OnDestroy() override {
        if (trick == Trick::LeaveParentOnDestroy && gameObject->ChildCount() > 0)
            gameObject->Child(0)->SetParent(nullptr);
    }
    void OnFrame() override {
        if (trick == Trick::WaitAFrame && !started) {
            started = true;
            StartRoutine(Wait());
        }
    }
    host::Routine Wait() {
        // Zero means "not resumed yet"; the real frame number replaces it after the wait.
        resumedInFrame = 0;
        co_await host::NextFrame{};
        resumedInFrame = host::Time::FrameCount();
    }
    Trick trick = Trick::None;
    int comebacks = 0;
    bool started = false;
    uint64_t resumedInFrame = 0;
};
RIVET_COMPONENT(Meddler)

TEST(World, AnObjectBeingDestroyedKeepsItsChildren) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "Parent", "components": [{"type": "Meddler", "trick": 1}],
                            "children": [{"name": "Kid"}]}]})");
    t.world.Destroy(t.world.Find("Parent"));
    t.Frames(1);  // the handler's attempt to rescue the child is refused
    EXPECT_EQ(t.world.ObjectCount(), 0u);
    EXPECT_TRUE(t.world.Roots().empty());
}

// C1 leaves P's list of children from within its own Create, while P's children are being
// activated. C2, next in that list, must still get its turn. The trace holds only C2's lines
// because Meddler writes none.
TEST(World, AChildLeavingItsParentDuringActivationDoesNotHideItsSibling) {
    TestWorld t;
    Trace().clear();
    t.Load(R"({"objects": [{"name": "P", "children": [
        {"name": "C1", "components": [{"type": "Meddler", "trick": 2}]},
        {"name": "C2", "components": [{"type": "Probe", "label": "c2"}]}]}]})");
    EXPECT_NE(t.world.Find("C1"), nullptr);  // a root now
    host::GameObject* c2 = t.world.Find("P/C2");
    ASSERT_NE(c2, nullptr);
    EXPECT_TRUE(c2->ActiveInHierarchy());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c2:Create", "c2:Enable"}));
}

// The Meddler is listed before the Probe, so it undoes the switch-off before the Probe or the
// child has heard of it. Neither may then receive a Disable, or an Enable without one, and all of
// them must still count as active.
TEST(World, AnObjectSwitchedBackOnWhileGoingOffStaysWhole) {
    TestWorld t;
    Trace().clear();
    t.Load(
        R"({"objects": [{"name": "O", "components": [{"type": "Meddler", "trick": 3}, {"type": "Probe", "label": "p"}],
                            "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}]})");
    host::GameObject* o = t.world.Find("O");
    Trace().clear();
    o->SetActive(false);
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_TRUE(o->FindChild("Kid")->ActiveInHierarchy());
    EXPECT_TRUE(o->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_TRUE(Trace().empty()) << Trace().front();  // nothing after the meddler was told to go off
}

// The routine is started from a frame handler, late enough that a careless scheduler could resume
// it within the same frame. It must still be waiting when that frame is over and resume in exactly
// the next.
TEST(World, NextFrameMeansTheNextFrame) {
    TestWorld t;
    t.Load(R"({"objects": [{"name": "W", "components": [{"type": "Meddler", "trick": 4}]}]})");
    t.Frames(1);
    auto* m = t.world.Find("W")->GetComponent<Meddler>();
    uint64_t startedIn = t.world.FrameCount();
    EXPECT_EQ(m->resumedInFrame, 0u);
    t.Frames(1);
    EXPECT_EQ(m->resumedInFrame, startedIn + 1);
}

// Outer is found while Inner still exists, and then Inner's file is removed. Instantiate must
// answer with a null pointer, as it does for a null template, and leave no half-built object
// behind, so callers have to test the result.
TEST(World, CloningReportsATemplateThatNoLongerChecksAndBuildsNothing) {
    std::string root = ::testing::TempDir() + "/clone-assets";
    std::filesystem::create_directories(root + "/prefabs");
    std::ofstream(root + "/prefabs/Inner.json") << R"({"name": "Inner"})";
    std::ofstream(root + "/prefabs/Outer.json")
        << R"({"name": "Outer", "components": [{"type": "ObjectPools", "theObjectTemplates": [{"objectPool": "Inner"}]}]})";
    TestWorld t(root);
    t.Load(R"({"objects": []})");
    const host::Template* outer = host::Assets::FindTemplate("Outer");
    ASSERT_NE(outer, nullptr);
    std::filesystem::remove(root + "/prefabs/Inner.json");  // broken while the game runs
    EXPECT_EQ(t.world.Instantiate(outer, {0, 0, 0}, 0.0f), nullptr);
    EXPECT_EQ(t.world.Instantiate(nullptr, {0, 0, 0}, 0.0f), nullptr);
    t.Frames(1);
    EXPECT_EQ(t.world.ObjectCount(), 0u);
}

// What physics reads to find what moved: each written object once, in the order of first writes; an
// unchanged value is no write; a destroyed object leaves a hole; and a long pause (no step takes the
// list) does not grow it while objects come and go.
TEST(World, MovedObjectsListEachWrittenObjectOnce) {
    TestWorld t;
    t.world.TrackMoves(true);
    host::GameObject* a = t.world.CreateObject("A");
    host::GameObject* b = t.world.CreateObject("B");
    host::GameObject* c = t.world.CreateObject("C", a);
    b->SetLocalScale({1, 1});
    b->SetLayer(0);
    EXPECT_TRUE(t.world.MovedObjects().empty()) << "unchanged values";
    b->SetLayer(3);
    c->SetLocalRotation(10);
    a->SetPosition(host::Vec2{1, 2});
    b->SetLocalPosition({4, 0, 0});
    c->SetParent(nullptr, true);
    EXPECT_EQ(t.world.MovedObjects(), (std::vector<host::GameObject*>{b, c, a}));
    t.world.Destroy(b);
    t.Frames(1);
    // The place of the destroyed object stays as a null pointer, so a reader of this list must
    // skip empty entries.
    EXPECT_EQ(t.world.MovedObjects(), (std::vector<host::GameObject*>{nullptr, c, a}));
    t.world.ClearMoved();
    EXPECT_FALSE(host::World::IsListedMoved(a));

    const size_t room = t.world.MovedObjects().capacity();
    // Three times as many objects as the list has room for. With room for 4, for instance, 12 come
    // and go, and the capacity must not grow, so the places they leave have to be used again.
    for (size_t i = 0; i < room * 3; ++i) {
        host::GameObject* o = t.world.CreateObject("Passing");
        o->SetLocalPosition({1, 0, 0});
        t.world.Destroy(o);
        t.Frames(1);
    }
    a->SetLocalPosition({9, 9, 0});
    EXPECT_LE(t.world.MovedObjects().capacity(), room);
    EXPECT_EQ(t.world.MovedObjects().back(), a);
    t.world.TrackMoves(false);
}

}  // namespace

// The view tests read an object's whole pose in one walk; it must be what the three walks give, to
// the bit (signs of zero included), or a renderer at an edge would leave the view a frame early.
TEST(World, WorldPoseIsPositionRotationAndScaleToTheBit) {
    TestWorld t;
    host::GameObject* root = t.world.CreateObject("Root");
    host::GameObject* mid = t.world.CreateObject("Mid", root);
    host::GameObject* leaf = t.world.CreateObject("Leaf", mid);
    struct Case {
        float rootTurn, midTurn;
        host::Vec2 midScale;
        host::Vec3 leafAt;
    };
    const Case cases[] = {
        {0, 0, {1, 1}, {0.3f, -0.7f, 0.25f}},
        {-0.0f, 0, {-1, 1}, {-0.0f, 0.0f, 0}},
        {33, -12.5f, {0.5f, -2}, {1.1f, 2.3f, -1}},
        {180, 90, {3, 0}, {-4, 5, 0}},
    };
    for (const Case& c : cases) {
        // Everything the cases vary is set anew each round, so no case depends on the one before.
        root->SetLocalPosition({7.25f, -3.5f, 0.5f});
        root->SetLocalRotation(c.rootTurn);
        mid->SetLocalPosition({-1.5f, 0.75f, 0});
        mid->SetLocalRotation(c.midTurn);
        mid->SetLocalScale(c.midScale);
        leaf->SetLocalPosition(c.leafAt);
        leaf->SetLocalScale({-1.25f, 1});
        for (host::GameObject* o : {root, mid, leaf}) {
            const host::GameObject::Pose p = o->WorldPose();
            const host::Vec3 at = o->Position();
            const host::Vec2 scale = o->LossyScale();
            const float turn = o->Rotation();
            // Compared byte by byte because == takes -0.0 and 0.0 for equal, and a difference in
            // the sign of zero has to count here.
            EXPECT_EQ(std::memcmp(&p.position, &at, sizeof at), 0) << o->name;
            EXPECT_EQ(std::memcmp(&p.rotation, &turn, sizeof turn), 0) << o->name;
            EXPECT_EQ(std::memcmp(&p.scale, &scale, sizeof scale), 0) << o->name;
        }
    }
}
