/*
 * Defines the freeze flags, the operators that combine them, a test for them and the table of
 * their names. Each axis has its own bit, so a set is built with | and queried with HasAll. The
 * operators are needed because a scoped enum has none for bits.
 */
#pragma once
// Freeze flags of a rigid body. A frozen axis takes no motion from gravity, contacts, impulses or
// velocity writes; the six flags together (126) hold a body completely still.

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/scene/FieldCodec.h"

namespace sw::platform {

enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    // The combined masks are sums of the single bits: 14 = 2 + 4 + 8, 112 = 16 + 32 + 64 and 126 =
    // 14 + 112.
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True only when every bit of `flags` is in `set`: 14 holds 4 (14 & 4 = 4), but 4 does not hold 14
// (4 & 14 = 4). Asking for None gives true for any set.
[[nodiscard]] constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

template <>
struct EnumNames<RigidbodyConstraints> {
    // The named combinations have rows too, but a mix such as FreezePositionX | FreezePositionY
    // (6) has none.
    static constexpr std::pair<RigidbodyConstraints, std::string_view> values[] = {
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
        {RigidbodyConstraints::FreezePosition, "FreezePosition"},
        {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints::FreezeAll, "FreezeAll"},
    };
};

}  // namespace sw::platform
