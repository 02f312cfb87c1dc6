#include "lib/camera/TimeScale.h"

#include "platform/core/Assert.h"
#include "platform/core/FrameTime.h"
#include "platform/core/World.h"
#include "tween/TweenEngineAccess.h"
#include "tween/TweenExt.h"

namespace sw::lib {

void TimeScale::Recompute() {
    // The flags outlive worlds; with none running there is no scale to set.
    if (!platform::World::TryCurrent()) return;
    platform::Time::SetTimeScale(framePause || mainLoopPause ? 0.0f : 1.0f);
}

void TimeScale::Pause() {
    mainLoopPause = true;
    Recompute();
}

void TimeScale::Recover() {
    mainLoopPause = false;
    Recompute();
}

void TimeScale::ResetTimeScale() {
    // Forgotten, not cancelled: the id may belong to an earlier world. An end still pending here
    // only clears a flag that is already clear.
    framePauseId = {};
    framePause = false;
    mainLoopPause = false;
    Recompute();
}

void TimeScale::FramePause(int frame) {
    framePause = true;
    Recompute();
    platform::TweenEngine* engine = tween::CurrentEngine();
    if (!engine) {
        // Without a running world nothing could ever end the pause.
        framePause = false;
        Recompute();
        return;
    }
    // Cancelled before the new end is made: the handle is static, and an id left over from an
    // earlier world could name the new end itself in a fresh engine.
    framePauseId.Cancel();
    const float wait = static_cast<float>(frame) * platform::Time::FixedUnscaledDeltaTime();
    platform::TweenDescriptor& end = engine->DelayedCall({}, wait, [] {
        framePauseId = {};
        framePause = false;
        Recompute();
    });
    framePauseId = end.SetIgnoreTimeScale(true).Id();
}

platform::TweenDescriptor& TimeScale::Tween(float to) {
    return Tween(platform::Time::TimeScale(), to);
}

platform::TweenDescriptor& TimeScale::Tween(float from, float to) {
    platform::TweenEngine* engine = tween::CurrentEngine();
    SW_ASSERT(engine != nullptr, "a time-scale tween needs a running world");
    return engine->Value({}, from, to, 1.0f).SetOnUpdate([](float scale) {
        platform::Time::SetTimeScale(scale);
    });
}

}  // namespace sw::lib
