#pragma once
// The World runs the game: it owns every scene object, drives the lifecycle hooks, steps frames in
// a fixed order, runs routines, holds the frame time, the input and the services.
//
// One frame (Step):
//   input; Start of newly enabled behaviours; fixed steps as the accumulated scaled time asks (each:
//   FixedUpdate, then the PhysicsStep hooks: the physics step and its trigger callbacks); Update;
//   the Tweens hooks; routines; the Constraints hooks (after the tweens, which often drive
//   constraint weights, and before LateUpdate, which reads the constrained poses); LateUpdate (and
//   DrawUpdate in its turn); the CameraRig, BeforeDraw and Render hooks; routines waiting for the
//   end of the frame; deferred destroys; the SceneLoad hooks (a requested load).
//
// Drawn frames: work whose only effect is the picture (Behaviour::DrawUpdate, the BeforeDraw
// hooks) runs only while FramesDrawn is on. It is on unless the world's owner says that nobody
// sees the frames (a headless run without a screenshot), which then plays the same game faster.
//
// Services (physics, tweening, scenes, ...) are owned by the world and plug into the frame through
// phase hooks. The world of the running game is World::Current(); tests make their own.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/Input.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeNumber.h"

namespace sw::platform {

enum class FramePhase : std::uint8_t {
    Input,
    PhysicsStep,
    Tweens,
    Constraints,
    CameraRig,
    // Only on drawn frames: what places things on the screen after the camera has moved.
    BeforeDraw,
    Render,
    SceneLoad,
    Count
};

// Base of the world's services; a service is found by its type.
class Service {
  public:
    virtual ~Service() = default;
};

// The index of a service type's entry in every world's table.
using ServiceSlot = TypeNumber<Service>;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run (the newest one alive). Asserts that there is one.
    [[nodiscard]] static World& Current();
    [[nodiscard]] static World* TryCurrent();

    // ---- Frames
    // Runs one frame that took `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);
    [[nodiscard]] FrameTime& GetTime() { return time_; }
    [[nodiscard]] const FrameTime& GetTime() const { return time_; }
    [[nodiscard]] InputState& GetInput() { return input_; }

    // Whether anyone sees this world's frames (on by default). Off, DrawUpdate and the BeforeDraw
    // hooks are skipped; turn it off only where the picture is never looked at, not even once at
    // the end (a screenshot shows the state those skipped passes would have built).
    void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }
    [[nodiscard]] bool FramesDrawn() const { return framesDrawn_; }

    using HookId = std::uint32_t;
    // Hooks run in the order they were added; one added while its phase runs runs in that pass.
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Safe from inside any hook, the removed one's own included.
    void RemovePhaseHook(HookId id);

    // ---- Objects
    // A new active root object (or child of `parent`), awake at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new object that runs no hooks until Wake; loaders and copies build trees this way.
    SceneObject& CreateDormantObject(std::string name, Transform* parent = nullptr);
    // Brings a dormant tree to life: Awake and OnEnable for everything active in it.
    void Wake(SceneObject& root);
    // Wakes several trees as one: every object is active before the first Awake runs.
    void Wake(const std::vector<SceneObject*>& roots);
    // Turns a dormant tree into a template: an original that never runs and survives scene loads.
    void MakeTemplate(SceneObject& root);

    // Destroys at the end of the frame (a scene object with its children, or one component).
    void Destroy(Object& object);
    void Destroy(SceneObject* object) {
        if (object) Destroy(static_cast<Object&>(*object));
    }
    // Destroys now: for tools, tests and scene unloading. The caller must not touch it afterwards.
    void DestroyImmediate(Object& object);

    // Keeps the object's whole tree alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // Destroys every object that belongs to a scene (everything but persistent objects and
    // templates), at once.
    void DestroySceneObjects();
    void SetSceneIndexOfTree(SceneObject& root, int sceneIndex);

    // Live, non-template root objects in creation order.
    [[nodiscard]] const std::vector<SceneObject*>& Roots() const { return roots_; }
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    // Scene objects made by every world of the process so far (copies and loads included): what
    // reuse saves. A count of the process, so that a benchmark can read it after a run's world is
    // gone.
    [[nodiscard]] static std::uint64_t ObjectsCreated() { return objectsCreated_; }

    // Counters that move whenever an object changes parent, and whenever a component is added to or
    // removed from any object: caches of what lies above a transform or sits on an object (the
    // physics keeps both) stay valid while their counter stands.
    [[nodiscard]] std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    [[nodiscard]] std::uint64_t ComponentsVersion() const { return componentsVersion_; }

    // The first component of type T on an active object (and enabled, for behaviours), searching
    // the live roots in order, depth first.
    template <typename T>
    [[nodiscard]] T* FindObjectOfType() const {
        for (SceneObject* root : roots_) {
            if (T* found = FindInTree<T>(*root)) return found;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (SceneObject* root : roots_) {
            for (T* candidate : root->GetComponentsInChildren<T>()) {
                if (IsSearchable(*candidate)) found.push_back(candidate);
            }
        }
        return found;
    }
    // A live root object by name.
    [[nodiscard]] SceneObject* FindRoot(std::string_view name) const;

    // ---- Application events (sent to every awake behaviour on an active object)
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // ---- Routines
    [[nodiscard]] RoutineScheduler& GetRoutines() { return routines_; }

    // ---- Services
    template <typename S>
    [[nodiscard]] S* FindService() const {
        const std::size_t slot = ServiceSlot::Of<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
    }
    // Adds (or replaces) the service of type S; services are destroyed after every object,
    // newest first.
    template <typename S>
    S& AddService(std::unique_ptr<S> service) {
        S& ref = *service;
        RemoveService<S>();
        const std::size_t slot = ServiceSlot::Of<S>();
        if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
        services_[slot] = service.get();
        serviceOrder_.push_back({std::move(service), slot});
        return ref;
    }
    template <typename S>
    void RemoveService() {
        const std::size_t slot = ServiceSlot::Of<S>();
        if (slot >= services_.size() || !services_[slot]) return;
        Service* old = services_[slot];
        services_[slot] = nullptr;
        std::erase_if(serviceOrder_, [old](const OwnedService& s) { return s.service.get() == old; });
    }

  private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;

    enum List : std::uint8_t { LIST_START, LIST_UPDATE, LIST_FIXED_UPDATE, LIST_LATE_UPDATE, LIST_COUNT };

    SceneObject& NewObject(std::string name, Transform* parent);
    void EraseRoot(SceneObject& object);
    void AttachComponent(SceneObject& owner, std::unique_ptr<Component> component, std::uint8_t hooks);
    void OnActiveChanged(SceneObject& object);
    void OnParentChanged(SceneObject& object, Transform* oldParent);
    void OnEnabledChanged(Behaviour& behaviour);
    // Makes the component's enable state match what its flags and object say, calling hooks.
    void Refresh(Component& component);
    void AwakeAndRefresh(const std::vector<Ref<SceneObject>>& objects);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void AddToList(List list, Behaviour& behaviour);
    void RemoveFromList(List list, Behaviour& behaviour);
    void RemoveFromAllLists(Behaviour& behaviour);
    void RunList(List list, void (Behaviour::*hook)());
    void RunLateUpdates();
    void ValidateList(List list) const;
    void CompactList(List list);
    void RunStarts();
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void RunDeferredDestroys();
    static void CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out);

    template <typename T>
    static bool IsSearchable(const T& component) {
        const SceneObject& owner = component.GetSceneObject();
        if (!owner.IsActiveInHierarchy() || owner.IsTemplate()) return false;
        if constexpr (std::is_base_of_v<Component, T>) return component.IsEnabledSelf();
        return true;
    }
    template <typename T>
    static T* FindInTree(const SceneObject& object) {
        if (!object.IsActiveInHierarchy()) return nullptr;
        for (const auto& component : object.Components()) {
            T* match = SceneObject::As<T>(component.get());
            if (match && match->IsEnabledSelf()) return match;
        }
        for (Transform* child : object.GetTransform().Children()) {
            if (T* found = FindInTree<T>(child->GetSceneObject())) return found;
        }
        return nullptr;
    }

    World* previousCurrent_ = nullptr;
    FrameTime time_;
    double fixedAccumulator_ = 0;
    InputState input_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // owns every object, templates included
    std::vector<SceneObject*> roots_;                    // live root objects, in order
    static inline std::uint64_t objectsCreated_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t componentsVersion_ = 0;
    std::vector<Behaviour*> lists_[LIST_COUNT];          // nulls are holes, compacted after a pass
    bool listHasHoles_[LIST_COUNT] = {};
    // Where the late list's behaviours with a LateUpdate sit in it, for frames nobody sees (its
    // DrawUpdate-only entries would only be stepped over). Stale once an entry joins or the list
    // is compacted; a behaviour leaving only empties its entry, so the places stay right.
    std::vector<std::uint32_t> lateRunners_;
    bool lateRunnersStale_ = true;
    std::vector<Ref<Object>> pendingDestroys_;

    bool framesDrawn_ = true;

    // Each hook on the heap, so that it stays put while a hook adds hooks to the list it runs in
    // (no copy of the function per call); a removed one is only marked, and goes once no pass of
    // its phase is running.
    struct PhaseHook {
        HookId id;
        std::function<void()> run;
        bool removed = false;
    };
    struct HookList {
        std::vector<std::unique_ptr<PhaseHook>> hooks;
        int running = 0;  // passes under way (a hook may step the phase again)
        bool hasRemoved = false;
    };
    HookList hooks_[static_cast<std::size_t>(FramePhase::Count)];
    HookId nextHookId_ = 1;

    std::vector<Service*> services_;  // by ServiceSlot; null where the world has none of that type
    struct OwnedService {
        std::unique_ptr<Service> service;
        std::size_t slot;
    };
    std::vector<OwnedService> serviceOrder_;  // oldest first
};

}  // namespace sw::platform
