/*
 * Entries are placed by delay alone: appending advances totalTime, while joins and callbacks read
 * the times without moving them. The recorded ids are what Cancel and Reset later use to stop the
 * entries.
 */
#include "tween/SequenceTween.h"

#include "tween/TweenEngineAccess.h"

namespace sw::tween {

// Appending durations 1 and then 2 gives delays 0 and 1, and leaves totalTime at 3 and joinTime()
// at 1.
void SequenceTween::AppendTween(platform::TweenDescriptor& tween) {
    tweenIDs.push_back(tween.Id());
    tween.SetDelay(totalTime);
    lastTweenTime = tween.Duration();
    totalTime += tween.Duration();
}

void SequenceTween::JoinTween(platform::TweenDescriptor& tween) {
    if (tweenIDs.empty()) return;
    // A joined tween longer than the appended one does not push back later entries.
    tweenIDs.push_back(tween.Id());
    tween.SetDelay(joinTime());
}

void SequenceTween::AddCallback(std::function<void()> callback) {
    if (platform::TweenEngine* engine = CurrentEngine()) {
        tweenIDs.push_back(engine->DelayedCall({}, totalTime, std::move(callback)).Id());
    }
}

void SequenceTween::JoinCallback(std::function<void()> callback) {
    if (platform::TweenEngine* engine = CurrentEngine()) {
        tweenIDs.push_back(engine->DelayedCall({}, joinTime(), std::move(callback)).Id());
    }
}

void SequenceTween::AddTime(float time) {
    totalTime += time;
}

void SequenceTween::SetLastSectionTime(float time) {
    totalTime = totalTime - lastTweenTime + time;
}

void SequenceTween::Cancel() {
    platform::TweenEngine* engine = CurrentEngine();
    if (!engine) return;
    for (int id : tweenIDs)
        engine->Cancel(id);
}

void SequenceTween::Reset() {
    // Cancelling must come before the clear, which drops the ids it needs.
    Cancel();
    tweenIDs.clear();
    totalTime = 0;
    lastTweenTime = 0;
}

void SequenceTween::Cancel(SequenceTween* sequence) {
    if (sequence) sequence->Reset();
}

// The unique_ptr keeps ownership; the returned reference lasts only as long as it holds the
// sequence.
SequenceTween& SequenceTween::NewOrResetSequence(std::unique_ptr<SequenceTween>& sequence) {
    if (sequence) {
        sequence->Reset();
    } else {
        sequence = std::make_unique<SequenceTween>();
    }
    return *sequence;
}

}  // namespace sw::tween
