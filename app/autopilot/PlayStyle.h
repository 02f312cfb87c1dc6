#pragma once
// How the autopilot plays. Efficient is the bot at its best: it starts the next task the frame the
// last one ends, takes tasks in its planner's order and walks straight. Human plays at a person's
// pace: a moment to react after each task, a pause now and then (a look at the phone, a sip of
// tea), now and then the second-best task first, and walks that wander off the straight line.
// Both play through the input alone, and both are deterministic for a seed.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sw::app {

enum class PlayStyle : std::uint8_t { Efficient, Human };

[[nodiscard]] std::optional<PlayStyle> ParsePlayStyle(std::string_view name);
[[nodiscard]] const char* PlayStyleName(PlayStyle style);

// The human pace, in seconds and chances. A reaction is drawn evenly between its bounds, the time
// between pauses from an exponential law (so pauses come at no fixed rhythm).
struct HumanPace {
    static constexpr double REACTION_MIN = 0.3;
    static constexpr double REACTION_MAX = 1.1;
    static constexpr double MEAN_SECONDS_BETWEEN_PAUSES = 40;
    static constexpr double PAUSE_MIN = 2;
    static constexpr double PAUSE_MAX = 6;
    // The planner's first choice is put off for a moment and the next one taken instead.
    static constexpr double OTHER_TASK_CHANCE = 0.2;
    static constexpr double OTHER_TASK_DELAY = 3;
    // A walk starts off at an angle for a while before it heads for its goal.
    static constexpr double WANDER_CHANCE = 0.35;
    static constexpr double WANDER_MIN_DEGREES = 20;
    static constexpr double WANDER_MAX_DEGREES = 55;
    static constexpr double WANDER_MIN_SECONDS = 0.4;
    static constexpr double WANDER_MAX_SECONDS = 1.2;
};

}  // namespace sw::app
