#pragma once
// The rule of the per-level managers that keep a static `instance`: the newest one wins. A live
// older behaviour is destroyed (the behaviour only; its scene object and the rest of it stay),
// then the caller is registered.

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace sw::game {

template <typename T>
void BecomeInstance(platform::Ref<T>& instance, T& self) {
    T* older = instance.Get();
    if (older && older != &self) older->GetWorld().Destroy(*older);
    instance = platform::Ref<T>(self);
}

}  // namespace sw::game
