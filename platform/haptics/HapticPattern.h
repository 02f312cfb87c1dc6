#pragma once
// The device haptics the game plays: the standard notification-success pulse and the
// medium-impact tap.

#include <cstdint>
#include <string_view>

namespace sw::platform {

enum class HapticPattern : std::uint8_t { Success, MediumImpact };

[[nodiscard]] constexpr std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::MediumImpact:
            return "MediumImpact";
    }
    return "?";
}

}  // namespace sw::platform
