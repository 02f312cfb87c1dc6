#pragma once
// Drives the character's animator from the joystick's walking flag and plays the few named
// states the game asks for.

#include "lib/motion/LastPos.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class PlayerAnimation : public platform::Behaviour {
  public:
    static constexpr const char* IS_MOVING = "IsMoving";
    static constexpr const char* WALKING = "Walking";
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* SICKLE_USE = "Item-Sickle-Use";

    platform::Ref<lib::LastPos> lastPos;  // kept for the scene; not read here
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::SceneObject> sickleTool;
    platform::Ref<platform::ParticleEffect> upgradeVFX;

    void PlayWalk();
    void PlayIdle();
    void PlayUseSickle();
    void PlayUpgrade();

    static void Reflect(platform::TypeBuilder<PlayerAnimation>& t) {
        t.Field("lastPos", &PlayerAnimation::lastPos)
            .Field("animator", &PlayerAnimation::animator)
            .Field("sickleTool", &PlayerAnimation::sickleTool)
            .Field("upgradeVFX", &PlayerAnimation::upgradeVFX);
    }

    // After every Update, so that the flag the animator shows is this frame's whatever order the
    // behaviours' Updates ran in.
    void LateUpdate() override;

  protected:
    void Awake() override;
};

}  // namespace sw::game
