#pragma once
// A 16-byte identifier, written as 36 characters of lowercase hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens. Bytes are kept in the order the text shows them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sw::platform {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    [[nodiscard]] std::string ToString() const;
    // Accepts the 36-character form in either case; anything else gives nothing.
    [[nodiscard]] static std::optional<Guid> Parse(std::string_view text);

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace sw::platform
