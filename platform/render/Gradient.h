#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, each at a time, blended linearly between
// neighbouring keys and held flat before the first key and after the last. Colour and alpha are
// keyed apart so that a fade can be authored without touching the hues.
//
// Keys are listed in ascending time by convention; Evaluate does not rely on it.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

struct GradientColorKey {
    Color color{1, 1, 1, 1};  // the alpha of a colour key is not used
    float time = 0;

    static void Describe(StructBuilder<GradientColorKey>& b) {
        b.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    static void Describe(StructBuilder<GradientAlphaKey>& b) {
        b.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
    }
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // The colour at `time`: white where there are no colour keys, opaque where there are no
    // alpha keys.
    [[nodiscard]] Color Evaluate(float time) const;

    static void Describe(StructBuilder<Gradient>& b) {
        b.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    }
};

}  // namespace sw::platform
