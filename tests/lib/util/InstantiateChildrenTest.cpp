/*
 * Checks the component that keeps a wanted number of children under its object by copying a
 * template or removing the surplus. Spawner loads a scene with a given number of children, and the
 * tests then call SetCount and compare the child names in order. Additions show at once, but in a
 * running world removals wait for the end of the frame, so Step has to run before the final count
 * is checked. A tree that is still dormant follows its own rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/util/InstantiateChildren.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetDatabase.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// A spawner of crates (each a crate with a lid under it) that already holds `existing` children
// of its own.
InstantiateChildren& Spawner(test::TestWorld& t, int existing) {
    // Builds the inside of the JSON array, with a comma before each entry but the first: for 2 it
    // holds Own0 and Own1, and for 0 it stays empty, which leaves a valid empty array.
    std::string children;
    for (int i = 0; i < existing; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Own)" + std::to_string(i) + R"("})";
    // A fatal ASSERT needs a function returning void, so a failed load is only recorded here.
    EXPECT_TRUE(t.LoadScene(R"({"objects": [{"name": "Grid", "components": [
        {"type": "InstantiateChildren", "template": "asset:templates/crate.json"}],
        "children": [)" + children +
                            "]}]}"));
    return *t.world.FindRoot("Grid")->GetComponent<InstantiateChildren>();
}

std::vector<std::string> ChildNames(const platform::Transform& parent) {
    std::vector<std::string> names;
    for (const platform::Transform* child : parent.Children())
        names.push_back(child->GetSceneObject().GetName());
    return names;
}

TEST(InstantiateChildren, SetCountAddsTheMissingCopiesAfterTheChildrenThere) {
    test::TestWorld t;
    InstantiateChildren& spawner = Spawner(t, 1);
    // One child is there and three are wanted, so two copies are made, and they come after the
    // existing child.
    spawner.SetCount(3);
    const platform::Transform& grid = spawner.GetTransform();
    EXPECT_EQ(spawner.count, 3);
    EXPECT_EQ(ChildNames(grid), (std::vector<std::string>{"Own0", "Crate", "Crate"}));
    const platform::SceneObject& copy = grid.GetChild(2)->GetSceneObject();
    // The template's own state must not carry over to the copy, which has to be an ordinary active
    // object.
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1) << "a copy brings its own lid";
}

TEST(InstantiateChildren, WhileRunningTheSurplusGoesAtTheEndOfTheFrameFromTheLast) {
    struct Case {
        int existing;
        int count;
        std::vector<std::string> left;
    };
    // Removal starts at the end of the list, so the earliest children are the ones left. A
    // negative count acts like 0.
    const std::vector<Case> cases = {
        {3, 0, {}},
        {3, 1, {"Own0"}},
        {2, 2, {"Own0", "Own1"}},
        {2, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.existing) + " to " + std::to_string(c.count));
        test::TestWorld t;
        InstantiateChildren& spawner = Spawner(t, c.existing);
        t.Step();
        spawner.SetCount(c.count);
        EXPECT_EQ(spawner.GetTransform().ChildCount(), c.existing) << "not before the frame ends";
        t.Step();
        EXPECT_EQ(ChildNames(spawner.GetTransform()), c.left);
    }
}

TEST(InstantiateChildren, TwoRebuildsInOneFrameEndWithTheLastCount) {
    test::TestWorld t;
    InstantiateChildren& spawner = Spawner(t, 3);
    t.Step();
    spawner.SetCount(0);
    // The three old children are still attached at this point. Counting them would make 3 against
    // a wanted 2 and add nothing, so SetCount goes by the kept ones: 0 kept, 2 added.
    spawner.SetCount(2);  // the three going away no longer count
    EXPECT_EQ(spawner.KeptChildren().size(), 2u);
    t.Step();
    EXPECT_EQ(ChildNames(spawner.GetTransform()), (std::vector<std::string>{"Crate", "Crate"}));

    spawner.SetCount(1);
    // Of the two crates one is already on its way out, so one is kept and the wanted count is met.
    spawner.SetCount(1);  // the second one must not take a further child away
    t.Step();
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 1);
}

TEST(InstantiateChildren, WithoutATemplateNothingChanges) {
    test::TestWorld t;
    InstantiateChildren& spawner = Spawner(t, 2);
    // Without a template neither growing nor shrinking happens, not even the removal of surplus
    // children. The count itself still takes the last value asked for.
    spawner.template_.Reset();
    spawner.SetCount(5);
    spawner.SetCount(0);
    t.Step();
    EXPECT_EQ(spawner.count, 0);
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 2);
}

TEST(InstantiateChildren, ATreeBeingBuiltGrowsButKeepsItsSurplus) {
    test::TestWorld t;
    // Builds the tree by hand instead of through Spawner, since a loaded scene would already be
    // awake.
    platform::SceneObject& grid = t.world.CreateDormantObject("Grid");
    InstantiateChildren& spawner = grid.AddComponent<InstantiateChildren>();
    spawner.template_ = t.assets.LoadTemplate("templates/crate.json").Value();
    t.world.CreateDormantObject("Own0", &grid.GetTransform());

    // Own0 plus two copies make three, added at once. The copies have to be dormant like the tree
    // they join.
    spawner.SetCount(3);
    ASSERT_EQ(grid.GetTransform().ChildCount(), 3);
    EXPECT_TRUE(grid.GetTransform().GetChild(2)->GetSceneObject().IsDormant()) << "woken with its tree";
    // Asks for fewer than are there: in a dormant tree the two surplus children stay, even after a
    // frame has run.
    spawner.SetCount(1);
    t.Step();
    EXPECT_EQ(grid.GetTransform().ChildCount(), 3);
    t.world.DestroyImmediate(grid);
}

}  // namespace
}  // namespace sw::lib
