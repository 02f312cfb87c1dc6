#pragma once
// How a text lines up against its anchor point (world texts) or its rectangle (user interface).

#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace sw::platform {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, std::string_view> values[] = {
        {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
};

}  // namespace sw::platform
