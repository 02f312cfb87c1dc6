#pragma once
// A drag turned into a pair of ratios in 0..1 that a game maps onto any range (a slider's
// position, a camera's pan). Each frame the first source that reports activity moves the ratios:
//
//   1. the pointer (mouse or first finger) while its primary button is down: the ratios follow
//      the drag, a drag across the full screen width moving a ratio by `moveFactor`; both axes
//      are divided by the width so that a diagonal drag moves both ratios alike;
//   2. else the "Horizontal"/"Vertical" axes (keys, a stick): each pushed axis moves its ratio
//      toward 0 or 1 at `keyboardMoveSpeed` per second;
//   3. else the "Shoulder" axis moves the horizontal ratio the same way.
//
// One drag serves the whole game: `instance()` makes a "~Drag" object on first use (it survives
// scene loads); a Drag placed in a scene takes over when it wakes. The one made on first use then
// goes with its object; an older Drag placed in a scene stays, no longer the one `instance()` gives.
//
//   const float x = GameInput::Drag::GetX({-4.0f, 4.0f});   // the slider's world position

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib::GameInput {

class Drag : public platform::Behaviour {
  public:
    static constexpr std::string_view HorizontalStr = "Horizontal";
    static constexpr std::string_view VerticalStr = "Vertical";
    static constexpr std::string_view ShoulderStr = "Shoulder";

    float moveFactor = 1.8f;
    float keyboardMoveSpeed = 2.0f;  // ratio per second when an axis drives it
    platform::Vec2 slideRatio{0.5f, 0.5f};
    platform::Vec2 mouseStartPos{0, 0};  // pixels, where the current press began
    platform::Vec2 startRatio{0.5f, 0.5f};
    platform::Vec2 deltaRatio{0, 0};
    float axisH = 0;
    float axisV = 0;
    float axisShoulder = 0;

    // The live drag, made (and updated once) if there is none.
    static Drag& instance();

    [[nodiscard]] static platform::Vec2 ratio() { return instance().slideRatio; }
    [[nodiscard]] static float x() { return instance().slideRatio.x; }
    [[nodiscard]] static float y() { return instance().slideRatio.y; }
    // The ratio mapped onto `range` (first bound at 0, second at 1) and clamped to it.
    [[nodiscard]] static float GetX(platform::Vec2 range);
    [[nodiscard]] static float GetY(platform::Vec2 range);
    static void SetMoveFactor(float value) { instance().moveFactor = value; }
    static void ResetRatio();

    [[nodiscard]] bool holdingAxisH() const { return axisH != 0; }
    [[nodiscard]] bool holdingAxisV() const { return axisV != 0; }
    [[nodiscard]] bool holdingShoulder() const { return axisShoulder != 0; }
    [[nodiscard]] platform::Vec2 mousePos() const;
    // Makes the current ratio the start of a drag.
    void InputBegin() { startRatio = slideRatio; }

    void Update() override;

    static void Reflect(platform::TypeBuilder<Drag>& t) {
        t.Field("moveFactor", &Drag::moveFactor)
            .Field("keyboardMoveSpeed", &Drag::keyboardMoveSpeed)
            .Field("slideRatio", &Drag::slideRatio);
    }

  protected:
    void Awake() override;

  private:
    // Moves one ratio toward the end the axis points to.
    [[nodiscard]] float Slide(float ratio, float axis) const;

    static inline platform::Ref<Drag> _instance;
    bool madeOnDemand_ = false;
};

}  // namespace sw::lib::GameInput
