#pragma once
// A timeline of ordinary tweens and delayed calls. It drives nothing itself: adding an entry sets
// the entry's delay from the timeline so far and records its id, so that the whole timeline can be
// cancelled at once. Times are offsets from the moment each entry is added, which within one build
// call are offsets from the build. Its delayed calls are not bound to any scene object.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::tween {

class SequenceTween {
  public:
    std::vector<int> tweenIDs;
    float totalTime = 0;      // end of the timeline so far
    float lastTweenTime = 0;  // duration of the last appended tween

    // Start time of the last appended tween.
    [[nodiscard]] float joinTime() const { return totalTime - lastTweenTime; }

    // Reads the duration now: set it before appending.
    void AppendTween(platform::TweenDescriptor& tween);
    // Starts with the last appended tween. On an empty timeline it does nothing at all.
    void JoinTween(platform::TweenDescriptor& tween);
    void AddCallback(std::function<void()> callback);
    void JoinCallback(std::function<void()> callback);
    void AddTime(float time);
    void SetLastSectionTime(float time);
    // Cancels every entry; the list and the times stay.
    void Cancel();
    void Reset();

    static void Cancel(SequenceTween* sequence);
    // Resets the given timeline, or makes one when there is none.
    static SequenceTween& NewOrResetSequence(std::unique_ptr<SequenceTween>& sequence);
};

}  // namespace sw::tween
