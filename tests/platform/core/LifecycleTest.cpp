/*
 * Pins down which hooks a behaviour gets and in what order, from its creation through activation,
 * frames and destruction. A recording behaviour appends each hook to a list shared with the test,
 * which compares the whole list after every action, so a missing, extra or misplaced call fails.
 * Tests clear the list when they want to see only what the next action causes. Other tests cover
 * references to dead objects, searches by type and the application events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

using Calls = std::vector<std::string>;

// Writes "<object>.<hook>" for every hook it gets.
class Recorder : public Behaviour {
  public:
    explicit Recorder(Calls& calls) : calls_(calls) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // Reads the object's name at the time of the call, so the object must still be reachable even
    // in OnDestroy.
    void Note(const char* hook) { calls_.push_back(GetSceneObject().GetName() + "." + hook); }
    Calls& calls_;
};

// Creates another recorded object from its Update, once.
class Spawner : public Behaviour {
  public:
    explicit Spawner(Calls& calls) : calls_(calls) {}
    void Update() override {
        // Without this, every frame would add one more child, and the second step of the test
        // would list new Awake and OnEnable calls too.
        if (spawned_) return;
        spawned_ = true;
        GetWorld().CreateObject("child").AddComponent<Recorder>(calls_);
    }

  private:
    Calls& calls_;
    bool spawned_ = false;
};

// With a fixed step of 1000 s, the hundredths of a second the tests step by never add up to one.
class Lifecycle : public testing::Test {
  protected:
    // Fixed steps only where a test asks for them, so that the others read simply.
    Lifecycle() { world.GetTime().fixedDeltaTime = 1000; }
    Calls calls;  // outlives the world, whose teardown still reports
    World world;
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    // Undoes the fixture's setting, because this test wants FixedUpdate to appear in the list.
    world.GetTime().fixedDeltaTime = 0.02f;
    world.CreateObject("a").AddComponent<Recorder>(calls);
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();
    world.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(calls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Step(0.01f);  // half a fixed step: none
    // Start is not called a second time.
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    world.CreateObject("spawner").AddComponent<Spawner>(calls);
    world.Step(0.01f);
    // The child wakes inside the spawner's Update, yet gets neither Start, Update nor LateUpdate
    // in the frame that made it.
    EXPECT_EQ(calls, (Calls{"child.Awake", "child.OnEnable"}));
    calls.clear();
    world.Step(0.01f);
    EXPECT_EQ(calls, (Calls{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    // On an active object AddComponent would call Awake and OnEnable at once. A dormant one leaves
    // time to disable the behaviour before it wakes.
    SceneObject& object = world.CreateDormantObject("a");
    auto& recorder = object.AddComponent<Recorder>(calls);
    recorder.SetEnabled(false);
    world.Wake(object);
    EXPECT_EQ(calls, (Calls{"a.Awake"}));
    world.Step(0.01f);
    // Steps pass a disabled behaviour by: it has woken, but Start stays owed until it is enabled.
    EXPECT_EQ(calls, (Calls{"a.Awake"}));
    recorder.SetEnabled(true);
    world.Step(0.01f);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationPropagatesThroughTheHierarchy) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    SceneObject& grandchild = world.CreateObject("grandchild", &child.GetTransform());
    grandchild.AddComponent<Recorder>(calls);
    calls.clear();

    // Changes only the parent's own flag. The grandchild keeps its flag but counts as inactive,
    // because every ancestor must be active as well.
    parent.SetActive(false);
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    EXPECT_TRUE(grandchild.IsActiveSelf());
    EXPECT_EQ(calls, (Calls{"grandchild.OnDisable"}));

    // The grandchild is already inactive through the parent, so this brings no second OnDisable.
    // The count of 1 below covers this call and the next one.
    child.SetActive(false);
    parent.SetActive(true);  // the child's own flag still holds it back
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    EXPECT_EQ(calls.size(), 1u);

    child.SetActive(true);
    EXPECT_TRUE(grandchild.IsActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"grandchild.OnDisable", "grandchild.OnEnable"}));
}

TEST_F(Lifecycle, AwakeWaitsForTheObjectToBecomeActive) {
    SceneObject& object = world.CreateObject("a");
    object.SetActive(false);
    // Compare with an active object, where this call would already have run Awake.
    object.AddComponent<Recorder>(calls);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = world.CreateObject("a");
    object.AddComponent<Recorder>(calls);
    calls.clear();
    // The object's own flag is untouched; its new place under an inactive parent is enough to
    // disable it.
    object.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(object.IsActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"a.OnDisable"}));
    // The object has left the list of roots, so only "hidden" remains there.
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = world.CreateObject("parent");
    parent.AddComponent<Recorder>(calls);
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(calls);
    // The objects are gone by the time of the last checks, so they are watched through Refs; the
    // plain references must not be used after the second step.
    const Ref<SceneObject> parentRef(parent);
    const Ref<SceneObject> childRef(child);
    world.Step(0.01f);
    calls.clear();

    // Only asks for the destruction. The next step still runs Update and LateUpdate for both
    // objects before they leave.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef.IsAlive()) << "alive until the end of the frame";
    world.Step(0.01f);
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    // A dead reference still counts as assigned, so IsAssigned does not tell whether the object
    // can be used; IsAlive does.
    EXPECT_TRUE(parentRef.IsAssigned());
    // The frame ran normally, then the tree left: OnDisable for all, then OnDestroy for all.
    EXPECT_EQ(calls, (Calls{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                            "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(Lifecycle, DeadRefStaysDeadAfterItsSlotIsReused) {
    SceneObject& first = world.CreateObject("first");
    const Ref<SceneObject> stale(first);
    world.DestroyImmediate(first);
    SceneObject& second = world.CreateObject("second");
    // The second object may take over the place of the first, and the old reference must not come
    // alive by pointing at it.
    EXPECT_FALSE(stale.IsAlive());
    EXPECT_EQ(Ref<SceneObject>(second).Get(), &second);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    SceneObject& object = world.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>(calls);
    const Ref<Recorder> ref(recorder);
    world.Step(0.01f);
    calls.clear();
    world.DestroyImmediate(recorder);
    EXPECT_FALSE(ref.IsAlive());
    // The component is gone from its object at once, not only at the end of the frame.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    world.Step(0.01f);
    // Still just OnDisable and OnDestroy: the step added nothing.
    EXPECT_EQ(calls.size(), 2u) << "no more updates";
}

TEST_F(Lifecycle, TransformCannotBeDestroyedAlone) {
    SceneObject& object = world.CreateObject("a");
    // The request is refused without effect, so an object is never left without its transform.
    world.DestroyImmediate(object.GetTransform());
    EXPECT_EQ(&object.GetTransform().GetSceneObject(), &object);
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveAndDisabled) {
    // Three recorders exist and two are ruled out for different reasons: one sits on an inactive
    // object, the other is itself disabled on an active object. Both were made before the wanted
    // one, so taking the first found would fail.
    SceneObject& off = world.CreateObject("off");
    off.AddComponent<Recorder>(calls);
    off.SetActive(false);
    SceneObject& disabled = world.CreateObject("disabled");
    disabled.AddComponent<Recorder>(calls).SetEnabled(false);
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& on = world.CreateObject("on", &parent.GetTransform());
    auto& wanted = on.AddComponent<Recorder>(calls);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &wanted);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), &wanted);
    // The upward search begins at the object itself, so it gives its own transform and not the
    // parent's.
    EXPECT_EQ(on.GetComponentInParent<Transform>(), &on.GetTransform());
}

TEST_F(Lifecycle, ApplicationEventsReachActiveBehaviours) {
    struct Listener : Behaviour {
        int pauses = 0, resumes = 0, quits = 0;
        // One hook serves both events: true means paused, false means resumed.
        void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
        void OnApplicationQuit() override { quits++; }
    };
    auto& active = world.CreateObject("a").AddComponent<Listener>();
    SceneObject& hidden = world.CreateObject("b");
    auto& inactive = hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    // One pause, one resume and one quit make 3.
    EXPECT_EQ(active.pauses + active.resumes + active.quits, 3);
    EXPECT_EQ(inactive.pauses + inactive.resumes + inactive.quits, 0);
}

}  // namespace
}  // namespace sw::platform
