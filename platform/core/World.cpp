/*
 * Drives the frame, owns the scene objects and decides when their components get lifecycle hooks.
 * Step advances the clock, then runs phase hooks, behaviour lists and routines in a fixed order,
 * with deferred destroys near the end. Changes of activity, parent or enabled state lead to
 * Refresh, which compares the wanted state with the one last announced, updates the lists and
 * calls OnEnable or OnDisable. Hooks may create, move or destroy objects while a pass is running,
 * so passes use indices, null holes and Ref handles. Objects built dormant get no hooks until
 * Wake.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace sw::platform {
namespace {
// Null until a world is made. Each new world takes this place and remembers the one it took it
// from.
World* currentWorld = nullptr;
// The hooks that put a behaviour in the late list.
constexpr std::uint8_t LATE_HOOKS = Behaviour::HOOK_LATE_UPDATE | Behaviour::HOOK_DRAW_UPDATE;
}  // namespace

// The previous world is saved before the pointer is replaced. If B is made while A is current,
// destroying B while it is still current makes A current again.
World::World() : previousCurrent_(currentWorld) {
    currentWorld = this;
}

World::~World() {
    // Objects go first (their OnDisable/OnDestroy may still talk to services), then services,
    // newest first.
    while (!roots_.empty())
        DestroyObjectNow(*roots_.back());
    while (!objects_.empty())
        DestroyObjectNow(*objects_.back());  // templates and dormant trees
    while (!serviceOrder_.empty()) {
        // A service may still find itself while it goes, but none that went before it.
        OwnedService last = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        last.service.reset();
        services_[last.slot] = nullptr;
    }
    if (currentWorld == this) currentWorld = previousCurrent_;
}

World& World::Current() {
    SW_ASSERT(currentWorld, "no world is running");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

// ---------------------------------------------------------------------------------------------
// Frames

void World::Step(float unscaledSeconds) {
    FrameTime& t = time_;
    ++t.frameCount;
    // A negative time counts as zero, so neither clock runs backwards because of it.
    t.unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    const float counted = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
    // The cap applies before the time scale and only to scaled time. With a maximum of 0.1 and a
    // scale of 2, a frame of 0.5 s gives a deltaTime of 0.2, while unscaledTime still gains 0.5.
    // The cap also bounds how many fixed steps one slow frame can ask for.
    t.deltaTime = counted * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    fixedAccumulator_ += t.deltaTime;

    input_.BeginFrame();
    RunHooks(FramePhase::Input);
    // Starts run before the fixed steps and updates, so a behaviour started here can get its first
    // FixedUpdate and Update in this same frame.
    RunStarts();
    RunFixedSteps();
    RunList(LIST_UPDATE, &Behaviour::Update);
    RunHooks(FramePhase::Tweens);
    routines_.Resume(t, false);
    RunHooks(FramePhase::Constraints);
    RunLateUpdates();
    RunHooks(FramePhase::CameraRig);
    if (framesDrawn_) RunHooks(FramePhase::BeforeDraw);
    RunHooks(FramePhase::Render);
    routines_.Resume(t, true);
    // Destroys wait until the lists, the render hooks and both routine passes are done, so an
    // object passed to Destroy during those still takes part in the rest of them.
    RunDeferredDestroys();
    if constexpr (VALIDATION) {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            SW_VALIDATE(objects_[i] && objects_[i]->worldSlot_ == i,
                        "an object does not know its world slot");
        for (const SceneObject* root : roots_)
            SW_VALIDATE(root->worldSlot_ < objects_.size() && objects_[root->worldSlot_].get() == root,
                        "a root is not among the world's objects");
    }
    // Runs after the destroys and the checks, so these hooks find the objects destroyed this frame
    // already gone.
    RunHooks(FramePhase::SceneLoad);
}

void World::RunFixedSteps() {
    FrameTime& t = time_;
    const float frameDelta = t.deltaTime;
    // A small tolerance keeps float noise from dropping a step that is due.
    const double step = t.fixedDeltaTime;
    // Takes whole steps and keeps the rest for later frames: with a step of 0.02, an accumulated
    // 0.05 runs two steps and leaves 0.01. A step of zero or less runs nothing, since subtracting
    // it would never end the loop.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        t.inFixedStep = true;
        // Code called from a fixed step reads the fixed length as deltaTime. The frame's own value
        // is put back after each step, so the updates that follow see it again.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += step;
        RunList(LIST_FIXED_UPDATE, &Behaviour::FixedUpdate);
        RunHooks(FramePhase::PhysicsStep);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
}

// The returned id is what RemovePhaseHook takes. Each hook lives in its own allocation, so it
// stays in place when the list grows while that hook is running.
World::HookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = nextHookId_++;
    hooks_[static_cast<std::size_t>(phase)].hooks.push_back(
        std::make_unique<PhaseHook>(PhaseHook{id, std::move(hook)}));
    return id;
}

void World::RemovePhaseHook(HookId id) {
    for (HookList& list : hooks_) {
        const auto found = std::find_if(list.hooks.begin(), list.hooks.end(),
                                        [id](const std::unique_ptr<PhaseHook>& hook) { return hook->id == id; });
        if (found == list.hooks.end()) continue;
        if (list.running == 0) {
            list.hooks.erase(found);  // nothing runs it now (a phase that never runs keeps no leftovers)
        } else {
            (*found)->removed = true;  // it may be the hook running: it goes after the pass
            list.hasRemoved = true;
        }
    }
}

// The size is read each round, so a hook added to this phase during the pass still runs in it.
void World::RunHooks(FramePhase phase) {
    HookList& list = hooks_[static_cast<std::size_t>(phase)];
    ++list.running;
    for (std::size_t i = 0; i < list.hooks.size(); ++i) {
        PhaseHook& hook = *list.hooks[i];
        if (!hook.removed) hook.run();
    }
    // The counter covers a phase run from within itself: only the outermost pass erases, because
    // an inner one would shift the entries the outer one is still counting through.
    if (--list.running == 0 && list.hasRemoved) {
        std::erase_if(list.hooks, [](const std::unique_ptr<PhaseHook>& hook) { return hook->removed; });
        list.hasRemoved = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Behaviour lists

void World::AddToList(List list, Behaviour& behaviour) {
    // A slot of -1 means not listed. Adding twice is therefore harmless, which callers rely on
    // when a hook has already put the behaviour in.
    if (behaviour.listSlot_[list] >= 0) return;
    behaviour.listSlot_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(&behaviour);
    if (list == LIST_LATE_UPDATE) lateRunnersStale_ = true;
}

// Leaves a null in place of the entry instead of closing the gap, so a pass that is running keeps
// its indices. CompactList closes the gaps later.
void World::RemoveFromList(List list, Behaviour& behaviour) {
    const int slot = behaviour.listSlot_[list];
    if (slot < 0) return;
    SW_ASSERT(static_cast<std::size_t>(slot) < lists_[list].size() &&
                  lists_[list][static_cast<std::size_t>(slot)] == &behaviour,
              "a behaviour's list slot names another behaviour");
    lists_[list][static_cast<std::size_t>(slot)] = nullptr;
    behaviour.listSlot_[list] = -1;
    listHasHoles_[list] = true;
}

void World::RemoveFromAllLists(Behaviour& behaviour) {
    for (int list = 0; list < LIST_COUNT; ++list)
        RemoveFromList(static_cast<List>(list), behaviour);
}

// Moves the entries that remain to the front in their old order and gives each its new slot. From
// A, null, C it makes A, C, and C's slot goes from 2 to 1.
void World::CompactList(List list) {
    if (!listHasHoles_[list]) return;
    auto& entries = lists_[list];
    std::size_t kept = 0;
    for (Behaviour* behaviour : entries) {
        if (!behaviour) continue;
        behaviour->listSlot_[list] = static_cast<int>(kept);
        entries[kept++] = behaviour;
    }
    entries.resize(kept);
    listHasHoles_[list] = false;
    // The late view holds indices into this list, and closing gaps has just moved them.
    if (list == LIST_LATE_UPDATE) lateRunnersStale_ = true;
}

void World::ValidateList(List list) const {
    if constexpr (VALIDATION) {
        for (std::size_t i = 0; i < lists_[list].size(); ++i)
            SW_VALIDATE(!lists_[list][i] || lists_[list][i]->listSlot_[list] == static_cast<int>(i),
                        "a behaviour in a list does not know its slot there");
    }
}

void World::RunList(List list, void (Behaviour::*hook)()) {
    ValidateList(list);
    // Behaviours that join during the pass wait for the next one.
    const std::size_t count = lists_[list].size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry is looked up by index each round: a hook may have grown the list, which can
        // move its storage, or emptied a slot further on.
        if (Behaviour* behaviour = lists_[list][i]) (behaviour->*hook)();
    }
    CompactList(list);
}

void World::RunLateUpdates() {
    ValidateList(LIST_LATE_UPDATE);
    // One list for both hooks, so that a DrawUpdate keeps its place among the LateUpdates (it
    // may read what an earlier one moved) whether or not the frame is drawn.
    auto& entries = lists_[LIST_LATE_UPDATE];
    const bool drawn = framesDrawn_;
    if (!drawn) {
        // The view holds the indices of entries with a LateUpdate, so frames that are not drawn
        // skip those with only a DrawUpdate. For entries with late, draw-only and late hooks it is
        // 0, 2. Removals need no rebuild, as their slot reads null below; additions and compaction
        // do.
        if (lateRunnersStale_) {
            lateRunners_.clear();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i] && (entries[i]->hooks_ & Behaviour::HOOK_LATE_UPDATE))
                    lateRunners_.push_back(static_cast<std::uint32_t>(i));
            }
            lateRunnersStale_ = false;
        }
        // Behaviours that join during the pass are past the end of the view: they wait, as below.
        const std::size_t runners = lateRunners_.size();
        for (std::size_t k = 0; k < runners; ++k) {
            if (Behaviour* behaviour = entries[lateRunners_[k]]) behaviour->LateUpdate();
        }
        CompactList(LIST_LATE_UPDATE);
        return;
    }
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries[i];
        if (!behaviour) continue;
        // Copied before the call, because the behaviour may be gone after its LateUpdate. The slot
        // test below touches only the list, and a removed behaviour has left a null there.
        const std::uint8_t hooks = behaviour->hooks_;
        if (hooks & Behaviour::HOOK_LATE_UPDATE) behaviour->LateUpdate();
        // Read again: the LateUpdate may have taken the behaviour out of the list (or the world).
        if (drawn && (hooks & Behaviour::HOOK_DRAW_UPDATE) && entries[i] == behaviour)
            behaviour->DrawUpdate();
    }
    CompactList(LIST_LATE_UPDATE);
}

void World::RunStarts() {
    // Behaviours enabled during a Start get theirs in the same pass.
    auto& pending = lists_[LIST_START];
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Behaviour* behaviour = pending[i];
        if (!behaviour) continue;
        RemoveFromList(LIST_START, *behaviour);
        // Set before the call, so that a Start which disables and enables its own behaviour puts
        // it in the update lists through Refresh and not back among the starts.
        behaviour->started_ = true;
        const Ref<Behaviour> alive(behaviour);
        behaviour->Start();
        if (!alive) continue;
        // Start may have disabled the behaviour, and then it joins no list until Refresh enables
        // it again. If Start already caused it to be listed, AddToList ignores the second request.
        if (behaviour->enabledNotified_) {
            if (behaviour->hooks_ & Behaviour::HOOK_UPDATE) AddToList(LIST_UPDATE, *behaviour);
            if (behaviour->hooks_ & Behaviour::HOOK_FIXED_UPDATE) AddToList(LIST_FIXED_UPDATE, *behaviour);
            if (behaviour->hooks_ & LATE_HOOKS) AddToList(LIST_LATE_UPDATE, *behaviour);
        }
    }
    listHasHoles_[LIST_START] = true;
    CompactList(LIST_START);
}

// ---------------------------------------------------------------------------------------------
// Enable state

void World::Refresh(Component& component) {
    const SceneObject& owner = *component.owner_;
    // All of these must hold at once: the owner is awake and active up to its root, and the
    // component has had Awake, is enabled itself and is not being destroyed.
    const bool wanted = !owner.dormant_ && !component.destroying_ && owner.activeInHierarchy_ &&
                        component.awoken_ && component.IsEnabledSelf();
    // enabledNotified_ is the state last announced, so OnEnable and OnDisable alternate however
    // often this is called.
    if (wanted == component.enabledNotified_) return;
    // Recorded before the hook runs, so a nested call from within the hook compares against the
    // new state.
    component.enabledNotified_ = wanted;
    auto* behaviour = ComponentCast<Behaviour>(&component);
    if (wanted) {
        if (behaviour) {
            if (!behaviour->started_) {
                // A behaviour that has not started waits for RunStarts, which moves it on to its
                // update lists.
                AddToList(LIST_START, *behaviour);
            } else {
                if (behaviour->hooks_ & Behaviour::HOOK_UPDATE) AddToList(LIST_UPDATE, *behaviour);
                if (behaviour->hooks_ & Behaviour::HOOK_FIXED_UPDATE)
                    AddToList(LIST_FIXED_UPDATE, *behaviour);
                if (behaviour->hooks_ & LATE_HOOKS) AddToList(LIST_LATE_UPDATE, *behaviour);
            }
        }
        // The hook comes after the lists are settled, and nothing touches the component
        // afterwards, because the hook may destroy it.
        component.OnEnable();
    } else {
        if (behaviour) {
            RemoveFromAllLists(*behaviour);
            routines_.StopAll(*behaviour);
        }
        component.OnDisable();
    }
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    Refresh(behaviour);
}

// Gives each component its Awake once and then its Refresh, object by object in the order passed
// in. Objects that earlier hooks destroyed are skipped through their Ref, and activity is read
// again for each component because a hook may have switched the object off.
void World::AwakeAndRefresh(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& ref : objects) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        // By index and re-checked: a hook may add or destroy components of this very object.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            const Ref<Component> alive(component);
            const bool live = object->activeInHierarchy_ && !object->dormant_;
            if (live && !component->awoken_ && !component->destroying_) {
                component->awoken_ = true;
                component->Awake();
                if (!alive || !ref) break;
            }
            if (alive) Refresh(*component);
            if (!ref) break;
        }
    }
}

// Lists a parent before its children. Wake needs that order to pass activity down, and
// DestroyObjectNow walks it backwards to free children first.
void World::CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    for (Transform* child : root.transform_->children_)
        CollectTree(child->GetSceneObject(), out);
}

void World::OnActiveChanged(SceneObject& object) {
    // A dormant object gets no hooks and its flag is worked out by Wake, which reads activeSelf_
    // then.
    if (object.dormant_) return;
    // First every flag of the tree, so that hooks see the whole new state; then the hooks.
    std::vector<Ref<SceneObject>> changed;
    std::function<void(SceneObject&)> update = [&](SceneObject& o) {
        const Transform* parent = o.transform_->parent_;
        const bool active = o.activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
        // An object whose result did not change ends the walk there, as its children depend on
        // that result. Switching off a root does not go below a child that was already off.
        if (active == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = active;
        changed.emplace_back(o);
        for (Transform* child : o.transform_->children_)
            update(child->GetSceneObject());
    };
    update(object);
    AwakeAndRefresh(changed);
}

// Keeps roots_ in step with the new links, then works out activity again, since the new parent may
// be inactive where the old one was not. Templates stop after the version count, as they are not
// kept in roots_.
void World::OnParentChanged(SceneObject& object, Transform* oldParent) {
    ++hierarchyVersion_;
    if (object.template_) return;
    const bool wasRoot = oldParent == nullptr;
    const bool isRoot = object.transform_->parent_ == nullptr;
    if (wasRoot && !isRoot) EraseRoot(object);
    if (!wasRoot && isRoot) roots_.push_back(&object);
    OnActiveChanged(object);
}

// ---------------------------------------------------------------------------------------------
// Objects

void World::EraseRoot(SceneObject& object) {
    // Searched from the newest end: the roots that come and go (pooled copies, flying goods) are
    // the recent ones, while the scene's own roots stay at the front.
    const auto found = std::find(roots_.rbegin(), roots_.rend(), &object);
    // A reverse iterator's base is one place past its element, so it is advanced first: for C in
    // A, B, C the base of the next one points at C. An object that is not listed, such as a
    // template, changes nothing.
    if (found != roots_.rend()) roots_.erase(std::next(found).base());
}

// Builds the object with its transform as first component and links it directly, without
// SetParent, so no hook runs. The object stays dormant and inactive; callers decide when that
// ends. A child of a template becomes part of the template.
SceneObject& World::NewObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    ref.worldSlot_ = objects_.size();
    ++objectsCreated_;
    objects_.push_back(std::move(object));
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->owner_ = &ref;
    ref.transform_ = transform.get();
    ref.components_.push_back(std::move(transform));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ++hierarchyVersion_;
        ref.template_ = parent->GetSceneObject().template_;
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    SceneObject& object = NewObject(std::move(name), parent);
    // A child takes over its parent's dormancy, so one added to a template or to a tree still
    // being built waits like the rest. Otherwise the object becomes active at once if its parent
    // is.
    object.dormant_ = parent ? parent->GetSceneObject().dormant_ : false;
    if (!object.dormant_) OnActiveChanged(object);
    return object;
}

SceneObject& World::CreateDormantObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent);
}

void World::Wake(SceneObject& root) {
    Wake(std::vector<SceneObject*>{&root});
}

// Works in three passes: clear every dormant flag, set every active flag, then run the hooks.
// Trees passed together are therefore all in their new state before the first Awake. An object
// under an inactive parent is woken but gets its Awake only once it becomes active.
void World::Wake(const std::vector<SceneObject*>& roots) {
    std::vector<Ref<SceneObject>> tree;
    for (SceneObject* root : roots) {
        if (root->template_) {
            LogError("'{}' is a template and cannot be woken", root->name_);
            continue;
        }
        CollectTree(*root, tree);
    }
    for (const Ref<SceneObject>& ref : tree)
        ref->dormant_ = false;
    // Flags of every tree first, top down, so that Awake sees all of them active; then Awake and
    // OnEnable in tree order.
    std::vector<Ref<SceneObject>> active;
    for (const Ref<SceneObject>& ref : tree) {
        SceneObject& o = *ref;
        const Transform* parent = o.transform_->parent_;
        // The parent's flag is already up to date here, because the tree lists parents before
        // children.
        o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
        if (o.activeInHierarchy_) active.push_back(ref);
    }
    AwakeAndRefresh(active);
}

void World::MakeTemplate(SceneObject& root) {
    if (root.transform_->parent_) {
        LogError("only a root object can become a template ('{}' has a parent)", root.name_);
        return;
    }
    std::vector<Ref<SceneObject>> tree;
    CollectTree(root, tree);
    for (const Ref<SceneObject>& ref : tree) {
        ref->template_ = true;
        ref->dormant_ = true;
    }
    // The world still owns the template through objects_, but it leaves roots_, so FindRoot, the
    // application events and the clearing of a scene no longer reach it.
    EraseRoot(root);
}

void World::AttachComponent(SceneObject& owner, std::unique_ptr<Component> component, std::uint8_t hooks) {
    Component& ref = *component;
    ref.owner_ = &owner;
    ref.hooks_ = hooks;
    owner.components_.push_back(std::move(component));
    ++componentsVersion_;
    // On a dormant or inactive owner the component is only stored. AwakeAndRefresh gives it Awake
    // when the object becomes active.
    if (owner.dormant_ || !owner.activeInHierarchy_) return;
    const Ref<Component> alive(ref);
    ref.awoken_ = true;
    ref.Awake();
    // Awake may have destroyed the component, so it is refreshed only if its Ref still holds.
    if (alive) Refresh(ref);
}

// Only queues the object; the work happens in RunDeferredDestroys. A component's destroying_ is
// left alone here, because DestroyComponentNow takes that flag to mean the work has begun and
// would return at once.
void World::Destroy(Object& object) {
    if (SceneObject* sceneObject = object.AsSceneObject()) {
        if (sceneObject->destroying_) return;
        sceneObject->destroying_ = true;  // marks the request; the hooks run at the end of the frame
    } else if (Component* component = object.AsComponent()) {
        if (component->IsA<Transform>()) {
            LogError("a transform cannot be destroyed on its own; destroy its object ('{}')",
                     component->GetSceneObject().GetName());
            return;
        }
    }
    pendingDestroys_.emplace_back(&object);
}

void World::RunDeferredDestroys() {
    // Destroys requested by OnDestroy hooks run in the same pass.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // The queue holds Refs, so an entry whose object has gone in the meantime, for instance
        // with its parent, yields null and is skipped.
        if (Object* object = pendingDestroys_[i].Get()) DestroyImmediate(*object);
    }
    pendingDestroys_.clear();
}

void World::DestroyImmediate(Object& object) {
    if (SceneObject* sceneObject = object.AsSceneObject()) {
        DestroyObjectNow(*sceneObject);
    } else if (Component* component = object.AsComponent()) {
        if (component->IsA<Transform>()) {
            LogError("a transform cannot be destroyed on its own; destroy its object ('{}')",
                     component->GetSceneObject().GetName());
            return;
        }
        DestroyComponentNow(*component);
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    const Ref<Component> alive(component);
    // With destroying_ set the wanted state is off, so this calls OnDisable if the component was
    // enabled. OnDestroy follows only for a component that had its Awake.
    Refresh(component);
    if (alive && component.awoken_) component.OnDestroy();
    if (!alive) return;
    if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
        // Refresh returns early for a component that was not enabled, so the lists and routines
        // are cleared here in either case before the memory goes.
        RemoveFromAllLists(*behaviour);
        routines_.StopAll(*behaviour);
    }
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
    ++componentsVersion_;
}

// Destroys a whole tree in stages: mark everything, send OnDisable throughout, send OnDestroy
// throughout, unlink the root, then free. A hook can thus still reach the other objects of the
// tree unless a hook has already destroyed them.
void World::DestroyObjectNow(SceneObject& object) {
    std::vector<Ref<SceneObject>> tree;
    CollectTree(object, tree);
    // Everything in the tree leaves the frame first: OnDisable for what was enabled...
    for (const Ref<SceneObject>& ref : tree) {
        ref->destroying_ = true;
        // The mark also makes DestroyComponentNow return at once for these components, so a hook
        // cannot erase one from the list being walked.
        for (auto& component : ref->components_)
            component->destroying_ = true;
    }
    for (const Ref<SceneObject>& ref : tree) {
        if (!ref) continue;
        for (std::size_t i = 0; i < ref->components_.size(); ++i)
            Refresh(*ref->components_[i]);
    }
    // ...then OnDestroy for what was awake.
    for (const Ref<SceneObject>& ref : tree) {
        if (!ref) continue;
        for (std::size_t i = 0; i < ref->components_.size(); ++i) {
            Component& component = *ref->components_[i];
            if (component.awoken_) {
                component.awoken_ = false;  // once only, even if a hook destroys it again
                component.OnDestroy();
            }
            if (!ref) break;
        }
    }
    if (!tree.front()) return;  // a hook already took the whole tree away
    // Unhook the tree's root from its parent, then free children before parents.
    Transform& transform = *object.transform_;
    if (Transform* parent = transform.parent_) {
        std::erase(parent->children_, &transform);
    } else {
        EraseRoot(object);
    }
    transform.parent_ = nullptr;
    ++hierarchyVersion_;
    ++componentsVersion_;
    // Backwards through a list of parents before children, so that each child is freed while its
    // parent still exists.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* doomed = it->Get();
        if (!doomed) continue;
        for (auto& component : doomed->components_) {
            if (auto* behaviour = ComponentCast<Behaviour>(component.get())) {
                RemoveFromAllLists(*behaviour);
                routines_.StopAll(*behaviour);
            }
        }
        const std::size_t slot = doomed->worldSlot_;
        SW_ASSERT(slot < objects_.size() && objects_[slot].get() == doomed,
                  "an object's world slot names another object");
        // Fills the gap with the last object, so removal does not shift the rest. Removing B from
        // A, B, C, D moves D to slot 1 and then drops the end. The slot is written before the
        // drop, which also works when the doomed object is itself the last. The order of objects_
        // is not kept.
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->worldSlot_ = slot;
        objects_.pop_back();
    }
}

void World::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    // The mark goes on the present root and keeps its whole tree, not just the object passed in.
    // An object moved under another root later follows that root's mark.
    root.GetSceneObject().persistent_ = true;
}

void World::DestroySceneObjects() {
    // The roots are collected before any is destroyed, since each destroy changes roots_ and its
    // hooks may remove others on the list.
    std::vector<Ref<SceneObject>> doomed;
    for (SceneObject* root : roots_) {
        if (!root->persistent_) doomed.emplace_back(root);
    }
    for (const Ref<SceneObject>& ref : doomed) {
        if (ref) DestroyObjectNow(*ref);
    }
    // Dormant trees of a scene that never woke (a failed load) go too.
    std::vector<Ref<SceneObject>> leftovers;
    for (const auto& object : objects_) {
        if (!object->template_ && object->dormant_ && !object->transform_->parent_)
            leftovers.emplace_back(object.get());
    }
    for (const Ref<SceneObject>& ref : leftovers) {
        if (ref) DestroyObjectNow(*ref);
    }
}

void World::SetSceneIndexOfTree(SceneObject& root, int sceneIndex) {
    std::vector<Ref<SceneObject>> tree;
    CollectTree(root, tree);
    for (const Ref<SceneObject>& ref : tree)
        ref->sceneIndex_ = sceneIndex;
}

// Compares names in list order, so the first of several equal names wins. Inactive roots are found
// too; templates are not, and no match gives null.
SceneObject* World::FindRoot(std::string_view name) const {
    for (SceneObject* root : roots_) {
        if (root->name_ == name) return root;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Application events

void World::SendApplicationPause(bool paused) {
    // Receivers are gathered before the first call because a hook may change the roots or the
    // trees. Each is checked again when its turn comes, so one destroyed or made inactive by an
    // earlier receiver is passed over. A behaviour that is disabled itself but has had Awake still
    // gets the call if its object is active.
    std::vector<Ref<Behaviour>> receivers;
    for (SceneObject* root : roots_) {
        for (Behaviour* b : root->GetComponentsInChildren<Behaviour>()) {
            if (b->awoken_) receivers.emplace_back(b);
        }
    }
    for (const Ref<Behaviour>& ref : receivers) {
        if (Behaviour* b = ref.Get(); b && b->GetSceneObject().IsActiveInHierarchy())
            b->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    // Gathered first and checked again before each call, as for the pause event.
    std::vector<Ref<Behaviour>> receivers;
    for (SceneObject* root : roots_) {
        for (Behaviour* b : root->GetComponentsInChildren<Behaviour>()) {
            if (b->awoken_) receivers.emplace_back(b);
        }
    }
    for (const Ref<Behaviour>& ref : receivers) {
        if (Behaviour* b = ref.Get(); b && b->GetSceneObject().IsActiveInHierarchy()) b->OnApplicationQuit();
    }
}

}  // namespace sw::platform
