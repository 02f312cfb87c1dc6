/*
 * Looks up the tweening engine of a world: a pointer for the current world, which may be absent,
 * and references for the world an object or component belongs to.
 */
#include "tween/TweenEngineAccess.h"

namespace sw::tween {

platform::TweenEngine* CurrentEngine() {
    platform::World* world = platform::World::TryCurrent();
    return world ? &platform::TweenEngine::Of(*world) : nullptr;
}

platform::TweenEngine& EngineOf(const platform::SceneObject& object) {
    return platform::TweenEngine::Of(object.GetWorld());
}

platform::TweenEngine& EngineOf(const platform::Component& component) {
    return platform::TweenEngine::Of(component.GetWorld());
}

}  // namespace sw::tween
