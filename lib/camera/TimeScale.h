#pragma once
// A switchboard over the world's time scale: a pause that lasts until recovered, a pause of a
// number of physics frames (a hit-stop), and a tween of the time scale itself.
//
// The two pauses are independent flags; the time scale is 0 while either is set and 1 otherwise,
// so ending one pause never cancels the other. A Tween writes the scale directly and knows nothing
// of the flags: the next pause, recovery or frame-pause end puts the flags' value back.

#include "platform/tween_engine/TweenDescriptor.h"
#include "tween/TweenID.h"

namespace sw::lib {

class TimeScale {
  public:
    TimeScale() = delete;

    static inline bool framePause = false;
    static inline bool mainLoopPause = false;
    static inline tween::TweenID framePauseId;

    static void Pause();
    static void Recover();
    // Pauses for `frame` fixed steps of unscaled time; a new frame pause restarts the wait.
    static void FramePause(int frame);
    static void ResetTimeScale();
    // A 1-second value tween of the time scale from its current value (or `from`); change its
    // duration, ease or time-scale independence through the descriptor.
    static platform::TweenDescriptor& Tween(float to);
    static platform::TweenDescriptor& Tween(float from, float to);

  private:
    static void Recompute();
};

}  // namespace sw::lib
