#pragma once
// A flicker of a renderer's colour, alpha or emission glow. It changes the renderer's own copy of
// its material, so other objects sharing that material stay as they are.

#include <cstdint>
#include <string_view>

#include "lib/feedback/Flicker.h"
#include "platform/render/Renderer.h"

namespace sw::lib {

enum class ColorFlickerType : std::uint8_t { Color = 0, Alpha = 1, Emission = 2 };

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::ColorFlickerType> {
    static constexpr std::pair<sw::lib::ColorFlickerType, std::string_view> values[] = {
        {sw::lib::ColorFlickerType::Color, "Color"},
        {sw::lib::ColorFlickerType::Alpha, "Alpha"},
        {sw::lib::ColorFlickerType::Emission, "Emission"}};
};

namespace sw::lib {

class ColorFlicker : public Flicker {
  public:
    static constexpr std::string_view BASE = "_BaseColor";
    static constexpr std::string_view EMISSION = "_EmissionColor";

    platform::Ref<platform::Renderer> mainRenderer;
    ColorFlickerType type = ColorFlickerType::Color;
    platform::Color toColor{1, 1, 1, 1};
    float toAlpha = 0;
    platform::Color toEmissionColor{2, 2, 2, 2};
    platform::Color fromColor{1, 1, 1, 1};

    [[nodiscard]] bool isColorType() const { return type == ColorFlickerType::Color; }
    [[nodiscard]] bool isAlphaType() const { return type == ColorFlickerType::Alpha; }
    [[nodiscard]] bool isEmissionType() const { return type == ColorFlickerType::Emission; }

    // The glow of the on state becomes the one the shared material has.
    void ResetEmission();

    void StoreState() override;
    void UpdateState() override;

    static void Reflect(platform::TypeBuilder<ColorFlicker>& t) {
        t.Base<Flicker>()
            .Field("mainRenderer", &ColorFlicker::mainRenderer)
            .Field("type", &ColorFlicker::type)
            .Field("toColor", &ColorFlicker::toColor)
            .Field("toAlpha", &ColorFlicker::toAlpha)
            .Field("toEmissionColor", &ColorFlicker::toEmissionColor)
            .Field("fromColor", &ColorFlicker::fromColor);
    }
};

}  // namespace sw::lib
