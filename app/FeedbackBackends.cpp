#include "app/FeedbackBackends.h"

#include <SDL2/SDL.h>

namespace sw::app {

std::uint32_t CueAudioBackend::Start(const platform::AudioClip& clip, const platform::VoiceSettings& settings,
                                     double now) {
    // Shown even when the output cannot sound (the sound is off, or no device): that is when the
    // picture matters most.
    if (onCue_) onCue_();
    return output_->Start(clip, settings, now);
}

void RumbleHapticsBackend::Play(const platform::HapticRequest& request) {
    // A success is a longer, stronger pulse than a medium impact, as on a phone.
    const bool success = request.pattern == platform::HapticPattern::Success;
    const Uint16 strength = success ? 0xC000 : 0x8000;
    const Uint32 milliseconds = success ? 120 : 60;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) continue;
        if (request.controllerId >= 0 && SDL_GameControllerGetPlayerIndex(pad) != request.controllerId)
            continue;
        SDL_GameControllerRumble(pad, strength, strength, milliseconds);
    }
}

}  // namespace sw::app
