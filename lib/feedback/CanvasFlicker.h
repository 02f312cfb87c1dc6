/*
 * Swaps a graphic's whole colour, alpha included, between toColor while stateOn is set and
 * fromColor otherwise, on the flips that the base class times.
 */
#pragma once
// A flicker of a user-interface graphic's colour.

#include "lib/feedback/Flicker.h"
#include "platform/ui/UIGraphic.h"

namespace sw::lib {

class CanvasFlicker : public Flicker {
  public:
    platform::Ref<platform::UIGraphic> mainRenderer;
    platform::Color toColor{1, 1, 1, 1};
    platform::Color fromColor{1, 1, 1, 1};

    // Runs at Start and again at each Blink that is not ignored, so a fromColor set in the scene
    // is overwritten as soon as there is a graphic to read.
    void StoreState() override {
        if (platform::UIGraphic* graphic = mainRenderer.Get()) fromColor = graphic->color;
    }
    void UpdateState() override {
        if (platform::UIGraphic* graphic = mainRenderer.Get()) graphic->color = stateOn ? toColor : fromColor;
    }

    static void Reflect(platform::TypeBuilder<CanvasFlicker>& t) {
        t.Base<Flicker>()
            .Field("mainRenderer", &CanvasFlicker::mainRenderer)
            .Field("toColor", &CanvasFlicker::toColor)
            .Field("fromColor", &CanvasFlicker::fromColor);
    }
};

}  // namespace sw::lib
