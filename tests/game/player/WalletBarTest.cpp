// The wallet's bar: a chip per tracked kind, counts that run to a new value, rows that keep clear
// of the screen's top-right corner.

#include <gtest/gtest.h>

#include <string>

#include "game/player/PlayerRes.h"
#include "game/player/PlayerResGUI.h"
#include "game/player/WalletChip.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"
#include "platform/ui/UIText.h"
#include "tests/game/ItemLevel.h"

namespace sw::game {
namespace {

using test_level::ItemLevel;
using test_level::Json;

// Builds the JSON of one chip: an object named after its kind, with a child "Count" that holds the
// label. The label's path begins with "Bar/", so the chip only finds its label under a root object
// of that name.
Json Chip(const std::string& kind) {
    return {{"name", kind},
            {"components",
             Json::array(
                 {{{"type", "UIRect"}, {"sizeDelta", {56, 72}}},
                  {{"type", "WalletChip"}, {"resType", kind}, {"countLabel", "Bar/" + kind + "/Count"}}})},
            {"children",
             Json::array({{{"name", "Count"},
                           {"components", Json::array({{{"type", "UIRect"}, {"anchoredPosition", {64, 0}}},
                                                       {{"type", "UIText"}, {"fontSize", 64}}})}}})}};
}

// A bar with chips for coins, sugar and donuts; the wallet tracks `wallet`.
ItemLevel WithBar(Json wallet) {
    // The chips are listed for all three kinds whatever the wallet holds, so a test can leave a
    // kind out and check that its chip is hidden. The top-left anchor and pivot make the bar grow
    // to the right and downwards.
    ItemLevel level;
    level.wallet = std::move(wallet);
    level.extra.push_back(
        {{"name", "Bar"},
         {"components", Json::array({{{"type", "UIRect"},
                                      {"anchorMin", {0, 1}},
                                      {"anchorMax", {0, 1}},
                                      {"pivot", {0, 1}},
                                      {"anchoredPosition", {16, -16}}},
                                     {{"type", "PlayerResGUI"},
                                      {"chips", {"Bar/Coin", "Bar/RawSugar", "Bar/Donut01"}},
                                      {"rightMargin", 230},
                                      {"padding", 14},
                                      {"gap", 26}}})},
         {"children", Json::array({Chip("Coin"), Chip("RawSugar"), Chip("Donut01")})}});
    return level;
}

struct WalletBar : test_level::ItemWorld {
    // Find() returns a pointer that is followed unchecked, so the kind must be one of the three
    // that WithBar() builds.
    [[nodiscard]] platform::SceneObject& ChipObject(const std::string& kind) const {
        return Root("Bar").GetTransform().Find(kind)->GetSceneObject();
    }
    // Reads the text the player sees, whereas WalletChip::ShownCount() gives the number behind it.
    [[nodiscard]] std::string Count(const std::string& kind) const {
        return ChipObject(kind)
            .GetTransform()
            .Find("Count")
            ->GetSceneObject()
            .GetComponent<platform::UIText>()
            ->text;
    }
};

TEST_F(WalletBar, ShowsAChipPerTrackedKindWithTheLoadedCountFromTheFirstFrame) {
    Load(WithBar({{"Coin", 7}, {"RawSugar", 0}}));
    EXPECT_TRUE(ChipObject("Coin").IsActiveSelf());
    // A count of zero does not hide a chip. What matters is whether the wallet lists the kind,
    // which donuts here are not.
    EXPECT_TRUE(ChipObject("RawSugar").IsActiveSelf());
    EXPECT_FALSE(ChipObject("Donut01").IsActiveSelf()) << "a level without donuts shows no donut count";
    EXPECT_EQ(Count("Coin"), "7") << "the loaded count is written at once, not run up to";
    EXPECT_EQ(Count("RawSugar"), "0");
}

TEST_F(WalletBar, ANewCountRunsUpAndDownToItsValue) {
    Load(WithBar({{"Coin", 0}}));
    auto& chip = *ChipObject("Coin").GetComponent<WalletChip>();

    PlayerRes::Add(ResourceType::Coin, 100);
    // No frame has run since the Add, so the label still shows the old count although the wallet
    // already holds 100.
    EXPECT_EQ(Count("Coin"), "0") << "the run starts from the number shown";
    std::vector<int> seen;
    for (int frame = 0; frame < 60; ++frame) {
        t.Step();
        // One sample is taken after each frame, so the first entry belongs to frame 1 and not to
        // the starting value.
        seen.push_back(chip.ShownCount());
    }
    EXPECT_EQ(Count("Coin"), "100");
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "counting up never goes back";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > 0 && v < 100; }))
        << "it passes through the numbers between";
    // Turns the index of the first 100 into a number of frames: found at index 0, it took 1 frame.
    const auto framesToEnd = std::find(seen.begin(), seen.end(), 100) - seen.begin() + 1;
    // COUNT_SECONDS becomes frames at 60 per second, with one frame of slack for rounding.
    EXPECT_LE(framesToEnd, static_cast<int>(WalletChip::COUNT_SECONDS * 60) + 1);

    // The target is 100 - 40 = 60. After 3 frames the number must lie strictly between the two,
    // and 30 frames later it must have arrived.
    PlayerRes::Minus(ResourceType::Coin, 40);
    t.Step(3);
    EXPECT_GT(chip.ShownCount(), 60) << "counting down takes its time too";
    EXPECT_LT(chip.ShownCount(), 100);
    t.Step(30);
    EXPECT_EQ(Count("Coin"), "60");
}

TEST_F(WalletBar, ChipsWrapIntoRowsThatKeepClearOfTheTopRightCorner) {
    for (const int width : {1080, 600}) {
        SCOPED_TRACE("screen width " + std::to_string(width));
        // The screen size is set before the level is loaded, so the bar is laid out for this width
        // from the start.
        t.input.SetScreenSize(width, 1000);
        Load(WithBar({{"Coin", 12345}, {"RawSugar", 678}, {"Donut01", 9}}));
        t.Step();
        const platform::ScreenRect bar =
            platform::ScreenRectOf(*Root("Bar").GetComponent<platform::UIRect>());
        // The margin of 230 leaves the bar a right limit of 1080 - 230 = 850 on the wide screen
        // and 600 - 230 = 370 on the narrow one.
        EXPECT_LE(bar.max.x, static_cast<float>(width) - 230) << "the buttons' corner stays free";
        for (const char* kind : {"Coin", "RawSugar", "Donut01"}) {
            const platform::ScreenRect chip =
                platform::ScreenRectOf(*ChipObject(kind).GetComponent<platform::UIRect>());
            // Each chip must lie within the bar on all four sides; otherwise the bar's own edge
            // would say nothing about where the chips end.
            EXPECT_GE(chip.min.x, bar.min.x) << kind;
            EXPECT_LE(chip.max.x, bar.max.x) << kind;
            EXPECT_GE(chip.min.y, bar.min.y) << kind;
            EXPECT_LE(chip.max.y, bar.max.y) << kind;
        }
        // Screen y grows upwards, so the tops are compared through max.y and a chip in a lower row
        // has the smaller value.
        const float coinTop =
            platform::ScreenRectOf(*ChipObject("Coin").GetComponent<platform::UIRect>()).max.y;
        const float donutTop =
            platform::ScreenRectOf(*ChipObject("Donut01").GetComponent<platform::UIRect>()).max.y;
        if (width == 1080)
            EXPECT_FLOAT_EQ(coinTop, donutTop) << "a wide screen holds them in one row";
        else
            EXPECT_LT(donutTop, coinTop) << "a narrow one starts another row";
    }
}

// A chip is as wide as the icon's room and one digit width per character of its count, the minus
// sign of a debt included.
TEST_F(WalletBar, AChipIsAsWideAsTheIconAndTheCharactersOfItsCount) {
    Load(WithBar({{"Coin", 0}}));
    auto& chip = *ChipObject("Coin").GetComponent<WalletChip>();
    const float digit = WalletChip::DIGIT_WIDTH * 64;  // the count label's font size
    // The counts sit on both sides of each change in length: 9 and 10, 99 and 100, -1 and -10. The
    // last one is the lowest 32-bit value, written as a subtraction because 2147483648 does not
    // fit in an int before the minus sign applies; it has 10 digits and a sign, so 11 characters.
    const struct {
        std::int32_t count;
        int characters;
    } cases[] = {{0, 1},           {9, 1},           {10, 2},          {99, 2},     {100, 3},
                 {-1, 2},          {-10, 3},         {1'000'000, 7},   {2147483647, 10},
                 {-2147483647 - 1, 11}};
    for (const auto& c : cases) {
        // Passing false writes the count at once, so width and label can be checked without
        // stepping frames.
        chip.ShowCount(c.count, false);
        // A count of 100 has three characters and gives 64 + 3 * digit; -10 gives the same width,
        // since the sign takes a full digit's room.
        EXPECT_FLOAT_EQ(chip.Width(), 64 + c.characters * digit) << c.count;
        EXPECT_EQ(static_cast<int>(Count("Coin").size()), c.characters) << "the label shows " << c.count;
    }
}

}  // namespace
}  // namespace sw::game
