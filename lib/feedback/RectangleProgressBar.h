#pragma once
// A progress bar drawn in the world: a filled rectangle that grows from its left edge as the
// ratio rises, over a background the scene places behind it.

#include "lib/feedback/ProgressBar.h"
#include "platform/core/Object.h"
#include "platform/shapes/Rectangle.h"

namespace sw::lib {

class RectangleProgressBar : public ProgressBar {
  public:
    platform::Ref<platform::Rectangle> fill;
    // The fill's width and left edge when full, taken from the scene at creation.
    float fullWidth = 0;
    float leftEdge = 0;

    static void Reflect(platform::TypeBuilder<RectangleProgressBar>& t) {
        t.Base<ProgressBar>().Field("fill", &RectangleProgressBar::fill);
    }

  protected:
    void InitUI() override;
    void UpdateUI(float ratio) override;
};

}  // namespace sw::lib
