#include "app/FeedbackBackends.h"

namespace sw::app {

std::uint32_t CueAudioBackend::Start(const platform::AudioClip& clip, const platform::VoiceSettings& settings,
                                     double now) {
    // Shown even when the output cannot sound (the sound is off, or no device): that is when the
    // picture matters most.
    if (onCue_) onCue_();
    return output_->Start(clip, settings, now);
}

}  // namespace sw::app
