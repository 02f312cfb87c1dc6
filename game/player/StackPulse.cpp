/*
 * Squashes or stretches the stack's height and springs it back to rest: Play records the rest
 * scale and applies the first pose, then LateUpdate advances the clock and redraws until the pulse
 * ends.
 */
#include "game/player/StackPulse.h"

#include <algorithm>

#include "game/player/PlayerResourceStack.h"
#include "lib/util/GameUtil.h"
#include "lib/util/ScaleUtil.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEase.h"

namespace sw::game {

void StackPulse::Play(PlayerResourceStack& stack, float stretchY) {
    auto& pulse = lib::GameUtil::GetOrAddComponent<StackPulse>(stack.GetSceneObject());
    if (pulse.running_) return;
    // Between pulses the stack stands at its rest scale, which the pulse springs back to.
    pulse.restScale_ = pulse.GetTransform().LocalScale();
    pulse.stretchY_ = stretchY;
    pulse.elapsed_ = 0;
    pulse.running_ = true;
    pulse.Show();  // the jump at once
}

void StackPulse::LateUpdate() {
    if (!running_) return;
    elapsed_ += GetWorld().GetTime().deltaTime;
    Show();
}

void StackPulse::Show() {
    const float t = std::min(elapsed_ / PULSE_TIME, 1.0f);
    const float share = platform::EvaluateEase(platform::TweenEase::OutBack, t);
    // OutBack overshoots before settling: with a rest height of 1 and stretchY_ 0.85, share 0
    // gives 0.85 and share 1.1 gives 1.015.
    const float y = restScale_.y * (stretchY_ + (1 - stretchY_) * share);
    // The last step writes restScale_ itself, so rounding cannot build up over many pulses.
    GetTransform().SetLocalScale(t < 1 ? lib::ScaleUtil::StretchToY(restScale_, y) : restScale_);
    running_ = t < 1;
}

}  // namespace sw::game
