/*
 * Lays tweens out with two cursors, end_ for the next append and lastStart_ for joins, by adding a
 * cursor to each tween's own delay.
 */
#include "platform/tween_engine/EngineSequence.h"

#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::platform {
namespace {

// How long the tween runs in all, its own delay included; endless loops count one play.
float Span(const TweenDescriptor& tween) {
    // A delay of 0.5 and a duration of 2 give 6.5 for three repeats and 8.5 for two round trips.
    int plays = tween.loopKind == TweenLoop::Once || tween.loopCount <= 0 ? 1 : tween.loopCount;
    if (tween.loopKind == TweenLoop::PingPong) plays *= 2;
    return tween.Delay() + tween.Duration() * static_cast<float>(plays);
}

}  // namespace

EngineSequence& EngineSequence::Append(TweenDescriptor& tween) {
    if (inert_ || tween.IsInert()) return *this;
    // Measured before SetDelay, because the span includes the delay, which would otherwise count
    // end_ twice.
    const float span = Span(tween);
    tween.SetDelay(end_ + tween.Delay());
    ids_.push_back(tween.Id());
    lastStart_ = end_;
    end_ += span;
    return *this;
}

EngineSequence& EngineSequence::Join(TweenDescriptor& tween) {
    if (inert_ || tween.IsInert()) return *this;
    // Leaves end_ alone, so a joined tween that runs longer does not push back the next append.
    tween.SetDelay(lastStart_ + tween.Delay());
    ids_.push_back(tween.Id());
    return *this;
}

EngineSequence& EngineSequence::AppendInterval(float seconds) {
    if (inert_) return *this;
    // A join after the gap starts where the gap begins.
    lastStart_ = end_;
    end_ += seconds;
    return *this;
}

}  // namespace sw::platform
