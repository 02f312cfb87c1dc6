/*
 * Words the lines that tell a person how an autopilot run goes: one for its start and one for a
 * finished level. Level indexes count from 0 in the code and from 1 in the text.
 */
#include "app/PlayReport.h"

#include "app/ProgressLine.h"

namespace sw::app {
namespace {

std::string LevelOf(int levelIndex, int levels) {
    return "level " + std::to_string(levelIndex + 1) + "/" + std::to_string(levels);
}

std::string Counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string StartText(int levelIndex, int levels) {
    const int last = levels;
    if (levelIndex <= 0) {
        return last <= 1 ? "the autopilot plays the level"
                         : "the autopilot plays levels 1 to " + std::to_string(last);
    }
    // Index 2 of 5 reads "level 3/5" and plays on to level 5; index 4 is the last.
    const std::string where = "the save stands at " + LevelOf(levelIndex, levels);
    if (levelIndex + 1 >= last) return where + ", the last: the autopilot plays it";
    return where + ": the autopilot plays on from there to level " + std::to_string(last);
}

std::string LevelDoneText(const LevelCompletion& done, int levels) {
    // Negative coins become 0 before the cast, since -1 would turn into a huge unsigned count.
    return LevelOf(done.level, levels) + " done: door paid after " + ClockText(done.simSeconds) + " \u00b7 " +
           Counted(static_cast<std::uint64_t>(std::max(0, done.coins)), "coin", "coins") + " \u00b7 " +
           Counted(done.upgrades, "upgrade", "upgrades");
}

}  // namespace sw::app
