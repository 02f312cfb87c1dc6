/*
 * Loads a level list asset from the fixtures kept for these tests and checks indexing: an index
 * inside the list gives the template at that position, and one outside it gives null.
 */
#include <gtest/gtest.h>

#include "lib/util/LevelListData.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetDatabase.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// Goes up from the common fixtures folder and down into the one beside these tests.
std::filesystem::path OwnFixtures() {
    return test::FixturesDir().parent_path() / "lib" / "util" / "fixtures";
}

TEST(LevelListData, EntryIIsTheIthTemplateOfTheAsset) {
    test::TestWorld t(OwnFixtures());
    auto list = t.assets.Load<LevelListData>("levels/level_list.json");
    ASSERT_TRUE(list) << list.ErrorMessage();
    const LevelListData& levels = *list.Value();
    ASSERT_EQ(levels.Count(), 2u);
    ASSERT_NE(levels[0], nullptr);
    EXPECT_EQ(levels[0]->GetName(), "Meadow");
    EXPECT_TRUE(levels[0]->IsTemplate());
    ASSERT_NE(levels[1], nullptr);
    EXPECT_EQ(levels[1]->GetName(), "Harbour");
}

TEST(LevelListData, AnIndexOutsideTheListNamesNoLevel) {
    test::TestWorld t(OwnFixtures());
    const LevelListData& levels = *t.assets.Load<LevelListData>("levels/level_list.json").Value();
    // With 2 entries, 2 is the first index past the end; -1 covers the negative side.
    for (const int outside : {2, -1, 100}) {
        EXPECT_EQ(levels[outside], nullptr) << outside;
    }
}

}  // namespace
}  // namespace sw::lib
