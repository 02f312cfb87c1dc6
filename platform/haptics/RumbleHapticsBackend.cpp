/*
 * Turns a pattern into one strength and duration, then sends that pulse to each matching
 * controller SDL lists.
 */
#include "platform/haptics/RumbleHapticsBackend.h"

#include <SDL2/SDL.h>

namespace sw::platform {

void RumbleHapticsBackend::Play(const HapticRequest& request) {
    const bool success = request.pattern == HapticPattern::Success;
    const Uint16 strength = success ? 0xC000 : 0x8000;
    const Uint32 milliseconds = success ? 120 : 60;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Finds only controllers already opened; the others give null and are skipped.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) continue;
        // A negative id, such as the default -1, skips the player index test.
        if (request.controllerId >= 0 && SDL_GameControllerGetPlayerIndex(pad) != request.controllerId)
            continue;
        SDL_GameControllerRumble(pad, strength, strength, milliseconds);
    }
}

}  // namespace sw::platform
