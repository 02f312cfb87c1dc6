#pragma once
// What the per-frame pass reads and writes of one tween, apart from the descriptor (which keeps the
// callbacks and the state of the rarer kinds), so that the pass walks small records and touches a
// descriptor only for a tween that has a callback to run or something out of the ordinary to do.
// One record a tween slot, in the engine's table.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::platform {

class SceneObject;

// One cache line each.
struct alignas(64) TweenHot {
    // The update callbacks a descriptor may have set: the pass looks at the descriptor only when
    // one of these is on. A bit may outlive its callback (it is never cleared before the slot is
    // freed), which costs a look and nothing else.
    enum UpdateCallback : std::uint8_t {
        ON_UPDATE_FLOAT = 1 << 0,
        ON_UPDATE_COLOR = 1 << 1,
        ON_UPDATE_VECTOR2 = 1 << 2,
        ON_UPDATE_VECTOR3 = 1 << 3,
        ON_UPDATE_VECTOR3_PARAM = 1 << 4,
    };
    enum State : std::uint8_t {
        STARTED = 1 << 0,         // the delay is over and the on-start work is done
        BACKWARD = 1 << 1,        // the way back of a ping-pong round trip: elapsed counts down
        FINISHED = 1 << 2,        // played its last loop outside the pass; completes at the next update
        PERIOD_PENDING = 1 << 3,  // a repeating call ended periods outside the pass; they run next
    };
    // With either of these, as before the start, the pass takes the long road.
    static constexpr std::uint8_t OUT_OF_THE_ORDINARY = FINISHED | PERIOD_PENDING;

    float elapsed = 0;   // into the current play; on the way back it counts down from the duration
    float duration = 0;  // seconds (frames when counting frames)
    float delay = 0;     // left before the tween starts
    Vec3 from{0, 0, 0};
    Vec3 diff{0, 0, 0};  // to - from
    float overshoot = TWEEN_DEFAULT_OVERSHOOT;
    float period = TWEEN_DEFAULT_PERIOD;
    Ref<SceneObject> owner;  // the bound object; never assigned for an unbound tween
    TweenKind kind = TweenKind::Callback;
    TweenEase ease = TweenEase::Linear;
    TweenTimeSource timeSource = TweenTimeSource::Scaled;
    std::uint8_t updateCallbacks = 0;
    std::uint8_t state = 0;

    [[nodiscard]] bool Has(State s) const { return (state & s) != 0; }
    void Set(State s, bool on) { state = static_cast<std::uint8_t>(on ? (state | s) : (state & ~s)); }
};

}  // namespace sw::platform
