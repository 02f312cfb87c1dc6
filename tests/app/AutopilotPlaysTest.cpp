// The autopilot on a small level of every kind of building: it must reach the door through the
// player's input alone.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/Autopilot.h"
#include "app/RegisterTypes.h"
#include "game/economy/LevelDoor.h"
#include "game/player/PlayerRes.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

// Steps the world frame by frame with the autopilot at the controls and prints a line whenever the
// description of its task changes, so the output reads as a log of its decisions with the time,
// position, wallet and stack at each change. The run ends at a completed door, or after 60 * 900 =
// 54,000 frames.
TEST(AutopilotPlays, DebugRun) {
    RegisterAllTypes();
    game::test::ManualClockScope clock(1'000'000);
    test::TestWorld t(test::FixturesDir() / "autopilot");
    ASSERT_TRUE(t.LoadBuildIndex(1));
    Autopilot pilot(t.world, t.input, 7);
    std::string last;
    for (int frame = 0; frame < 60 * 900; ++frame) {
        // Comes before the step, so that what the autopilot decides is in place for the frame
        // about to run.
        pilot.BeforeFrame();
        t.Step();
        const std::string now = pilot.CurrentTask() ? Describe(*pilot.CurrentTask()) : "-";
        if (now != last) {
            const auto p = pilot.View().CharacterPosition();
            std::printf("%7.2f %-24s at (%.1f, %.1f) coins %d sugar %d lol %d stack %d/%d\n",
                        t.world.GetTime().unscaledTime, now.c_str(), p.x, p.z,
                        game::PlayerRes::GetRes(game::ResourceType::Coin),
                        game::PlayerRes::GetRes(game::ResourceType::RawSugar),
                        game::PlayerRes::GetRes(game::ResourceType::Lolipop01), pilot.View().StackCount(),
                        pilot.View().StackCapacity());
            last = now;
        }
        // Looked up afresh each frame; the null check covers frames in which no door is found.
        auto* door = t.world.FindObjectOfType<game::LevelDoor>();
        if (door && door->isLevelCompleted()) break;
    }
}

}  // namespace
}  // namespace sw::app
