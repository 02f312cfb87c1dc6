/*
 * Simulates playback with a clock alone: Start records the request and works out an end time, and
 * a voice plays while `now` is before that time.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace sw::platform {

std::uint32_t NullAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings, double now) {
    played_.push_back({clip.Name(), settings.volume, settings.pitch, settings.loop, now});
    if (played_.size() > MAX_RECORDS) played_.pop_front();
    ++totalStarts_;
    // Finished voices are dropped here too, so the map does not grow when starts come without
    // updates.
    Update(now);
    const std::uint32_t voice = nextVoice_++;
    // After the counter wraps, 0 is skipped because it means no voice.
    if (nextVoice_ == 0) nextVoice_ = 1;
    // A 2-second clip at pitch 2 started at 10 ends at 11. An empty clip ends at once, even when
    // looping.
    const double end = settings.loop && !clip.IsEmpty()
                           ? std::numeric_limits<double>::infinity()
                           : now + clip.Seconds() / std::max(settings.pitch, 1e-3f);
    endTimes_[voice] = end;
    return voice;
}

bool NullAudioBackend::IsPlaying(std::uint32_t voice, double now) const {
    const auto it = endTimes_.find(voice);
    return it != endTimes_.end() && now < it->second;
}

std::size_t NullAudioBackend::VoicesPlaying(double now) const {
    return static_cast<std::size_t>(std::count_if(endTimes_.begin(), endTimes_.end(),
                                                  [now](const auto& entry) { return now < entry.second; }));
}

void NullAudioBackend::Update(double now) {
    std::erase_if(endTimes_, [now](const auto& entry) { return entry.second <= now; });
}

}  // namespace sw::platform
