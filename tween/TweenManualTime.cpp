#include "tween/TweenManualTime.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::tween {

void TweenManualTime::LazyInit() {
    if (alreadyHaveInstance()) return;
    platform::World* world = platform::World::TryCurrent();
    if (!world) return;
    platform::SceneObject& object = world->CreateObject("~TweenManualTime");
    object.AddComponent<TweenManualTime>();
    object.SetStatic(true);
    world->DontDestroyOnLoad(object);
}

void TweenManualTime::Awake() {
    if (alreadyHaveInstance() && instance.Get() != this) {
        GetWorld().Destroy(*this);
        return;
    }
    instance = this;
}

void TweenManualTime::Start() {
    // A second clock is on its way out (its destroy waits for the end of the frame).
    if (instance.Get() != this) return;
    StartRoutine(UpdateTime());
}

platform::Routine TweenManualTime::UpdateTime() {
    platform::TweenEngine& engine = platform::TweenEngine::Of(GetWorld());
    while (true) {
        engine.manualTimeStep = 0;
        co_await platform::WaitUnscaledSeconds{deltaTime};
        engine.manualTimeStep = deltaTime;
        // Checked from the next frame on, after that frame's engine update: one update takes the step.
        co_await platform::WaitUntil{[&engine] { return engine.UpdateHasRun(); }};
    }
}

}  // namespace sw::tween
