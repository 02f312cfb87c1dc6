/*
 * Moves colliders in and out of trigger zones and checks which enter, stay and exit events the
 * objects on both sides receive. Most tests build a ZoneScene, bring the mover into the zone,
 * change something, and compare a TriggerLog with a short story such as "ESX". In a story E is an
 * enter, S a run of stays however long, and X an exit; the log's counts and step numbers give the
 * detail behind it. Stays begin on the step after the enter, so a test that expects "ES" has to
 * run for at least two physics steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/FrameTime.h"
#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::CapsuleDirection;
using platform::Collider;
using platform::RigidBody;
using platform::SceneObject;
using platform::Vec3;

// Carries its object along +X each frame, by transform writes or by kinematic moves.
class Carrier : public platform::Behaviour {
  public:
    // Chooses MovePosition, which needs a RigidBody on the same object, over writing the transform
    // directly.
    bool useMoves = false;
    float speed = 3;
    void Update() override {
        // At 3 m/s and 60 frames a second this is 0.05 m a frame, small against the colliders, so
        // nothing skips over a zone.
        const Vec3 step{speed * platform::Time::DeltaTime(), 0, 0};
        if (useMoves) {
            auto* body = GetSceneObject().GetComponent<RigidBody>();
            // Position() includes moves still waiting for a physics step, so two Updates between
            // steps add up.
            body->MovePosition(body->Position() + step);
        } else {
            GetTransform().SetPosition(GetTransform().Position() + step);
        }
    }
};

// A zone (a 2 m trigger box at the origin) and a kinematic mover that starts 5 m to its left.
struct ZoneScene {
    // Must stay the first member: the initializers below use t.world and run in declaration order,
    // and the world must also outlive the references into it.
    TestWorld t;
    SceneObject& zone = Place(t.world, "Zone", {0, 0, 0});
    SceneObject& mover = Place(t.world, "Mover", {-5, 0, 0});
    TriggerLog& zoneLog = zone.AddComponent<TriggerLog>();
    TriggerLog& moverLog = mover.AddComponent<TriggerLog>();
    Collider* zoneCollider = &AddBox(zone, {2, 2, 2}, true);
    Collider* moverCollider = nullptr;

    // The callback adds the mover's collider and returns that same collider, since its address is
    // kept for tests that later disable or destroy it.
    explicit ZoneScene(const std::function<Collider&(SceneObject&)>& shape) {
        moverCollider = &shape(mover);
        mover.AddComponent<RigidBody>().SetKinematic(true);
    }
    // Puts the mover inside the zone and lets one physics step see it.
    void MoveInside() {
        mover.GetTransform().SetPosition({0, 0, 0});
        // Long enough for an enter step and a stay step after it, which is why tests expect "ES"
        // from here.
        t.StepSeconds(0.05);
    }
};

// A way of moving paired with a shape. The shape must be 1 m across along X, because one expected
// overlap time serves all the cases.
struct PassCase {
    const char* name;
    bool useMoves;
    std::function<Collider&(SceneObject&)> shape;
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PassingThrough : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassingThrough, GivesOneEnterThenStaysEachStepThenOneExit) {
    ZoneScene s(GetParam().shape);
    s.mover.AddComponent<Carrier>().useMoves = GetParam().useMoves;
    s.t.StepSeconds(4);  // 12 m at 3 m/s: through and well out

    EXPECT_EQ(s.zoneLog.Story("Mover"), "ESX");
    EXPECT_EQ(s.moverLog.Story("Zone"), "ESX") << "both objects are told";
    // These two stop the test before front() and back() are read from a log that might be empty.
    // With the story "ESX", the first event is the enter and the last is the exit.
    ASSERT_EQ(s.zoneLog.Count('E'), 1);
    ASSERT_EQ(s.zoneLog.Count('X'), 1);
    const std::uint64_t enterStep = s.zoneLog.events.front().step;
    const std::uint64_t exitStep = s.zoneLog.events.back().step;
    // For example, an enter at step 100 and an exit at step 150 leave steps 101 to 149, which is
    // 49 stays.
    EXPECT_EQ(static_cast<std::uint64_t>(s.zoneLog.Count('S')), exitStep - enterStep - 1)
        << "one stay for every step in between";
    // About 3 m of overlap (zone width plus the mover's) at 3 m/s and 50 steps a second.
    EXPECT_NEAR(static_cast<double>(exitStep - enterStep), 50.0 * 3 / 3, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, PassingThrough,
    ::testing::Values(
        PassCase{"BoxByTransform", false,
                 [](SceneObject& o) -> Collider& {
                     return AddBox(o, {1, 1, 1});
                 }},
        PassCase{"BoxByMoves", true,
                 [](SceneObject& o) -> Collider& {
                     return AddBox(o, {1, 1, 1});
                 }},
        PassCase{"SphereByMoves", true, [](SceneObject& o) -> Collider& { return AddSphere(o, 0.5f); }},
        PassCase{"CapsuleAcrossByMoves", true,
                 [](SceneObject& o) -> Collider& { return AddCapsule(o, 0.25f, 1, CapsuleDirection::X); }},
        PassCase{"TriggerSphereByTransform", false,
                 [](SceneObject& o) -> Collider& { return AddSphere(o, 0.5f, true); }}),
    [](const auto& param) { return std::string(param.param.name); });

// One way for an overlap to end without the mover travelling out, and the way to undo it where
// there is one.
struct LeaveCase {
    const char* name;
    std::function<void(ZoneScene&)> leave;
    std::function<void(ZoneScene&)> comeBack;  // null: cannot come back
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingWhileInside : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingWhileInside, SendsOneExitAtOnceAndNoMoreStays) {
    ZoneScene s([](SceneObject& o) -> Collider& { return AddBox(o, {1, 1, 1}); });
    s.MoveInside();
    ASSERT_EQ(s.zoneLog.Story(), "ES");

    GetParam().leave(s);
    // No step is run between the change and this check, except in the case that needs the end of a
    // frame to take effect.
    EXPECT_EQ(s.zoneLog.Story(), "ESX") << "the exit comes with the change, not a step later";
    s.t.StepSeconds(0.5);
    EXPECT_EQ(s.zoneLog.Story(), "ESX");
    // The pair itself must be forgotten, not merely silenced, or coming back could continue it
    // with stays instead of a fresh enter.
    EXPECT_EQ(platform::PhysicsWorld::Of(s.t.world).TriggerPairCount(), 0);

    // An empty std::function tests as false. The destroy cases leave it empty because the mover or
    // its collider no longer exists to be brought back.
    if (GetParam().comeBack) {
        GetParam().comeBack(s);
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.zoneLog.Story(), "ESXES") << "a fresh enter after the exit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWhileInside,
    ::testing::Values(LeaveCase{"DisableTheCollider",
                                [](ZoneScene& s) { s.moverCollider->SetEnabled(false); },
                                [](ZoneScene& s) { s.moverCollider->SetEnabled(true); }},
                      LeaveCase{"DeactivateTheObject", [](ZoneScene& s) { s.mover.SetActive(false); },
                                [](ZoneScene& s) { s.mover.SetActive(true); }},
                      LeaveCase{"DestroyTheCollider",
                                [](ZoneScene& s) { s.t.world.DestroyImmediate(*s.moverCollider); }, nullptr},
                      LeaveCase{"DestroyTheObjectAtTheEndOfTheFrame",
                                [](ZoneScene& s) {
                                    // This destroy only takes effect at the end of the frame, so
                                    // the frame is run here. A further stay joins the run already
                                    // in the story, which still reads "ESX".
                                    s.t.world.Destroy(&s.mover);
                                    s.t.Step();  // its physics step may add a stay; the exit ends it
                                },
                                nullptr},
                      LeaveCase{"MakeItSolid", [](ZoneScene& s) { s.zoneCollider->SetTrigger(false); },
                                [](ZoneScene& s) { s.zoneCollider->SetTrigger(true); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Trigger, DisablingTheZoneTellsTheOneInside) {
    ZoneScene s([](SceneObject& o) -> Collider& { return AddBox(o, {1, 1, 1}); });
    s.MoveInside();
    // Deactivating the zone ends the overlap for both sides, but only the mover is still active to
    // hear of it.
    s.zone.SetActive(false);
    EXPECT_EQ(s.moverLog.Story("Zone"), "ESX");
    EXPECT_EQ(s.zoneLog.Story(), "ES") << "an inactive object's behaviours hear nothing";
}

TEST(Trigger, StaysComeEveryStepForABodyAsleepInTheZone) {
    TestWorld t;
    AddGround(t.world);
    // The zone spans y from 0 to 1 and so touches the ground, which makes the check that it
    // ignores the ground a real one.
    SceneObject& zone = Place(t.world, "Zone", {0, 0.5f, 0});
    AddBox(zone, {3, 1, 3}, true);
    auto& log = zone.AddComponent<TriggerLog>();
    SceneObject& item = Place(t.world, "Item", {0, 0.25f, 0});
    AddBox(item, {0.5f, 0.5f, 0.5f});
    auto& body = item.AddComponent<RigidBody>();
    t.StepSeconds(3);
    // Without this the stay count would prove nothing about sleeping bodies.
    ASSERT_TRUE(body.IsSleeping());
    const int stays = log.Count('S', "Item");
    t.StepSeconds(1);
    // One second holds 50 physics steps, and each must bring a stay although the body no longer
    // moves.
    EXPECT_EQ(log.Count('S', "Item") - stays, 50);
    EXPECT_EQ(log.Story("Item"), "ES");
    EXPECT_EQ(log.Count('E', "Ground"), 0) << "a static zone ignores the static ground";
}

TEST(Trigger, AZoneBelowABodyTellsTheBodysObjectAndIgnoresItsOwnBody) {
    TestWorld t;
    SceneObject& player = Place(t.world, "Player", {-4, 0, 0});
    AddCapsule(player, 0.5f, 2, CapsuleDirection::Y);
    player.AddComponent<RigidBody>().SetKinematic(true);
    auto& playerLog = player.AddComponent<TriggerLog>();
    SceneObject& pickup = Place(t.world, "PickupZone", {-4, 0, 0}, &player.GetTransform());
    AddSphere(pickup, 1.5f, true);
    auto& pickupLog = pickup.AddComponent<TriggerLog>();
    SceneObject& item = Place(t.world, "Item", {0, 0, 0});
    AddBox(item, {0.5f, 0.5f, 0.5f});
    auto& itemLog = item.AddComponent<TriggerLog>();
    player.AddComponent<Carrier>().useMoves = true;

    // The zone meets the item when its centre reaches -(1.5 + 0.25) = -1.75, after 2.25 m or 0.75
    // s. The capsule would touch only at -0.75, after about 1.08 s, so at 1.0 s the events come
    // from the zone alone.
    t.StepSeconds(1.0);  // the zone reaches the item after about 0.8 s; the capsule has not yet
    EXPECT_EQ(pickupLog.Story("Item"), "ES");
    EXPECT_EQ(playerLog.Story("Item"), "ES") << "the body's object hears its child's zone";
    EXPECT_EQ(itemLog.Story("PickupZone"), "ES") << "the item is told which collider it met";
    EXPECT_EQ(pickupLog.Count('E', "Player"), 0) << "a zone does not meet its own body";
    // A collider belongs to the body found on a parent when its own object has none.
    EXPECT_EQ(pickup.GetComponent<platform::SphereCollider>()->AttachedRigidBody(),
              player.GetComponent<RigidBody>());
}

TEST(Trigger, ExitsComeBeforeEntersWithinAStep) {
    TestWorld t;
    SceneObject& zoneA = Place(t.world, "ZoneA", {0, 0, 0});
    AddBox(zoneA, {1, 1, 1}, true);
    SceneObject& zoneB = Place(t.world, "ZoneB", {10, 0, 0});
    AddBox(zoneB, {1, 1, 1}, true);
    SceneObject& mover = Place(t.world, "Mover", {0, 0, 0});
    AddSphere(mover, 0.2f);
    mover.AddComponent<RigidBody>().SetKinematic(true);
    auto& log = mover.AddComponent<TriggerLog>();
    t.StepSeconds(0.05);
    // The jump leaves one zone and enters the other between two steps, so the same step has to
    // report both changes.
    mover.GetTransform().SetPosition({10, 0, 0});
    t.StepSeconds(0.03);
    std::string order;
    for (const TriggerLog::Event& e : log.events) {
        // Stays are left out because their number depends on timing. An exit from ZoneA adds
        // "XZoneA " to the text.
        if (e.kind != 'S') order += std::string(1, e.kind) + e.other + " ";
    }
    EXPECT_EQ(order, "EZoneA XZoneA EZoneB ");
}

// Turns off whatever enters it: a callback that changes the world it is called from.
class Repeller : public platform::Behaviour {
  public:
    // The argument is the collider that came in, not the zone's own, so the mover is disabled
    // while its enter is still being delivered.
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST(Trigger, ACallbackMayDisableTheColliderItWasToldAbout) {
    ZoneScene s([](SceneObject& o) -> Collider& { return AddBox(o, {1, 1, 1}); });
    s.zone.AddComponent<Repeller>();
    s.MoveInside();
    s.t.StepSeconds(0.2);
    // The log may or may not be told of the enter, since the pair can end while listeners are
    // being called. Either is accepted as long as enters and exits balance.
    EXPECT_EQ(s.zoneLog.Count('E'), s.zoneLog.Count('X')) << "every enter delivered has its exit";
    EXPECT_LE(s.zoneLog.Count('E'), 1);
    EXPECT_EQ(s.zoneLog.Count('S'), 0);
    EXPECT_EQ(s.moverLog.Count('E'), s.moverLog.Count('X'));
}

// A solid wall and a second zone both overlap the first zone, but no object here has a RigidBody,
// so no pair may report anything.
TEST(Trigger, StaticCollidersNeverTriggerStaticZones) {
    TestWorld t;
    SceneObject& zone = Place(t.world, "Zone", {0, 0, 0});
    AddBox(zone, {4, 4, 4}, true);
    auto& log = zone.AddComponent<TriggerLog>();
    SceneObject& wall = Place(t.world, "Wall", {0, 0, 0});
    AddBox(wall, {1, 1, 1});
    SceneObject& otherZone = Place(t.world, "OtherZone", {0, 0, 0});
    AddSphere(otherZone, 1, true);
    t.StepSeconds(0.5);
    EXPECT_TRUE(log.events.empty());
}

// Who hears a zone follows the objects as they change: behaviours added or removed while the pair
// stays, and a zone moved onto a body or off it by re-parenting alone.
TEST(Trigger, ABehaviourAddedWhileInsideHearsTheNextStay) {
    ZoneScene s([](SceneObject& o) -> Collider& { return AddBox(o, {1, 1, 1}); });
    s.MoveInside();
    auto& late = s.zone.AddComponent<TriggerLog>();
    s.t.StepSeconds(0.05);
    EXPECT_EQ(late.Story("Mover"), "S") << "no enter for it, the stays from now on";
    // From here s.zoneLog refers to a destroyed component, so only late may be read.
    s.t.world.DestroyImmediate(s.zoneLog);
    const int stays = late.Count('S');
    s.t.StepSeconds(0.05);
    EXPECT_GT(late.Count('S'), stays) << "the one left still hears after the other went";
}

TEST(Trigger, AZoneReparentedOntoABodyTellsTheBodysObject) {
    TestWorld t;
    SceneObject& item = Place(t.world, "Item", {0, 0, 0});
    AddBox(item, {0.5f, 0.5f, 0.5f});
    item.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& player = Place(t.world, "Player", {5, 0, 0});
    AddCapsule(player, 0.5f, 2, CapsuleDirection::Y);
    auto& body = player.AddComponent<RigidBody>();
    body.SetKinematic(true);
    auto& playerLog = player.AddComponent<TriggerLog>();
    SceneObject& pickup = Place(t.world, "PickupZone", {0, 0, 0});
    auto& zone = AddSphere(pickup, 1.5f, true);
    t.StepSeconds(0.05);
    EXPECT_EQ(playerLog.Count('S', "Item"), 0) << "a zone of its own: the player hears nothing";

    // The zone must keep its world place when it gets a parent. If it moved to the player at x =
    // 5, its radius of 1.5 would no longer reach the item at the origin.
    pickup.GetTransform().SetParent(&player.GetTransform());
    t.StepSeconds(0.05);
    EXPECT_EQ(zone.AttachedRigidBody(), &body);
    EXPECT_GT(playerLog.Count('S', "Item"), 0) << "now the body's zone";

    pickup.GetTransform().SetParent(nullptr);
    t.StepSeconds(0.05);
    // The count is taken after a short run, so the change of parent has taken effect before the
    // player's silence is measured.
    const int stays = playerLog.Count('S', "Item");
    t.StepSeconds(0.05);
    EXPECT_EQ(zone.AttachedRigidBody(), nullptr);
    EXPECT_EQ(playerLog.Count('S', "Item"), stays) << "off the body again: the player hears no more";
}

// Box against box goes through the general convex test: just apart, just touching, deep inside (no
// distance between the cores at all) and a turned box whose corner reaches in.
TEST(Trigger, BoxAgainstBoxOverlapsExactlyAtTheFaces) {
    struct Case {
        const char* name;
        Vec3 position;
        float turnDegrees;  // about Y
        bool enters;
    };
    // About 0.707, against 0.5 for the unturned box.
    const float corner = 0.5f * std::sqrt(2.0f);  // a unit box turned 45 degrees reaches this far
    // Faces meet at 1 + 0.5 = 1.5 from the zone's centre, so -1.52 leaves a 0.02 gap and -1.48
    // overlaps by 0.02. Turned by 45 degrees the meeting distance is about 1.707, tested with the
    // same margin on both sides.
    const Case cases[] = {
        {"apart", {-1.52f, 0, 0}, 0, false},
        {"touching", {-1.48f, 0, 0}, 0, true},
        {"deep inside", {0.1f, 0.2f, 0}, 0, true},
        {"turned, apart", {-(1 + corner + 0.02f), 0, 0}, 45, false},
        {"turned, corner in", {-(1 + corner - 0.02f), 0, 0}, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps an enter from one case out of the next one's count.
        ZoneScene s([](SceneObject& o) -> Collider& { return AddBox(o, {1, 1, 1}); });
        s.mover.GetTransform().SetPosition(c.position);
        s.mover.GetTransform().SetEulerAngles({0, c.turnDegrees, 0});
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.zoneLog.Count('E', "Mover"), c.enters ? 1 : 0);
    }
}

}  // namespace
}  // namespace sw::test
