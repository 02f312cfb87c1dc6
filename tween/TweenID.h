#pragma once
// A copyable handle of one running tween or timer: the engine's unique id, or nothing. Behaviours
// keep one per timer and store every new tween into it with TweenExt::setTweenId. A handle whose
// tween has ended keeps its stale id, which never names anything again, so every query on it is
// harmless.

#include <optional>

#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::tween {

class TweenID {
  public:
    static constexpr int NULL_TWEEN_ID = -1;

    TweenID() = default;
    // Stores the integer as present, -1 included.
    TweenID(int id) : ID(id) {}
    operator int() const { return unwrapValue(); }

    [[nodiscard]] int unwrapValue() const { return ID.value_or(NULL_TWEEN_ID); }
    [[nodiscard]] bool isTweening() const;
    [[nodiscard]] bool isNotTweening() const { return !isTweening(); }
    // The running tween's descriptor, or null once it has ended (or for an empty handle).
    [[nodiscard]] platform::TweenDescriptor* tween() const;

    // Cancels the tween without its completion callbacks; the handle keeps its id.
    void Cancel() const;
    // Moves the tween to that share of its duration and shows it at once; null (and nothing
    // done) when the tween has ended.
    platform::TweenDescriptor* UpdateRatio(float ratioPassed) const;
    // Shows the end state (the start state for a ping-pong loop) and cancels: no completion.
    void SkipToEnd() const;

    std::optional<int> ID;
};

}  // namespace sw::tween
