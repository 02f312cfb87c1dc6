#pragma once
// What a headless play tells a person as it goes (the JSON summary is for tools): where in the
// game it starts, and one line for each level completed.
//
//   the autopilot plays levels 1 to 3
//   the save stands at level 2/3: the autopilot plays on from there to level 3
//   level 1/3 done: door paid after 0:04:12 · 35 coins · 9 upgrades

#include <string>

#include "app/RunReport.h"

namespace sw::app {

// `levelIndex` counts from 0, as the save does; `levels` is how many the build has. A save that
// stands past the first level is said to, so that a second run is not taken for a replay.
[[nodiscard]] std::string StartText(int levelIndex, int levels);

[[nodiscard]] std::string LevelDoneText(const LevelCompletion& done, int levels);

}  // namespace sw::app
