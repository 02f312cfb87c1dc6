/*
 * Checks how GetGUID turns the identifier a scene file gives an object into text, and what it does
 * for an object that has none. Scenes are loaded from inline JSON, and captured logs show how
 * often a missing identifier is reported.
 */
#include <gtest/gtest.h>

#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

TEST(GameUtilGetGUID, FormatsTheObjectsOwnIdentifierInLowercase) {
    test::TestWorld t;
    // The first identifier is written in capitals so that the lowercase result shows it was
    // formatted anew and not passed through.
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
        {"name": "Market", "guid": "0F8E3C2A-1B4D-4E5F-9A6B-7C8D9E0F1A2B",
         "children": [{"name": "Zone"}, {"name": "Pile", "guid": "00000000-0000-0000-0000-0000000000ff"}]}
    ]})"));
    const platform::SceneObject& market = *t.world.FindRoot("Market");
    const auto& children = market.GetTransform().Children();

    EXPECT_EQ(GameUtil::GetGUID(market.GetTransform()), "0f8e3c2a-1b4d-4e5f-9a6b-7c8d9e0f1a2b");
    EXPECT_EQ(GameUtil::GetGUID(*children[1]), "00000000-0000-0000-0000-0000000000ff");
    // A child does not borrow its parent's identifier: keys would collide.
    const platform::LogCapture logs;
    EXPECT_EQ(GameUtil::GetGUID(*children[0]), "");
}

TEST(GameUtilGetGUID, AnObjectWithoutIdentifierIsReportedOncePerObject) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(
        R"({"objects": [{"name": "Level", "children": [{"name": "Wallet"}]}, {"name": "Door"}]})"));
    const platform::Transform& wallet = *t.world.FindRoot("Level")->GetTransform().Children()[0];
    const platform::Transform& door = t.world.FindRoot("Door")->GetTransform();
    // Must start before the first call, because the error for an object comes only with the first
    // request for it.
    const platform::LogCapture logs;

    EXPECT_EQ(GameUtil::GetGUID(wallet), "");
    EXPECT_EQ(GameUtil::GetGUID(wallet), "");
    EXPECT_EQ(GameUtil::GetGUID(door), "");

    // Three requests but two errors: the second one for the wallet stays silent, while the door is
    // still reported for itself.
    ASSERT_EQ(logs.Count(platform::LogLevel::Error), 2);
    // The message gives the path from the root, which tells apart objects of the same name.
    EXPECT_TRUE(logs.Contains("'Level/Wallet'"));
    EXPECT_TRUE(logs.Contains("'Door'"));
}

}  // namespace
}  // namespace sw::lib
