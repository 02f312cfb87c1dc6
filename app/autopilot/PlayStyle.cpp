/*
 * Turns a play style's exact lower-case name into its value and back, with no value for other
 * names.
 */
#include "app/autopilot/PlayStyle.h"

namespace sw::app {

std::optional<PlayStyle> ParsePlayStyle(std::string_view name) {
    if (name == "efficient") return PlayStyle::Efficient;
    if (name == "human") return PlayStyle::Human;
    return std::nullopt;
}

const char* PlayStyleName(PlayStyle style) {
    return style == PlayStyle::Human ? "human" : "efficient";
}

}  // namespace sw::app
