// The level-complete panel: what it counts, when it shows, and that its count survives a restart.

#include <gtest/gtest.h>

#include "game/flow/LevelCompletePanel.h"
#include "game/player/PlayerRes.h"
#include "tests/game/ItemLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using test_level::ItemLevel;
using test_level::Json;
using tween::GameEvent;
using tween::TweenExt;

// Used both as the scene object's guid and inside PANEL_KEY, so the tests look for the save entry
// of exactly the panel that WithPanel builds.
constexpr const char* PANEL_GUID = "0b1c2d3e-4f50-4a61-8b72-93a4b5c6d7e8";
const std::string PANEL_KEY = std::string("LevelCompletePanel/") + PANEL_GUID;

Json Line(const char* name) {
    return {{"name", name}, {"components", Json::array({{{"type", "UIRect"}}, {{"type", "UIText"}}})}};
}

// The Panel child starts inactive and the group at alpha 0, so a test that sees either one change
// knows the panel did it. The label paths are written from the root, so they must follow any
// renaming of the objects below.
ItemLevel WithPanel() {
    ItemLevel level;
    // A non-zero starting balance lets the tests tell coins earned from coins held.
    level.wallet = {{"Coin", 4}};
    level.extra.push_back(
        {{"name", "Done"},
         {"guid", PANEL_GUID},
         {"components", Json::array({{{"type", "UIRect"}},
                                     {{"type", "UIGroup"}, {"alpha", 0}},
                                     {{"type", "LevelCompletePanel"},
                                      {"levelNumber", 2},
                                      {"group", "Done"},
                                      {"panel", "Done/Panel"},
                                      {"titleLabel", "Done/Panel/Title"},
                                      {"coinsLabel", "Done/Panel/Coins"},
                                      {"timeLabel", "Done/Panel/Time"}}})},
         {"children",
          Json::array({{{"name", "Panel"},
                        {"active", false},
                        {"components", Json::array({{{"type", "UIRect"}}})},
                        {"children", Json::array({Line("Title"), Line("Coins"), Line("Time")})}}})}});
    return level;
}

// The helpers look the object up by name on each call, so they stay usable after a second Load has
// replaced the scene.
struct Panel : test_level::ItemWorld {
    [[nodiscard]] LevelCompletePanel& It() const { return *Root("Done").GetComponent<LevelCompletePanel>(); }
    [[nodiscard]] std::string Text(const char* line) const {
        return Root("Done")
            .GetTransform()
            .Find("Panel")
            ->Find(line)
            ->GetSceneObject()
            .GetComponent<platform::UIText>()
            ->text;
    }
    // Reads the child's own active flag, not the group's alpha, so it can be true while the
    // fade-in has yet to run.
    [[nodiscard]] bool Shown() const {
        return Root("Done").GetTransform().Find("Panel")->GetSceneObject().IsActiveSelf();
    }
};

TEST(LevelCompleteTime, ReadsAsMinutesAndSeconds) {
    // Part seconds are dropped, not rounded (59.9 gives 0:59), seconds are padded to two digits
    // (65 gives 1:05), minutes have no leading zero, and negative time counts as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {59.9, "0:59"}, {65, "1:05"}, {720, "12:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LevelCompletePanel::FormatTime(seconds), text) << seconds;
}

// Earned is 10 + 3 = 13, while the wallet ends at 4 + 10 - 6 + 3 = 11, so a panel that showed the
// balance would fail here.
TEST_F(Panel, CountsTheCoinsThatCameInAndShowsThemWhenTheDoorIsPaid) {
    Load(WithPanel());
    EXPECT_FALSE(Shown());
    PlayerRes::Add(ResourceType::Coin, 10);
    PlayerRes::Minus(ResourceType::Coin, 6);  // paying does not take from what was earned
    PlayerRes::Add(ResourceType::Coin, 3);
    t.StepSeconds(2);

    // No frame is stepped before the checks below, so the panel must fill its labels and activate
    // within the dispatch itself.
    TweenExt::Dispatch(*PlayerRes::instance, GameEvent::LevelComplete);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text("Title"), "Level 2 complete!");
    EXPECT_EQ(Text("Coins"), "Coins earned: 13") << "the 4 the level started with were not earned";
    EXPECT_EQ(Text("Time"), "Time: 0:02");
    t.StepSeconds(LevelCompletePanel::SHOW_SECONDS + 0.1);
    EXPECT_FLOAT_EQ(Root("Done").GetComponent<platform::UIGroup>()->alpha, 1);
}

TEST_F(Panel, ARestartedLevelGoesOnCountingAndACompletedOneStartsAfresh) {
    const ItemLevel level = WithPanel();
    Load(level);
    PlayerRes::Add(ResourceType::Coin, 5);
    // The pause is what writes the count to the saves; without it the second Load would have
    // nothing to restore.
    t.world.SendApplicationPause(true);
    ASSERT_TRUE(t.saves.HasKey(PANEL_KEY));

    Load(level);
    EXPECT_EQ(It().coinsEarned, 5);
    EXPECT_GT(It().playSeconds, 0);
    // Added on top of the restored 5, so the label must read 7.
    PlayerRes::Add(ResourceType::Coin, 2);
    TweenExt::Dispatch(*PlayerRes::instance, GameEvent::LevelComplete);
    EXPECT_EQ(Text("Coins"), "Coins earned: 7");
    EXPECT_FALSE(t.saves.HasKey(PANEL_KEY));
    // Completion has already removed the key, and this second pause checks that saving does not
    // write it again.
    t.world.SendApplicationPause(true);
    EXPECT_FALSE(t.saves.HasKey(PANEL_KEY)) << "a save during the exit flight does not bring it back";
}

}  // namespace
}  // namespace sw::game
