/*
 * Stamps each haptic call with the world's frame count and passes it to the one installed backend,
 * which starts as the recorder.
 */
#include "platform/haptics/HapticsService.h"

namespace sw::platform {

// Looks before adding because AddService replaces: a fresh service would drop the installed
// backend and its record.
HapticsService& HapticsService::Of(World& world) {
    if (HapticsService* existing = world.FindService<HapticsService>()) return *existing;
    return world.AddService(std::make_unique<HapticsService>(world));
}

HapticsService::HapticsService(World& world)
    : world_(world), backend_(std::make_unique<RecordingHapticsBackend>()) {}

void HapticsService::Play(HapticPattern pattern, bool fallbackToVibration, bool alsoRumble,
                          Behaviour* routineHost, int controllerId) {
    backend_->Play({pattern, fallbackToVibration, alsoRumble, Ref<Behaviour>(routineHost), controllerId,
                    world_.GetTime().frameCount});
}

// The previous backend is destroyed here, so references from Backend and pointers from Recorder
// taken earlier dangle.
HapticsBackend& HapticsService::UseBackend(std::unique_ptr<HapticsBackend> backend) {
    // A null backend stands in for none, so Play never needs to check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullHapticsBackend>();
    return *backend_;
}

RecordingHapticsBackend* HapticsService::Recorder() const {
    return dynamic_cast<RecordingHapticsBackend*>(backend_.get());
}

}  // namespace sw::platform
