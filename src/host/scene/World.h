// The world: every scene object, the build list and scene loads, the main
// loop's frame with its clocks, and the schedulers of routines and delayed calls.
//
// One frame (World::Frame), after the application has read input:
//  1. scaled frame time feeds the physics accumulator; each due physics step runs
//     OnPhysicsStep handlers, then the physics system (push transforms, step,
//     pull poses, contact reports);
//  2. OnFrame handlers;
//  3. routines and delayed calls whose game-time wait is over resume;
//  4. animators advance;
//  5. the presenter tests views and draws; then end-of-frame destruction and any
//     pending scene load.
// Components not yet started are started before the physics step or frame in
// which they would first run, and before the physics engine reports contacts to them. A time scale of 0 runs no physics
// step and resumes no routine or delayed call, while frames go on.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Handle.h"
#include "host/core/Routine.h"
#include "host/scene/GameObject.h"

namespace host {

class Template;
class SceneFile;
class ObjectData;
class Animator;
struct OperationInfo;
struct PreparedTree;

/// The physics engine as the loop sees it.
class PhysicsSystem {
  public:
    virtual ~PhysicsSystem() = default;
    /// Pushes code-set transforms, steps by dt seconds, pulls poses and reports contacts.
    virtual void Step(float dt) = 0;
    /// A new scene replaces the old one (after the old objects are gone, before the new ones are built).
    virtual void SceneLoaded() {}
};

/// Drawing and view tests, once per frame after the frame's logic.
class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void Present() = 0;
    /// Around each physics step (before its step handlers, after its contact reports): where
    /// drawn objects stand, for pictures between steps.
    virtual void BeforePhysicsStep() {}
    virtual void AfterPhysicsStep() {}
};

/// Where resting components wake (World::Rest), asked once at the start of each physics step while any rests.
class WakeArea {
  public:
    virtual ~WakeArea() = default;
    /// The rectangle of this step, world units; false: nothing wakes by place in this step.
    virtual bool Area(Vec2& lower, Vec2& upper) = 0;
};

/// Seconds of real time one frame spent on each kind of work.
struct FrameSplit {
    double physics = 0.0;  ///< physics steps: their handlers, the engine, the contact reports
    double logic = 0.0;    ///< frame handlers, routines, delayed calls, animators
    double draw = 0.0;     ///< view tests and drawing
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the game runs in (one at a time).
    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    /// Marks the object and its children; they go at the end of the frame.
    void Destroy(GameObject* object);
    /// The object's root survives every later scene load.
    void SurviveLoads(GameObject* object);
    bool IsAlive(ObjectHandle handle) const;
    /// Builds a clone of a template at a world position and rotation (degrees).
    GameObject* Instantiate(const Template* source, Vec3 position, float rotation, GameObject* parent = nullptr);
    /// Builds `count` more instances of a template ahead of time, off the world, so that as many later
    /// clones of it allocate (almost) nothing; a clone beyond them is built as usual. A scene load prepares
    /// what the scene can clone and drops what the previous scene left unused.
    void Prepare(const Template* source, size_t count);
    /// Instances of a template prepared and not yet taken.
    size_t PreparedCount(const Template* source) const;
    void DropPrepared();
    /// The first active, not destroyed object carrying T, in creation order.
    template <class T>
    T* FindFirstActive() const;
    /// A root object by name or a descendant by "Root/Child" path.
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    /// Bumped whenever an object gets or loses a parent, so that depth orders can be kept between changes.
    uint64_t HierarchyRevision() const { return hierarchyRevision_; }
    /// Bumped whenever an object gets a component, so that what objects handle can be kept between changes.
    uint64_t ComponentRevision() const { return componentRevision_; }

    /// While tracking is on (physics turns it on), every object whose layer, transform or parent was written
    /// since the list was last cleared, once each in the order of their first write; destroyed objects leave a
    /// nullptr. Objects below a listed one count as moved too but are listed only when written themselves.
    const std::vector<GameObject*>& MovedObjects() const { return moved_; }
    /// Whether the object is on the list.
    static bool IsListedMoved(const GameObject* object) { return object->movedIndex_ >= 0; }
    void ClearMoved();
    /// Counted: tracking stays on while anyone asks for it.
    void TrackMoves(bool on);
    /// While muted, writes list nothing: physics writing back a pose it simulated, on which nothing else hangs.
    void MuteMoves(bool mute) { movesMuted_ = mute; }
    size_t ObjectCount() const { return liveObjects_; }

    /// Destroys every object, survivors included, running their handlers.
    void Clear();

    // ---- scenes ----
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    /// Reads assets/scenes/build.json; throws LoadError.
    void LoadBuildList();
    /// Loads at the end of the current frame (by name, or by build index).
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    /// Loads at once, outside a frame: checks the whole scene first and throws LoadError
    /// before any object is built, so a bad file runs no game code.
    void LoadSceneNow(std::string_view name);
    /// Replaces the current scene with checked scene data at once, keeping the data alive.
    void AdoptScene(std::unique_ptr<SceneFile> scene);
    const std::string& SceneName() const { return sceneName_; }
    /// Names the current scene load, unique over every world of the process: what belongs to this load
    /// can tell it apart from an earlier load of the same scene.
    uint64_t SceneLoadId() const { return sceneLoadId_; }
    /// Seconds from the start of the current scene's load (the end of the frame that asked for it; for
    /// the first scene, the world's making) to now: read at the end of the scene's first frame, how
    /// long a scene change kept the screen still.
    double SecondsSinceLoadBegan() const;
    /// Seconds from the LoadScene call that asked for the current scene (for the first scene, the
    /// world's making) to now: what a player waits from the press to the new scene.
    double SecondsSinceLoadAsked() const;
    /// Frames run since the current scene was loaded (1 at the end of its first frame).
    uint64_t FramesSinceLoad() const { return frameCount_ - loadFrame_; }
    int SceneBuildIndex() const;

    // ---- the loop ----
    /// Runs one frame of `realDelta` seconds of real time.
    void Frame(double realDelta);
    /// Starts components waiting for their start; the application calls it before a frame's
    /// input so that a button pressed in the first frame reaches started components.
    void StartPending();
    uint64_t FrameCount() const { return frameCount_; }
    uint64_t PhysicsStepCount() const { return physicsSteps_; }
    /// How far the clock has run past the last physics step, in steps (0 to 1).
    float StepFraction() const;
    /// The work of the last finished frame.
    const FrameSplit& LastSplit() const { return split_; }
    void SetPhysics(PhysicsSystem* physics) { physics_ = physics; }
    PhysicsSystem* Physics() const { return physics_; }
    void SetPresenter(Presenter* presenter) { presenter_ = presenter; }

    // ---- clocks (read through Time) ----
    float deltaTime = 0.0f;               ///< scaled seconds of this frame
    float fixedDeltaTime = 1.0f / 60.0f;  ///< physics step length, seconds
    float timeScale = 1.0f;
    double gameTime = 0.0;   ///< scaled seconds since start
    double fixedTime = 0.0;  ///< physics seconds since start
    double realTime = 0.0;   ///< unscaled seconds since start
    double levelStartGameTime = 0.0;
    double levelStartFixedTime = 0.0;
    bool inPhysicsStep = false;
    /// At most this many physics steps per frame, so a long stall cannot snowball.
    int maxStepsPerFrame = 8;

    // ---- rest ----
    /// Takes a component out of the loop's physics-step and frame walks: a thing far from the screen, whose
    /// handlers would only find that it has nothing to do, then costs nothing per frame however many there are.
    /// It wakes at the start of the first physics step in which the box (lower, upper) meets the wake area,
    /// or on Wake, and its handlers run again in their old place in the order, from the walk after it woke.
    /// Contacts, routines and delayed calls go on while it rests; switching it off or destroying it does not
    /// wake it. Asked inside a walk, it is passed by for the rest of that walk.
    void Rest(Component* component, Vec2 lower, Vec2 upper);
    void Wake(Component* component);
    size_t RestingCount() const { return resting_.size(); }
    /// The game's rule for where resting things wake (not owned; nullptr: they wake only on Wake).
    void SetWakeArea(WakeArea* area) { wakeArea_ = area; }

    // ---- routines and delayed calls ----
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t RunningRoutines() const;
    void Invoke(Component* owner, const OperationInfo* op, float delay, float repeatRate);
    void CancelInvoke(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    /// Every component in creation order (the order handlers run in).
    const std::vector<Component*>& AllComponents() const { return components_; }

    // ---- hooks for the scene's own classes ----
    // An object's activation, a component's switch, a parent change, attaching and the loader's
    // building all keep the world's lists in step; called from anywhere else they would tear
    // them apart. Only the holders of a key may call them.
    class Key {
        friend class World;
        friend class GameObject;
        friend class Component;
        friend class Animator;
        friend class SceneBuilder;
        friend void AttachComponent(GameObject*, std::unique_ptr<Component>);
        Key() = default;
    };
    void SetActive(Key, GameObject* object, bool active);
    void SetEnabled(Key, Component* component, bool enabled);
    void SetParent(Key, GameObject* object, GameObject* parent, bool keepWorld);
    void ListMoved(Key, GameObject* object);
    void AttachComponent(Key, GameObject* object, std::unique_ptr<Component> component);
    void AddAnimator(Key, Animator* animator);
    void RemoveAnimator(Key, Animator* animator);
    /// Objects built from one load or clone, for the loader.
    GameObject* NewObject(Key, std::string_view name, GameObject* parent);
    /// A prepared object takes a slot as NewObject gives one (its children are already linked to it).
    void AdoptObject(Key, GameObject* object, GameObject* parent);
    /// A prepared object's component joins the lists as AttachComponent lists it.
    void AdoptComponent(Key, Component* component);

  private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner = nullptr;
        ObjectHandle ownerObject;
        RoutineId id = 0;
        bool stopRequested = false;
    };
    struct InvokeEntry {
        Component* owner = nullptr;
        ObjectHandle ownerObject;
        const OperationInfo* op = nullptr;
        double due = 0.0;
        float repeatRate = 0.0f;
        bool cancelled = false;
    };

    struct Stock {
        const Template* source = nullptr;
        std::vector<std::unique_ptr<PreparedTree>> trees;
    };

    struct RestEntry {
        Component* component = nullptr;
        Vec2 lower;
        Vec2 upper;
    };
    void WakeInArea();
    /// Whether a walk calls the component: it runs and does not rest.
    static bool Walkable(const Component* c);
    /// The component may run again: it is put back on its walks' lists at once, in its place.
    void Touch(Component* c);
    void TouchAll(const GameObject* o);
    /// The component may have stopped running: it leaves its walks' lists at the next SettleIdle.
    void Idle(Component* c);
    void IdleAll(const GameObject* o);
    void SettleIdle();
    /// Calls the handler on every walkable, started component of the list, in order.
    void WalkRunners(std::vector<Component*>& list, void (Component::*handler)());
    template <class T>
    void PutBack(std::vector<T*>& list, T* c, uint64_t Component::*order);
    template <class T>
    static void TakeOut(std::vector<T*>& list, T* c, uint64_t Component::*order);

    void FinishBuild(GameObject* root);
    void Register(GameObject* object, GameObject* parent, bool link);
    void ListComponent(Component* c);
    std::unique_ptr<PreparedTree> TakePrepared(const Template* source);
    void Activate(GameObject* object, bool becameActive);
    void RunCreateAndEnable(GameObject* object);
    void QueueStart(Component* c);
    void FlushStarts();
    static bool Runs(const Component* c);
    void RunRoutines();
    void RunInvokes();
    void DestroyPending();
    void UnloadScene();
    void LoadSceneData(const SceneFile& scene);
    void StopRoutinesOf(const GameObject* object);
    void RemoveRoot(GameObject* object);
    bool IsRunning(RoutineId id) const;
    void StopEntry(RoutineEntry& e);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveObjects_ = 0;
    uint64_t hierarchyRevision_ = 0;
    uint64_t componentRevision_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> moved_;  ///< see MovedObjects
    size_t movedHoles_ = 0;           ///< destroyed objects' entries in moved_
    int trackingMoves_ = 0;
    bool movesMuted_ = false;
    std::vector<Component*> components_;  ///< creation order; dispatch order
    // The components whose class has a physics-step / frame handler, in the same order: the loop
    // walks these instead of every renderer, collider and body of the scene. Only those that may run
    // are listed (a pooled bullet waiting switched off, a resting enemy are not), each in its place.
    std::vector<Component*> stepRunners_;
    std::vector<Component*> frameRunners_;
    std::vector<Component*> pendingStart_;
    std::vector<RestEntry> resting_;  ///< by the left edge of their boxes
    float restReach_ = 0.0f;          ///< the widest box at rest since the list was last empty
    std::vector<Component*> idle_;    ///< may have stopped running since the last SettleIdle
    bool idleOverflow_ = false;       ///< more than idle_ has room for: the lists are swept instead
    // The walk under way (at most one): a component put back on its list mid-walk moves its place.
    static constexpr size_t kOpenEnd = ~size_t{0};  ///< the walk goes to the list's end as it grows
    const void* walkList_ = nullptr;
    size_t walkAt_ = 0;
    size_t walkEnd_ = 0;
    uint64_t nextOrder_ = 1;
    uint64_t nextAnimatorOrder_ = 1;
    WakeArea* wakeArea_ = nullptr;
    std::vector<ObjectHandle> pendingDestroy_;
    std::vector<ObjectHandle> batch_;  ///< the destruction requests being worked through
    std::vector<GameObject*> doomed_;  ///< objects of the batch, freed together
    int walking_ = 0;                  ///< >0 while a frame walks the object lists
    bool destroying_ = false;
    std::vector<RoutineId> running_;  ///< routines inside resume(), innermost last
    std::vector<Animator*> animators_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    RoutineId nextRoutineId_ = 1;

    std::vector<Stock> stocks_;
    uint64_t stockAssets_ = 0;  ///< the asset cache generation the stocks were built from

    std::vector<std::string> buildList_;
    std::string sceneName_;
    uint64_t sceneLoadId_ = 0;
    std::chrono::steady_clock::time_point loadBegun_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point loadAsked_ = loadBegun_;
    uint64_t loadFrame_ = 0;
    std::string pendingScene_;
    bool scenePending_ = false;

    PhysicsSystem* physics_ = nullptr;
    Presenter* presenter_ = nullptr;
    double accumulator_ = 0.0;
    FrameSplit split_;
    uint64_t frameCount_ = 0;
    uint64_t physicsSteps_ = 0;
    World* previous_ = nullptr;
};

/// The clocks the game reads.
class Time {
  public:
    /// Scaled frame time; inside a physics step, the physics step length.
    static float DeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Seconds of game time since the level loaded (physics time inside a physics step).
    static float TimeSinceLevelLoad();
    static float RealtimeSinceStartup();
    /// Scaled seconds since start (physics time inside a physics step).
    static float GameTime();
    static uint64_t FrameCount();
};

template <class T>
T* World::FindFirstActive() const {
    for (Component* c : components_) {
        if (c->gameObject->ActiveInHierarchy() && !c->gameObject->IsDestroyed()) {
            if (T* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}

}  // namespace host
