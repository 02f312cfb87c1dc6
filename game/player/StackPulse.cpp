#include "game/player/StackPulse.h"

#include "game/player/PlayerResourceStack.h"
#include "lib/motion/TweenStretch.h"
#include "lib/util/GameUtil.h"

namespace sw::game {

namespace {
constexpr float PULSE_TIME = 0.35f;
}  // namespace

void PulseStack(PlayerResourceStack& stack, float stretchY) {
    auto& pulse = lib::GameUtil::GetOrAddComponent<lib::TweenStretch>(stack.GetSceneObject());
    if (pulse.mainTween.isTweening()) return;
    pulse.stretchAxis = lib::TweenStretch::Axis3::Y;
    pulse.type = lib::TweenStretch::Type::A_By_B;
    pulse.easeType = platform::TweenEase::OutBack;
    pulse.time = PULSE_TIME;
    // Between pulses the stack stands at its rest scale, which the pulse springs back to.
    pulse.a = stretchY * stack.GetTransform().LocalScale().y;
    pulse.b = 1;
    pulse.Play();
}

}  // namespace sw::game
