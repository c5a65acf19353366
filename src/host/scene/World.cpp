// Object lifetime, activation, the frame loop and the schedulers.
#include "host/scene/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <limits>

#include "host/core/Log.h"
#include "host/scene/Animator.h"
#include "host/scene/Assets.h"
#include "host/scene/Reflection.h"
#include "host/scene/SceneBuilder.h"
#include "host/scene/SceneData.h"

namespace host {

namespace {
// Set by the constructor and put back by the destructor, so worlds nest like a stack: an inner
// world has to be destroyed before the one it was created over.
World* current = nullptr;
// Wait comparisons forgive float noise so that 60 frames of 1/60 s end a 1 s wait.
constexpr double kTimeSlack = 1e-6;
// Generations are unique across worlds, so a handle kept from an earlier world
// (a static singleton reference in tests) never matches an object of a later one.
uint32_t NextGeneration() {
    // The increment comes first, so the first generation handed out is 1. That leaves 0 for a
    // handle that names nothing, which IsAlive rejects.
    static uint32_t counter = 0;
    return ++counter;
}
}  // namespace

bool ObjectHandle::Alive() const {
    return current && current->IsAlive(*this);
}

World::World() {
    previous_ = current;
    current = this;
    slots_.reserve(1024);
    moved_.reserve(1024);
    components_.reserve(4096);
    stepRunners_.reserve(1024);
    resting_.reserve(1024);
    idle_.reserve(1024);
    frameRunners_.reserve(1024);
    pendingStart_.reserve(1024);
    pendingDestroy_.reserve(256);
    routines_.reserve(256);
    invokes_.reserve(64);
}

// Clear runs OnDisable and OnDestroy handlers, so it comes while this world is still current and
// Time and handles answer for it. The previous world is restored as the last step, after the
// remaining coroutine frames are freed.
World::~World() {
    Clear();
    DropPrepared();
    for (auto& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    current = previous_;
}

void World::Clear() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(root);
    DestroyPending();
}

World& World::Current() {
    assert(current && "no world exists");
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

// ---- objects ----

GameObject* World::NewObject(Key, std::string_view name, GameObject* parent) {
    auto* o = new GameObject();
    o->name = std::string(name);
    o->creating_ = true;
    Register(o, parent, true);
    return o;
}

void World::Register(GameObject* o, GameObject* parent, bool link) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, NextGeneration()});
        // Every slot may come free at once (a level's last frame), or a whole tree of them die
        // together: the lists that take them grow with the table, never in the middle of play.
        if (freeSlots_.capacity() < slots_.capacity()) {
            freeSlots_.reserve(slots_.capacity());
            doomed_.reserve(slots_.capacity());
        }
    }
    o->handle_ = {index, slots_[index].generation};
    o->world_ = this;
    slots_[index].object = o;
    ++liveObjects_;
    if (parent) {
        o->parent_ = parent;
        ++hierarchyRevision_;
        if (link) parent->children_.push_back(o);
        o->destroyed_ = parent->destroyed_;  // made under a doomed parent, it goes with it
    } else {
        roots_.push_back(o);
    }
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
}

void World::AdoptObject(Key, GameObject* o, GameObject* parent) {
    // A prepared root joins its parent here; its descendants are on their parents' lists already.
    Register(o, parent, o->parent_ == nullptr);
}

void World::FinishBuild(GameObject* root) {
    // Built objects get their handlers in file order: parents before children.
    struct Walk {
        static void Clear(GameObject* o) {
            o->creating_ = false;
            o->activeInHierarchy_ = false;  // activation below walks down and runs the handlers
            for (GameObject* c : o->children_) Clear(c);
        }
    };
    Walk::Clear(root);
    if (root->activeSelf_ && (!root->parent_ || root->parent_->activeInHierarchy_)) Activate(root, true);
    // What was built switched off (a pool's waiting bullets) leaves the walks until it is switched on.
    struct Idle {
        static void Tree(World& w, const GameObject* o) {
            if (!o->activeInHierarchy_) w.IdleAll(o);
            for (const GameObject* c : o->children_) Tree(w, c);
        }
    };
    Idle::Tree(*this, root);
}

GameObject* World::CreateObject(std::string_view name, GameObject* parent) {
    GameObject* o = NewObject(Key{}, name, parent);
    FinishBuild(o);
    return o;
}

void World::ListComponent(Component* c) {
    ++componentRevision_;
    c->order_ = nextOrder_++;
    components_.push_back(c);
    // Room for every component on the walks' lists and at rest, taken when the world's list grows (a
    // scene load): putting back, resting and waking then allocate nothing in play.
    if (resting_.capacity() < components_.capacity()) {
        const size_t room = components_.capacity();
        resting_.reserve(room);
        stepRunners_.reserve(room);
        frameRunners_.reserve(room);
        animators_.reserve(room);
    }
    if (c->loopHandlers_ & kPhysicsStepHandler) stepRunners_.push_back(c);
    if (c->loopHandlers_ & kFrameHandler) frameRunners_.push_back(c);
}

void World::AdoptComponent(Key, Component* c) {
    ListComponent(c);
}

void World::AttachComponent(Key, GameObject* object, std::unique_ptr<Component> component) {
    Component* c = object->Hold(std::move(component));
    ListComponent(c);
    if (!object->creating_ && !Walkable(c)) Idle(c);
    if (object->creating_ || !object->activeInHierarchy_) return;
    c->created_ = true;
    c->OnCreate();
    if (c->enabled_ && object->activeInHierarchy_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
    QueueStart(c);
}

void World::ListMoved(Key, GameObject* object) {
    if (trackingMoves_ == 0 || movesMuted_) return;
    // Without physics steps (a time scale of 0) the list is not taken: objects made, moved and destroyed
    // meanwhile must not grow it without end.
    if (moved_.size() == moved_.capacity() && movedHoles_ > 0) {
        std::erase(moved_, nullptr);
        for (size_t i = 0; i < moved_.size(); ++i) moved_[i]->movedIndex_ = static_cast<int32_t>(i);
        movedHoles_ = 0;
    }
    object->movedIndex_ = static_cast<int32_t>(moved_.size());
    moved_.push_back(object);
}

void World::ClearMoved() {
    for (GameObject* o : moved_) {
        if (o) o->movedIndex_ = -1;
    }
    moved_.clear();
    movedHoles_ = 0;
}

void World::TrackMoves(bool on) {
    // Calls must come in pairs, one off for each on. When the last user leaves, the list is
    // emptied so that objects do not keep an index into it.
    trackingMoves_ += on ? 1 : -1;
    if (trackingMoves_ == 0) ClearMoved();
}

bool World::IsAlive(ObjectHandle h) const {
    // A destroyed object still counts as alive here until DestroyPending frees its slot; the
    // destroyed_ flag tells the two states apart.
    return h.generation != 0 && h.index < slots_.size() && slots_[h.index].generation == h.generation &&
           slots_[h.index].object != nullptr;
}

void World::Destroy(GameObject* object) {
    // A second request for the same object, or one for a child of a doomed parent, ends here, so
    // neither is queued twice.
    if (!object || object->destroyed_) return;
    struct Walk {
        static void Mark(GameObject* o) {
            o->destroyed_ = true;
            for (GameObject* c : o->children_) Mark(c);
        }
    };
    // Marking takes effect at once: Runs turns false for the whole subtree, so its step, frame and
    // start handlers stop. OnDisable, OnDestroy and the freeing wait for DestroyPending, which
    // needs just the top object's handle.
    Walk::Mark(object);
    pendingDestroy_.push_back(object->handle_);
}

void World::SurviveLoads(GameObject* object) {
    while (object->parent_) object = object->parent_;
    // UnloadScene looks at this flag on roots alone, so the mark has to sit there. A child that is
    // later moved out to become a root of its own does not carry it along.
    object->surviveLoads_ = true;
}

GameObject* World::Find(std::string_view path) const {
    // For "A/B/C" the root "A" is looked up here and "B/C" is left to FindPath. The first root of
    // that name that is not being destroyed decides the result; a second root with the same name
    // is not tried.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name == first && !r->destroyed_) {
            return slash == std::string_view::npos ? r : r->FindPath(path.substr(slash + 1));
        }
    }
    return nullptr;
}

GameObject* World::Instantiate(const Template* source, Vec3 position, float rotation, GameObject* parent) {
    if (!source) {
        Log::Write("Instantiate: no template given");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        if (std::unique_ptr<PreparedTree> tree = TakePrepared(source)) {
            root = SceneBuilder::Adopt(*this, *tree, parent);
        } else {
            root = SceneBuilder::Build(*this, *source->root, parent);
        }
    } catch (const LoadError& e) {
        // A template that no longer checks (a file broken since it was first read) clones to nothing.
        Log::Write(std::string("cannot clone \"") + source->name + "\": " + e.what());
        return nullptr;
    }
    // The pose is set before FinishBuild so that OnCreate and OnEnable already see the clone where
    // it belongs. Those handlers have run by the time the caller gets the pointer, unless the
    // clone is inactive.
    root->SetPosition(position);
    root->SetRotation(rotation);
    FinishBuild(root);
    return root;
}

std::unique_ptr<PreparedTree> World::TakePrepared(const Template* source) {
    // Stocks built from templates the asset cache has since let go point at freed data.
    if (stockAssets_ != Assets::CacheGeneration()) DropPrepared();
    for (Stock& s : stocks_) {
        if (s.source != source || s.trees.empty()) continue;
        // Taking from the back leaves the other trees in place. An emptied stock keeps its entry,
        // so a later Prepare for the same template refills it.
        std::unique_ptr<PreparedTree> tree = std::move(s.trees.back());
        s.trees.pop_back();
        return tree;
    }
    return nullptr;
}

void World::Prepare(const Template* source, size_t count) {
    if (!source || count == 0) return;
    if (stockAssets_ != Assets::CacheGeneration()) DropPrepared();
    // The stamp is taken after the outdated stocks are dropped, so all the stocks held belong to
    // one cache generation and a single number covers them.
    stockAssets_ = Assets::CacheGeneration();
    Stock* stock = nullptr;
    for (Stock& s : stocks_) {
        if (s.source == source) stock = &s;
    }
    if (!stock) stock = &stocks_.emplace_back(Stock{source, {}});
    stock->trees.reserve(stock->trees.size() + count);
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<PreparedTree> tree = SceneBuilder::Prepare(*source->root);
        if (!tree) return;  // it no longer checks: a clone of it reports why
        stock->trees.push_back(std::move(tree));
    }
}

size_t World::PreparedCount(const Template* source) const {
    if (stockAssets_ != Assets::CacheGeneration()) return 0;
    for (const Stock& s : stocks_) {
        if (s.source == source) return s.trees.size();
    }
    return 0;
}

void World::DropPrepared() {
    for (Stock& s : stocks_) {
        for (auto& tree : s.trees) SceneBuilder::Discard(*tree);
    }
    stocks_.clear();
}

// ---- activation ----

void World::SetActive(Key, GameObject* object, bool active) {
    if (object->activeSelf_ == active) return;
    if (active && object->destroyed_) return;  // on its way out: it stays off
    object->activeSelf_ = active;
    if (object->creating_) {
        object->activeInHierarchy_ = active && (!object->parent_ || object->parent_->activeInHierarchy_);
        return;
    }
    bool parentActive = !object->parent_ || object->parent_->activeInHierarchy_;
    bool now = parentActive && active;
    if (now != object->activeInHierarchy_) Activate(object, now);
}

void World::RunCreateAndEnable(GameObject* o) {
    // The size is read on each turn because a handler may attach components. AttachComponent has
    // already run their OnCreate and OnEnable by then, and the created_ and enableCalled_ flags
    // keep this loop from repeating them.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // OnCreate runs once in a component's life and also for a disabled one, while OnEnable
        // needs the component enabled. If a handler switches the object off, the remaining
        // components keep created_ false and get their OnCreate at the next activation.
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        if (!o->activeInHierarchy_) return;  // the handler switched its own object off
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
            if (!o->activeInHierarchy_) return;
        }
        QueueStart(c);
    }
}

namespace {
/// Walks an object's children while handlers may take a child away from the list (it
/// reparents itself) or add one: a child that left is not counted, so its next sibling is not skipped.
template <class F>
void ForEachChild(const std::vector<GameObject*>& children, F visit) {
    // The index moves on only if the visited child is still in its place. With children A, B, C
    // and A leaving during its visit, the list becomes B, C; index 0 now holds B, so it stays at 0
    // and B is visited next.
    for (size_t i = 0; i < children.size();) {
        GameObject* child = children[i];
        visit(child);
        if (i < children.size() && children[i] == child) ++i;
    }
}
}  // namespace

void World::Activate(GameObject* o, bool becameActive) {
    if (becameActive) {
        o->activeInHierarchy_ = true;
        TouchAll(o);
        RunCreateAndEnable(o);
        ForEachChild(o->children_, [&](GameObject* child) {
            if (o->activeInHierarchy_ && child->activeSelf_ && !child->activeInHierarchy_ && !child->creating_)
                Activate(child, true);
        });
    } else {
        o->activeInHierarchy_ = false;
        IdleAll(o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
                if (o->activeInHierarchy_) return;  // the handler switched it back on: that activation rules
            }
        }
        StopRoutinesOf(o);
        ForEachChild(o->children_, [&](GameObject* child) {
            if (!o->activeInHierarchy_ && child->activeInHierarchy_) Activate(child, false);
        });
    }
}

void World::SetEnabled(Key, Component* c, bool enabled) {
    if (c->enabled_ == enabled) return;
    c->enabled_ = enabled;
    if (enabled) {
        Touch(c);
    } else {
        Idle(c);
    }
    GameObject* o = c->gameObject;
    if (!o || o->creating_ || !o->activeInHierarchy_) return;
    if (enabled && !c->enableCalled_) {
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        c->enableCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    } else if (!enabled && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::SetParent(Key, GameObject* object, GameObject* parent, bool keepWorld) {
    if (object->parent_ == parent) return;
    // A doomed tree keeps its members: an object leaving it would outlive its handlers'
    // assumptions, one joining it would be freed with it unannounced.
    if (object->destroyed_ || (parent && parent->destroyed_)) {
        Log::Write("SetParent refused for \"" + object->name + "\": it or its new parent is being destroyed");
        return;
    }
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == object) return;  // would make a cycle
    }
    Vec3 pos = object->Position();
    float rot = object->Rotation();
    Vec2 scale = object->LossyScale();
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    } else {
        RemoveRoot(object);
    }
    object->parent_ = parent;
    ++hierarchyRevision_;
    if (parent) {
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    if (keepWorld) {
        Vec2 ps = parent ? parent->LossyScale() : Vec2{1.0f, 1.0f};
        object->SetLocalScale({ps.x != 0.0f ? scale.x / ps.x : scale.x, ps.y != 0.0f ? scale.y / ps.y : scale.y});
        object->SetPosition(pos);
        object->SetRotation(rot);
    }
    object->TouchTransform();
    if (object->creating_) return;
    bool now = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now != object->activeInHierarchy_) Activate(object, now);
}

void World::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

// ---- starting and dispatch ----

void World::QueueStart(Component* c) {
    // A component waits in the queue at most once and is never queued after its OnStart, so
    // activating it repeatedly is harmless.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

bool World::Runs(const Component* c) {
    const GameObject* o = c->gameObject;
    return c->enabled_ && o->activeInHierarchy_ && !o->destroyed_ && !o->creating_;
}

void World::StartPending() {
    FlushStarts();
}

void World::FlushStarts() {
    // OnStart may create or enable further components, which are appended and started in this same
    // pass; hence the index and the size read on each turn. startQueued_ is cleared before the
    // test, so a component passed over as inactive can be queued again later.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        c->startQueued_ = false;
        if (c->started_ || !Runs(c)) continue;  // queued again when it next becomes active
        c->started_ = true;
        c->OnStart();
    }
    pendingStart_.clear();
}

// ---- rest and the walks' lists ----

bool World::Walkable(const Component* c) {
    return !c->resting_ && Runs(c);
}

void World::Rest(Component* c, Vec2 lower, Vec2 upper) {
    if (!c || c->resting_ || !c->gameObject || c->gameObject->world_ != this) return;
    c->resting_ = true;
    // Kept in order of their left edges, so that a step looks only at those whose box may reach the
    // area. A box with no place (NaN) never meets it: it sits past every other and wakes only on Wake.
    const bool placed = lower.x == lower.x && upper.x == upper.x && lower.y == lower.y && upper.y == upper.y;
    if (!placed) lower.x = upper.x = std::numeric_limits<float>::infinity();
    if (placed && upper.x - lower.x > restReach_) restReach_ = upper.x - lower.x;
    auto at = std::upper_bound(resting_.begin(), resting_.end(), lower.x,
                               [](float x, const RestEntry& e) { return x < e.lower.x; });
    resting_.insert(at, {c, lower, upper});
    Idle(c);
}

void World::Wake(Component* c) {
    if (!c || !c->resting_) return;
    c->resting_ = false;
    for (size_t i = 0; i < resting_.size(); ++i) {
        if (resting_[i].component != c) continue;
        resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    Touch(c);
}

void World::WakeInArea() {
    Vec2 lower;
    Vec2 upper;
    if (!wakeArea_->Area(lower, upper)) return;
    // No box is wider than restReach_: one that meets the area starts at most that far left of it.
    auto from = std::lower_bound(resting_.begin(), resting_.end(), lower.x - restReach_,
                                 [](const RestEntry& e, float x) { return e.lower.x < x; });
    for (auto i = static_cast<size_t>(from - resting_.begin());
         i < resting_.size() && resting_[i].lower.x <= upper.x;) {
        const RestEntry& e = resting_[i];
        if (e.upper.x < lower.x || e.upper.y < lower.y || e.lower.y > upper.y) {
            ++i;
            continue;
        }
        Component* c = e.component;
        c->resting_ = false;
        resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(i));
        Touch(c);
    }
    if (resting_.empty()) restReach_ = 0.0f;
}

void World::Idle(Component* c) {
    if (!c->walked_) return;
    if (idle_.size() < idle_.capacity()) {
        idle_.push_back(c);
    } else {
        idleOverflow_ = true;  // settled by one pass over the lists instead
    }
}

template <class T>
void World::PutBack(std::vector<T*>& list, T* c, uint64_t Component::*order) {
    const uint64_t key = c->*order;
    auto at =
        std::lower_bound(list.begin(), list.end(), key, [order](const T* x, uint64_t k) { return x->*order < k; });
    const auto index = static_cast<size_t>(at - list.begin());
    list.insert(at, c);
    // The walk under way keeps its place: what went back in before it was already passed, as it would
    // have been, and what went back in after it is met, as it would have been.
    if (walkList_ == static_cast<const void*>(&list)) {
        if (index <= walkAt_) ++walkAt_;
        if (walkEnd_ != kOpenEnd) ++walkEnd_;
    }
}

template <class T>
void World::TakeOut(std::vector<T*>& list, T* c, uint64_t Component::*order) {
    const uint64_t key = c->*order;
    auto at =
        std::lower_bound(list.begin(), list.end(), key, [order](const T* x, uint64_t k) { return x->*order < k; });
    if (at != list.end() && *at == c) list.erase(at);
}

void World::Touch(Component* c) {
    if (c->walked_ || !Walkable(c)) return;
    c->walked_ = true;
    if (c->loopHandlers_ & kPhysicsStepHandler) PutBack(stepRunners_, c, &Component::order_);
    if (c->loopHandlers_ & kFrameHandler) PutBack(frameRunners_, c, &Component::order_);
    if (c->animatorOrder_ != 0) PutBack(animators_, static_cast<Animator*>(c), &Component::animatorOrder_);
}

void World::TouchAll(const GameObject* o) {
    for (const auto& c : o->components_) Touch(c.get());
}

void World::IdleAll(const GameObject* o) {
    for (const auto& c : o->components_) Idle(c.get());
}

void World::WalkRunners(std::vector<Component*>& list, void (Component::*handler)()) {
    SettleIdle();
    // Components listed during the walk (made by its handlers) wait for the next one.
    walkList_ = &list;
    walkEnd_ = list.size();
    for (walkAt_ = 0; walkAt_ < walkEnd_; ++walkAt_) {
        Component* c = list[walkAt_];
        if (c->started_ && Walkable(c)) (c->*handler)();
    }
    walkList_ = nullptr;
    SettleIdle();
}

void World::SettleIdle() {
    // Only between walks: a walk's list never loses an entry under it. The lists keep their room, so
    // putting a component back allocates nothing.
    if (walkList_) return;
    if (idleOverflow_) {
        idleOverflow_ = false;
        idle_.clear();
        auto leaves = [](Component* c) {
            if (Walkable(c)) return false;
            c->walked_ = false;
            return true;
        };
        std::erase_if(stepRunners_, leaves);
        std::erase_if(frameRunners_, leaves);
        std::erase_if(animators_, leaves);
        for (Component* c : components_) {
            if (!Walkable(c)) c->walked_ = false;
        }
        return;
    }
    for (Component* c : idle_) {
        if (!c->walked_ || Walkable(c)) continue;
        c->walked_ = false;
        if (c->loopHandlers_ & kPhysicsStepHandler) TakeOut(stepRunners_, c, &Component::order_);
        if (c->loopHandlers_ & kFrameHandler) TakeOut(frameRunners_, c, &Component::order_);
        if (c->animatorOrder_ != 0) TakeOut(animators_, static_cast<Animator*>(c), &Component::animatorOrder_);
    }
    idle_.clear();
}

float World::StepFraction() const {
    if (fixedDeltaTime <= 0.0f) return 0.0f;
    // With steps of 0.02 s and 0.005 s left in the accumulator this gives 0.25. A step length of 0
    // or less means that no physics runs, and the fraction is 0.
    return static_cast<float>(std::clamp(accumulator_ / fixedDeltaTime, 0.0, 1.0));
}

void World::Frame(double realDelta) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point begun = Clock::now();
    ++frameCount_;
    ++walking_;
    realTime += realDelta;
    deltaTime = static_cast<float>(realDelta * timeScale);
    gameTime += deltaTime;
    accumulator_ += deltaTime;

    int steps = 0;
    while (fixedDeltaTime > 0.0f && accumulator_ + kTimeSlack >= fixedDeltaTime) {
        if (steps == maxStepsPerFrame) {
            accumulator_ = 0.0;
            break;
        }
        accumulator_ -= fixedDeltaTime;
        ++steps;
        inPhysicsStep = true;
        fixedTime += fixedDeltaTime;
        if (presenter_) presenter_->BeforePhysicsStep();
        FlushStarts();
        if (wakeArea_ && !resting_.empty()) WakeInArea();
        WalkRunners(stepRunners_, &Component::OnPhysicsStep);
        // What the step handlers switched on (a bullet from the pool) starts before the
        // engine can report its first contact, so contact handlers always see started components.
        FlushStarts();
        if (physics_) physics_->Step(fixedDeltaTime);
        inPhysicsStep = false;
        ++physicsSteps_;
        if (presenter_) presenter_->AfterPhysicsStep();
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    Clock::time_point stepped = Clock::now();

    FlushStarts();
    WalkRunners(frameRunners_, &Component::OnFrame);

    if (timeScale > 0.0f) {
        RunRoutines();
        RunInvokes();
    }

    SettleIdle();
    // Animation events may switch things on (and their animators join this walk) or make new ones.
    walkList_ = &animators_;
    walkEnd_ = kOpenEnd;
    for (walkAt_ = 0; walkAt_ < animators_.size(); ++walkAt_) {
        Animator* a = animators_[walkAt_];
        if (Walkable(a)) a->Advance(deltaTime);
    }
    walkList_ = nullptr;
    SettleIdle();

    Clock::time_point thought = Clock::now();
    if (presenter_) presenter_->Present();
    Clock::time_point drawn = Clock::now();
    split_.physics = std::chrono::duration<double>(stepped - begun).count();
    split_.logic = std::chrono::duration<double>(thought - stepped).count();
    split_.draw = std::chrono::duration<double>(drawn - thought).count();
    --walking_;
    DestroyPending();

    if (scenePending_) {
        scenePending_ = false;
        loadBegun_ = Clock::now();
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        std::unique_ptr<SceneFile> scene;
        try {
            scene = SceneLoader::LoadScene(name);
        } catch (const LoadError& e) {
            // A broken scene file must not take the running game with it.
            Log::Write(std::string("scene load failed, staying in \"") + sceneName_ + "\": " + e.what());
            return;
        }
        try {
            AdoptScene(std::move(scene));
        } catch (const LoadError& e) {
            // A template changed on disk between the check and the build: what was built goes.
            Log::Write(std::string("scene load failed while building \"") + name + "\": " + e.what());
        }
    }
}

// ---- scenes ----

void World::LoadBuildList() {
    std::string path = Assets::Root() + "/scenes/build.json";
    std::string text;
    if (!Assets::ReadFile(path, text)) throw LoadError(path + ": cannot read the build list");
    JsonValue doc;
    try {
        doc = JsonValue::Parse(text, path);
    } catch (const JsonError& e) {
        throw LoadError(e.what());
    }
    const JsonValue* scenes = doc.Find("scenes");
    if (!doc.IsObject() || !scenes || !scenes->IsArray())
        throw LoadError(path + ":" + std::to_string(doc.line) + ": expected {\"scenes\": [names...]}");
    std::vector<std::string> names;
    for (const auto& s : scenes->items) {
        if (!s.IsString()) throw LoadError(path + ":" + std::to_string(s.line) + ": a scene name must be a string");
        names.push_back(s.text);
    }
    // The list is replaced once all names have passed. An error thrown earlier leaves the previous
    // build list as it was.
    buildList_ = std::move(names);
}

void World::LoadScene(std::string_view name) {
    pendingScene_ = std::string(name);
    if (!scenePending_) loadAsked_ = std::chrono::steady_clock::now();
    scenePending_ = true;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList_.size()) {
        Log::Write("scene load failed: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(buildList_[static_cast<size_t>(buildIndex)]);
}

int World::SceneBuildIndex() const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == sceneName_) return static_cast<int>(i);
    }
    // A scene loaded by a name that is not in the build list has no index and gives -1.
    return -1;
}

double World::SecondsSinceLoadBegan() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - loadBegun_).count();
}

double World::SecondsSinceLoadAsked() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - loadAsked_).count();
}

void World::LoadSceneNow(std::string_view name) {
    loadBegun_ = std::chrono::steady_clock::now();
    loadAsked_ = loadBegun_;
    std::unique_ptr<SceneFile> scene = SceneLoader::LoadScene(std::string(name));
    AdoptScene(std::move(scene));
}

void World::AdoptScene(std::unique_ptr<SceneFile> scene) {
    UnloadScene();
    if (physics_) physics_->SceneLoaded();
    LoadSceneData(*scene);
}

void World::LoadSceneData(const SceneFile& scene) {
    // A scene always starts running: a panel that paused the game and then loaded another scene
    // (the complete panel shown over the buy-life panel) must not leave the new one frozen.
    timeScale = 1.0f;
    sceneName_ = scene.name;
    static uint64_t loads = 0;
    sceneLoadId_ = ++loads;
    loadFrame_ = frameCount_;
    levelStartGameTime = gameTime;
    levelStartFixedTime = fixedTime;
    std::vector<const ObjectData*> roots;
    for (const auto& root : scene.roots) roots.push_back(root.get());
    std::vector<GameObject*> built;
    SceneBuilder::BuildAll(*this, roots, nullptr, built);
    for (GameObject* o : built) FinishBuild(o);
    for (const auto& [source, count] : scene.clones) Prepare(source, count);
}

void World::UnloadScene() {
    DropPrepared();
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        if (!root->surviveLoads_) Destroy(root);
    }
    DestroyPending();
}

// ---- destruction ----

void World::DestroyPending() {
    // Only from outside every walk over the object lists: a scene load or Clear asked for by a
    // handler leaves its objects to the end of the frame, and a handler of a dying object that
    // destroys others adds them to the batch being worked through.
    if (walking_ > 0 || destroying_) return;
    destroying_ = true;
    while (!pendingDestroy_.empty()) {
        batch_.swap(pendingDestroy_);
        doomed_.clear();
        for (ObjectHandle h : batch_) {
            if (!IsAlive(h)) continue;
            GameObject* o = slots_[h.index].object;
            if (o->parent_ && o->parent_->destroyed_) continue;  // goes with its parent
            if (o->activeInHierarchy_) Activate(o, false);
            struct Walk {
                static void Handlers(World& w, GameObject* g) {
                    for (size_t i = 0; i < g->components_.size(); ++i) {
                        Component* c = g->components_[i].get();
                        if (c->created_) c->OnDestroy();
                        for (auto& inv : w.invokes_) {
                            if (inv.owner == c) inv.cancelled = true;
                        }
                    }
                    w.StopRoutinesOf(g);
                    for (size_t i = 0; i < g->children_.size(); ++i) Handlers(w, g->children_[i]);
                }
                static void Collect(GameObject* g, std::vector<GameObject*>& out) {
                    out.push_back(g);
                    for (GameObject* c : g->children_) Collect(c, out);
                }
            };
            Walk::Handlers(*this, o);
            // Collected after the handlers, so what they made under the doomed tree goes with it.
            Walk::Collect(o, doomed_);
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), o));
                o->parent_ = nullptr;
                ++hierarchyRevision_;
            } else {
                RemoveRoot(o);
            }
        }
        batch_.clear();
        if (doomed_.empty()) continue;
        // Unhook every component of the doomed objects before any is freed.
        for (GameObject* g : doomed_) g->world_ = nullptr;
        auto gone = [](const Component* c) { return c->gameObject->world_ == nullptr; };
        std::erase_if(components_, gone);
        std::erase_if(stepRunners_, gone);
        std::erase_if(frameRunners_, gone);
        std::erase_if(pendingStart_, gone);
        std::erase_if(resting_, [&](const RestEntry& e) { return gone(e.component); });
        std::erase_if(idle_, gone);
        std::erase_if(animators_, gone);
        std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
        for (GameObject* g : doomed_) {
            Slot& slot = slots_[g->handle_.index];
            slot.object = nullptr;
            slot.generation = NextGeneration();
            freeSlots_.push_back(g->handle_.index);
            --liveObjects_;
            if (g->movedIndex_ >= 0) {
                moved_[static_cast<size_t>(g->movedIndex_)] = nullptr;
                ++movedHoles_;
            }
        }
        for (GameObject* g : doomed_) {
            g->children_.clear();
            delete g;
        }
        doomed_.clear();
    }
    destroying_ = false;
}

// ---- routines ----

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitsFrame = true;
    // A routine that suspends in frame 10 stores 10, and RunRoutines passes over it while the
    // count is still 10. It resumes in frame 11, even if it was started before the routines ran in
    // frame 10.
    h.promise().suspendedFrame = World::Current().FrameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitsFrame = false;
    // The wait is measured in scaled game time, also inside a physics step. A wait of 2 s begun at
    // game time 5.0 ends at 7.0, and a lower time scale stretches it in real time.
    h.promise().wakeGameTime = World::Current().gameTime + static_cast<double>(seconds);
}

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine frame to the world, which from here on must destroy it on every
    // path, including the refusal for an inactive or doomed owner.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    GameObject* o = owner->gameObject;
    if (!o->activeInHierarchy_ || o->destroyed_) {
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    // The entry is listed before the first run so that the routine can be stopped from within it.
    // The body then runs at once, up to its first wait. A routine that ends or is stopped during
    // that run gives id 0, the same as one that was refused.
    routines_.push_back({h, owner, o->handle_, id, false});
    size_t index = routines_.size() - 1;
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    // The first run may have started other routines, so find ours again by position.
    RoutineEntry& e = routines_[index];
    if (h.done() || e.stopRequested || !o->activeInHierarchy_) {
        h.destroy();
        e.handle = {};
        return 0;
    }
    return id;
}

bool World::IsRunning(RoutineId id) const {
    // running_ can hold several ids, because a routine may start another one during its own run.
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void World::StopEntry(RoutineEntry& e) {
    if (!e.handle) return;
    if (IsRunning(e.id)) {
        // A coroutine frame cannot be destroyed while its code is executing, so a routine that
        // stops itself, or is stopped by one it started, is just marked.
        e.stopRequested = true;  // freed once its current run returns
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id == id) StopEntry(e);
    }
}

void World::StopRoutines(const Component* owner) {
    for (auto& e : routines_) {
        if (e.owner == owner) StopEntry(e);
    }
}

void World::StopRoutinesOf(const GameObject* object) {
    for (auto& e : routines_) {
        // The handle is tested before the owner is read: a stopped entry stays listed until
        // RunRoutines sweeps it, and its component may have been freed by then.
        if (e.handle && e.owner->gameObject == object) StopEntry(e);
    }
}

size_t World::RunningRoutines() const {
    size_t n = 0;
    for (const auto& e : routines_) n += e.handle ? 1 : 0;
    return n;
}

void World::RunRoutines() {
    // Routines started during this pass have had their first run in StartRoutine and lie beyond n,
    // so they are not resumed again in it. Stopped entries keep their place until the sweep at the
    // end, which keeps the indexes valid.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        if (!routines_[i].handle) continue;
        Routine::Handle h = routines_[i].handle;
        auto& p = h.promise();
        if (p.waitsFrame ? p.suspendedFrame == frameCount_ : gameTime + kTimeSlack < p.wakeGameTime) continue;
        p.waitsFrame = false;
        RoutineId id = routines_[i].id;
        running_.push_back(id);
        h.resume();
        running_.pop_back();
        // The entry is looked up again because the routine may have started others and so
        // reallocated the list.
        RoutineEntry& e = routines_[i];
        if (h.done() || e.stopRequested) {
            h.destroy();
            e.handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- delayed calls ----

void World::Invoke(Component* owner, const OperationInfo* op, float delay, float repeatRate) {
    if (!op) return;
    invokes_.push_back({owner, owner->gameObject->handle_, op, gameTime + delay, repeatRate, false});
}

void World::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& e : invokes_) {
        // Entries are marked and not erased, since this may be called from a delayed call while
        // RunInvokes walks the list. An empty name matches all calls of the owner.
        if (e.owner == owner && (name.empty() || e.op->name == name)) e.cancelled = true;
    }
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& e : invokes_) {
        if (e.owner == owner && !e.cancelled && (name.empty() || e.op->name == name)) return true;
    }
    return false;
}

void World::RunInvokes() {
    for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
        // The entry is copied because the call may add delayed calls and reallocate the list.
        InvokeEntry e = invokes_[i];
        if (e.cancelled || !IsAlive(e.ownerObject) || gameTime + kTimeSlack < e.due) continue;
        if (e.repeatRate > 0.0f) {
            // The next time counts from the due time, not from now, so lateness does not add up. A
            // call due at 1.0 with a rate of 0.5 that runs at 1.02 is next due at 1.5. After a
            // long frame it still runs once per frame until it has caught up.
            invokes_[i].due += e.repeatRate;
        } else {
            // Marked before the call, so the operation sees itself as no longer pending and can
            // schedule itself anew.
            invokes_[i].cancelled = true;
        }
        e.op->invoke(e.owner->Type()->self(e.owner), OperationArgs{});
    }
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.cancelled || !IsAlive(e.ownerObject); });
}

// ---- animators ----

void World::AddAnimator(Key, Animator* animator) {
    if (animator->animatorOrder_ != 0) return;
    animator->animatorOrder_ = nextAnimatorOrder_++;
    // Joins the walk in the order animators were made; one that cannot run yet joins when it can.
    if (Walkable(animator)) {
        animator->walked_ = true;
        animators_.push_back(animator);
    } else {
        animator->walked_ = false;
    }
}

void World::RemoveAnimator(Key, Animator* animator) {
    // From its object's destruction, outside every walk.
    if (animator->walked_ && animator->animatorOrder_ != 0) TakeOut(animators_, animator, &Component::animatorOrder_);
    animator->animatorOrder_ = 0;
}

// ---- clocks ----

float Time::DeltaTime() {
    const World& w = World::Current();
    return w.inPhysicsStep ? w.fixedDeltaTime : w.deltaTime;
}
float Time::FixedDeltaTime() {
    return World::Current().fixedDeltaTime;
}
float Time::TimeScale() {
    return World::Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which pauses the game, so scaled time does not run backwards.
    World::Current().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::TimeSinceLevelLoad() {
    const World& w = World::Current();
    return static_cast<float>(w.inPhysicsStep ? w.fixedTime - w.levelStartFixedTime
                                              : w.gameTime - w.levelStartGameTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(World::Current().realTime);
}
float Time::GameTime() {
    const World& w = World::Current();
    return static_cast<float>(w.inPhysicsStep ? w.fixedTime : w.gameTime);
}
uint64_t Time::FrameCount() {
    return World::Current().FrameCount();
}

}  // namespace host
