/*
 * Captures and applies the colours of a flicker on a renderer's own material. StoreState reads the
 * off colour before the flips begin, and UpdateState writes the on or off colour back to the same
 * property.
 */
#include "lib/feedback/ColorFlicker.h"

namespace sw::lib {

void ColorFlicker::ResetEmission() {
    // Read from the shared material, since the renderer's own copy may hold a colour this flicker
    // wrote.
    if (platform::Renderer* renderer = mainRenderer.Get())
        toEmissionColor = renderer->SharedMaterial()->GetColor(EMISSION);
}

void ColorFlicker::StoreState() {
    platform::Renderer* renderer = mainRenderer.Get();
    if (!renderer) return;
    const platform::Material& material = renderer->GetOwnMaterial();
    switch (type) {
        case ColorFlickerType::Color:
            fromColor = material.GetColor(BASE);
            break;
        case ColorFlickerType::Alpha:
            fromColor = material.GetColor(BASE);
            // Only the opacity may differ: base (1, 0.5, 0, 1) with toAlpha 0 gives (1, 0.5, 0,
            // 0).
            toColor = fromColor;
            toColor.a = toAlpha;
            break;
        case ColorFlickerType::Emission:
            fromColor = material.GetColor(EMISSION);
            break;
    }
}

void ColorFlicker::UpdateState() {
    platform::Renderer* renderer = mainRenderer.Get();
    if (!renderer) return;
    platform::Material& material = renderer->GetOwnMaterial();
    if (isEmissionType())
        material.SetColor(EMISSION, stateOn ? toEmissionColor : fromColor);
    else
        material.SetColor(BASE, stateOn ? toColor : fromColor);
}

}  // namespace sw::lib
