#pragma once
// Layer masks select which objects a query sees: bit n stands for layer n (0..31).

#include <cstdint>

namespace sw::platform {

using LayerMask = std::int32_t;

inline constexpr LayerMask ALL_LAYERS = -1;
inline constexpr LayerMask NO_LAYERS = 0;

// The mask of one layer; out-of-range layers give an empty mask.
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
    return layer < 0 || layer > 31 ? 0 : static_cast<LayerMask>(std::uint32_t{1} << layer);
}

[[nodiscard]] constexpr bool MaskHasLayer(LayerMask mask, int layer) {
    return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(LayerBit(layer))) != 0;
}

// Whether queries report trigger colliders.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

}  // namespace sw::platform
