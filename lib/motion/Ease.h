#pragma once
// Ease families of the curved flights, and their mapping to the tweening engine's eases.

#include <cstdint>

#include "platform/scene/FieldCodec.h"
#include "platform/tween_engine/TweenEase.h"

namespace sw::lib {

enum class Ease : std::int32_t {
    Sine = 0,
    Quad = 1,
    Cubic = 2,
    Quart = 3,
    Quint = 4,
    Expo = 5,
    Circ = 6,
    Bounce = 7,
    Back = 8,
    Elastic = 9,
};

// Elastic, and any value outside the list, maps to linear in every direction (not to an elastic
// ease): levels that pick it get straight weight ramps, and must keep getting them.
class EaseType {
  public:
    EaseType() = delete;

    [[nodiscard]] static platform::TweenEase In(Ease ease);
    [[nodiscard]] static platform::TweenEase Out(Ease ease);
    [[nodiscard]] static platform::TweenEase InOut(Ease ease);
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::Ease> {
    static constexpr std::pair<sw::lib::Ease, std::string_view> values[] = {
        {sw::lib::Ease::Sine, "Sine"},   {sw::lib::Ease::Quad, "Quad"},
        {sw::lib::Ease::Cubic, "Cubic"}, {sw::lib::Ease::Quart, "Quart"},
        {sw::lib::Ease::Quint, "Quint"}, {sw::lib::Ease::Expo, "Expo"},
        {sw::lib::Ease::Circ, "Circ"},   {sw::lib::Ease::Bounce, "Bounce"},
        {sw::lib::Ease::Back, "Back"},   {sw::lib::Ease::Elastic, "Elastic"},
    };
};
