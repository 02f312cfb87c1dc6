// What a headless play tells a person: where it starts, and a line per level completed.

#include <gtest/gtest.h>

#include "app/PlayReport.h"

namespace sw::app {
namespace {

// Compares the two texts of a play with exact strings: the start text over a table of cases, the
// level line from a filled LevelCompletion. Levels count from 0 in the data and from 1 in the
// text.
struct StartCase {
    int levelIndex;
    int levels;
    const char* text;
};

TEST(PlayReport, TheStartSaysWhereTheSaveStands) {
    const StartCase cases[] = {
        {0, 3, "the autopilot plays levels 1 to 3"},
        {1, 3, "the save stands at level 2/3: the autopilot plays on from there to level 3"},
        {2, 3, "the save stands at level 3/3, the last: the autopilot plays it"},
        {0, 1, "the autopilot plays the level"},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(StartText(c.levelIndex, c.levels), c.text) << c.levelIndex << " of " << c.levels;
}

TEST(PlayReport, ALevelLineGivesTheTimeToTheDoorTheCoinsAndTheUpgrades) {
    LevelCompletion done;
    done.level = 0;
    // 252.7 seconds are 4 minutes and 12.7 seconds; the fraction is cut, not rounded up, which
    // gives 0:04:12.
    done.simSeconds = 252.7;
    done.coins = 35;
    done.upgrades = 9;
    EXPECT_EQ(LevelDoneText(done, 3),
              "level 1/3 done: door paid after 0:04:12 \u00b7 35 coins \u00b7 9 upgrades");
    done.level = 2;
    done.simSeconds = 3601;
    // A count of one takes the singular, for coins and upgrades alike.
    done.coins = 1;
    done.upgrades = 1;
    EXPECT_EQ(LevelDoneText(done, 3),
              "level 3/3 done: door paid after 1:00:01 \u00b7 1 coin \u00b7 1 upgrade");
}

}  // namespace
}  // namespace sw::app
