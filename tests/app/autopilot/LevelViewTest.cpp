// What the autopilot sees keeps up with the game although it remembers what it found: a joystick
// switched on, items shown, hidden, dropped or taken up, are seen on the next look whether or not
// the level's tree changed in between; within one look the lists stand.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/RegisterTypes.h"
#include "app/autopilot/AutopilotView.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/player/JoystickInput.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "platform/core/SceneObject.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

// Checks that LevelView's remembered findings never go stale. Each test changes the running level
// through the objects themselves, then asks a view again: Refresh answers whether there is a
// joystick to steer with, while Plants and LooseItems give the current lists. Where a change
// leaves the world's version counters alone, the test asserts that too, so the view cannot have
// been alerted by them. A live Look turns this round and holds the lists still until it is
// destroyed.
struct Viewing : testing::Test {
    void SetUp() override {
        RegisterAllTypes();
        ASSERT_TRUE(t.LoadBuildIndex(2));
        t.StepSeconds(2);  // the entry flight
    }
    // Searches inactive objects as well and keeps the first joystick found, whichever root it sits
    // under.
    [[nodiscard]] game::JoystickInput& Joystick() const {
        game::JoystickInput* input = nullptr;
        for (platform::SceneObject* root : t.world.Roots()) {
            if (!input) input = root->GetComponentInChildren<game::JoystickInput>(true);
        }
        EXPECT_NE(input, nullptr);
        return *input;
    }
    // An item lying beside the field's plants, as a cut plant leaves it.
    [[nodiscard]] game::ResourceObject& DropItem(const LevelView& view) {
        // The view must have been refreshed and must see at least one plant, since the item is
        // hung under the first plant's parent.
        EXPECT_FALSE(view.Plants().empty());
        platform::Transform* place = view.Plants().front()->GetTransform().Parent();
        platform::SceneObject& object = t.world.CreateObject("Dropped", place);
        auto& item = object.AddComponent<game::ResourceObject>();
        game::ResourceObjectRigidBody::MakePhysicsPickable(item);
        return item;
    }
    // Compares addresses, so another loose item of the same kind does not count as this one.
    static bool Sees(const LevelView& view, const game::ResourceObject& item) {
        const auto& loose = view.LooseItems();
        return std::find(loose.begin(), loose.end(), &item) != loose.end();
    }

    // Declared before the world, so the manual clock is in place while the world is built and is
    // still there when it is torn down.
    game::test::ManualClockScope clock{1'000'000};
    test::TestWorld t{test::FixturesDir() / "autopilot"};
};

TEST_F(Viewing, AJoystickSwitchedOnLaterIsFoundWithoutAChangeToTheTree) {
    game::JoystickInput& input = Joystick();
    LevelView view;

    input.SetEnabled(false);
    EXPECT_FALSE(view.Refresh(t.world));
    // Taken after the failed Refresh and compared once the joystick is back on: equal counters
    // mean that a view searching again only when they move would keep answering false.
    const auto hierarchy = t.world.HierarchyVersion();
    const auto components = t.world.ComponentsVersion();
    input.SetEnabled(true);
    ASSERT_EQ(t.world.HierarchyVersion(), hierarchy);
    ASSERT_EQ(t.world.ComponentsVersion(), components);
    EXPECT_TRUE(view.Refresh(t.world)) << "the joystick seen switched off is asked again";

    // A fresh view, because the first one has already found the joystick; this one meets it hidden
    // and has to recover from that.
    LevelView hidden;
    input.GetSceneObject().SetActive(false);
    EXPECT_FALSE(hidden.Refresh(t.world)) << "a joystick on a hidden object steers nothing";
    input.GetSceneObject().SetActive(true);
    EXPECT_TRUE(hidden.Refresh(t.world));
}

TEST_F(Viewing, ItemsAreSeenAsTheyAreShownHiddenDroppedAndTakenUp) {
    LevelView view;
    ASSERT_TRUE(view.Refresh(t.world));
    game::ResourceObject& item = DropItem(view);
    EXPECT_TRUE(Sees(view, item)) << "dropped";

    // Hiding and showing an object changes neither the tree nor any object's components.
    const auto hierarchy = t.world.HierarchyVersion();
    item.GetSceneObject().SetActive(false);
    ASSERT_EQ(t.world.HierarchyVersion(), hierarchy);
    EXPECT_FALSE(Sees(view, item)) << "hidden";
    item.GetSceneObject().SetActive(true);
    EXPECT_TRUE(Sees(view, item)) << "shown again";

    game::ResourceObjectRigidBody::RemovePhysicsComponents(item);
    t.Step();  // its physics goes at the end of the frame
    EXPECT_FALSE(Sees(view, item)) << "taken up: no longer a loose item";

    // Counted after the first item was taken up. That object still exists but is no longer listed,
    // so the second drop must add exactly one.
    const std::size_t before = view.LooseItems().size();
    game::ResourceObject& other = DropItem(view);
    EXPECT_TRUE(Sees(view, other)) << "a second drop";
    EXPECT_EQ(view.LooseItems().size(), before + 1);
    // No Step follows: the object is gone at once, and a list remembered from the line above would
    // still hold a pointer to it.
    t.world.DestroyImmediate(other.GetSceneObject());
    EXPECT_EQ(view.LooseItems().size(), before) << "a destroyed item is not handed out";
}

TEST_F(Viewing, WithinALookTheListsStandAndAfterItTheyAreTakenAgain) {
    LevelView view;
    ASSERT_TRUE(view.Refresh(t.world));
    game::SugarCaneField* field = nullptr;
    for (platform::SceneObject* root : t.world.Roots()) {
        if (!field) field = root->GetComponentInChildren<game::SugarCaneField>();
    }
    ASSERT_NE(field, nullptr);
    const std::size_t plants = view.Plants().size();
    ASSERT_GT(plants, 0u);
    {
        // The look lasts until the closing brace. Reading the plants before the field is hidden
        // makes sure the picture dates from the full level.
        const LevelView::Look look(view);
        ASSERT_EQ(view.Plants().size(), plants);
        field->GetSceneObject().SetActive(false);
        EXPECT_EQ(view.Plants().size(), plants) << "one look, one picture of the level";
    }
    // Asks only for fewer plants, not none, so plants standing outside this field would not break
    // the test.
    EXPECT_LT(view.Plants().size(), plants) << "without the hidden field's plants, once the look is over";
    field->GetSceneObject().SetActive(true);
    // The field is shown before this second look begins; it has to take its own picture, not reuse
    // the shorter list read just before.
    const LevelView::Look look(view);
    EXPECT_EQ(view.Plants().size(), plants);
}

}  // namespace
}  // namespace sw::app
