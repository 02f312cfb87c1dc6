#pragma once
// Where the tween layer finds the tweening engine: the engine of an object's world, or of the
// running world for handles and unbound timers.

#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::tween {

// Null when no world runs.
[[nodiscard]] platform::TweenEngine* CurrentEngine();
[[nodiscard]] platform::TweenEngine& EngineOf(const platform::SceneObject& object);
[[nodiscard]] platform::TweenEngine& EngineOf(const platform::Component& component);

}  // namespace sw::tween
