/*
 * Routes the three static shakes through the one registered instance, which Awake replaces with
 * the newest component.
 */
#include "lib/camera/ScreenShake.h"

#include "platform/core/World.h"

namespace sw::lib {

void ScreenShake::Awake() {
    ScreenShake* older = instance.Get();
    if (older && older != this) older->GetWorld().Destroy(*older);
    instance = platform::Ref<ScreenShake>(*this);
}

// Takes a member pointer, not a source, so the field is read only once an instance is known to
// exist. An unset source gives no shake.
void ScreenShake::Fire(platform::Ref<platform::CameraImpulseSource> ScreenShake::*source) {
    ScreenShake* shake = instance.Get();
    if (!shake) return;
    if (platform::CameraImpulseSource* impulse = (shake->*source).Get()) impulse->GenerateImpulse();
}

void ScreenShake::LightShake() {
    Fire(&ScreenShake::sourceLight);
}

void ScreenShake::MediumShake() {
    Fire(&ScreenShake::sourceMedium);
}

void ScreenShake::HeavyShake() {
    Fire(&ScreenShake::sourceHeavy);
}

}  // namespace sw::lib
