#pragma once
// What the per-frame pass reads and writes of one tween, apart from the descriptor (which keeps the
// callbacks and the state of the rarer kinds), so that the pass walks small records and touches a
// descriptor only for a tween that has a callback other than the float update to run, or something
// out of the ordinary to do.
// One record a tween slot, in the engine's table.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/tween_engine/TweenFloatCallbacks.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::platform {

class SceneObject;
class Transform;

// One cache line each, and each field earns its place: a field the ordinary step does not read
// belongs in the descriptor.
struct alignas(64) TweenHot {
    enum State : std::uint8_t {
        STARTED = 1 << 0,         // the delay is over and the on-start work is done
        BACKWARD = 1 << 1,        // the way back of a ping-pong round trip: elapsed counts down
        FINISHED = 1 << 2,        // played its last loop outside the pass; completes at the next update
        PERIOD_PENDING = 1 << 3,  // a repeating call ended periods outside the pass; they run next
        // Update callbacks other than the float one are set (on the descriptor). The bit may
        // outlive its callbacks (it is never cleared before the slot is freed), which costs a look.
        OTHER_UPDATES = 1 << 4,
        FOLLOWS = 1 << 5,  // a follow tween, which steps by itself
    };
    // The pass takes its short road for a started tween with no other state than its direction,
    // and the long road for any other (so also before the start).
    [[nodiscard]] bool IsOrdinary() const { return (state & ~BACKWARD) == STARTED; }

    float elapsed = 0;   // into the current play; on the way back it counts down from the duration
    float duration = 0;  // seconds (frames when counting frames)
    Vec3 from{0, 0, 0};
    Vec3 diff{0, 0, 0};  // to - from
    float overshoot = TWEEN_DEFAULT_OVERSHOOT;
    float period = TWEEN_DEFAULT_PERIOD;
    Ref<SceneObject> owner;  // the bound object; never assigned for an unbound tween
    // The owner's transform, taken when the tween is bound, so that moves write to it without a
    // look at the scene object; valid while the owner lives, null for an unbound tween.
    Transform* transform = nullptr;
    std::uint32_t floatUpdate = TweenFloatCallbacks::NONE;  // its cell in the engine's table
    TweenKind kind = TweenKind::Callback;
    TweenEase ease = TweenEase::Linear;
    TweenTimeSource timeSource = TweenTimeSource::Scaled;
    std::uint8_t state = 0;

    [[nodiscard]] bool Has(State s) const { return (state & s) != 0; }
    void Set(State s, bool on) { state = static_cast<std::uint8_t>(on ? (state | s) : (state & ~s)); }
};
static_assert(sizeof(TweenHot) == 64, "a hot record is one cache line");

}  // namespace sw::platform
