/*
 * Passes enable changes and routine requests on to the world, which keeps the routines and the
 * update lists.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace sw::platform {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so code it runs in response already sees the new flag.
    enabled_ = enabled;
    GetWorld().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) return {};  // a routine of an inactive behaviour would never run
    World& world = GetWorld();
    return world.GetRoutines().Start(*this, std::move(routine), world.GetTime());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GetWorld().GetRoutines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    GetWorld().GetRoutines().StopAll(*this);
}

}  // namespace sw::platform
