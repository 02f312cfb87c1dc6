/*
 * Registers one integer with the auto saves and checks that the tool's Save and Load carry it to
 * the store and back.
 */
#include <gtest/gtest.h>

#include "game/flow/TestAutoSave.h"
#include "platform/core/Log.h"
#include "platform/save/SaveService.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

TEST(TestAutoSave, SavesAndLoadsEveryRegisteredObjectAndSaysSo) {
    test::TestWorld t;
    int coins = 12;
    const auto registration = platform::SaveService::AutoSaves(t.world).Register(
        "Probe/coins", [&] { return nlohmann::json(coins); },
        [&](const nlohmann::json& v) { coins = v.get<int>(); });
    TestAutoSave& tool = t.world.CreateObject("Tools").AddComponent<TestAutoSave>();
    const platform::LogCapture logs;

    tool.Save();
    EXPECT_EQ(t.saves.LoadInt("Probe/coins", 0), 12);

    // Changed after saving, so that 12 can only return through the load callback.
    coins = 0;
    tool.Load();
    EXPECT_EQ(coins, 12);
    // One line for Save and one for Load.
    EXPECT_EQ(logs.Count(platform::LogLevel::Info), 2);
}

}  // namespace
}  // namespace sw::game
