#pragma once
// The sandbox's view of the input library (scenes/input.json): a marker that the drag ratios
// place on a board, an arrow along the current direction, a ring that flashes on the side of each
// swipe, and a line of text with the numbers.

#include "lib/input/SwipeWrapper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/shapes/Disc.h"
#include "platform/ui/UIText.h"

namespace sw::sandbox {

class InputShowcase : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> marker;
    platform::Ref<platform::Transform> arrow;
    platform::Ref<platform::Disc> flash;
    platform::Ref<platform::UIText> label;
    platform::Ref<lib::SwipeWrapper> swipe;
    platform::Vec2 board{2.2f, 3.2f};  // half the board's size: the ratios span -board..board
    float flashSeconds = 0.5f;

    int swipes = 0;
    platform::Vec2 lastSwipe{0, 0};

    static void Reflect(platform::TypeBuilder<InputShowcase>& t) {
        t.Field("marker", &InputShowcase::marker)
            .Field("arrow", &InputShowcase::arrow)
            .Field("flash", &InputShowcase::flash)
            .Field("label", &InputShowcase::label)
            .Field("swipe", &InputShowcase::swipe)
            .Field("board", &InputShowcase::board)
            .Field("flashSeconds", &InputShowcase::flashSeconds);
    }

    void Start() override;
    void LateUpdate() override;

  private:
    float flashLeft_ = 0;
};

}  // namespace sw::sandbox
