/*
 * Passes JoystickInput's shared walking flag to the animator in LateUpdate, starts named states
 * when called, and plays the upgrade effect on PlayerAbilityUpgrade.
 */
#include "game/player/PlayerAnimation.h"

#include "game/player/JoystickInput.h"
#include "tween/TweenExt.h"

namespace sw::game {

void PlayerAnimation::Awake() {
    // The listener keeps a reference and looks the behaviour up again when called, in case it is
    // gone by then.
    const platform::Ref<PlayerAnimation> self(*this);
    tween::TweenExt::Add(*this, tween::GameEvent::PlayerAbilityUpgrade, [self] {
        if (PlayerAnimation* animation = self.Get()) animation->PlayUpgrade();
    });
}

void PlayerAnimation::LateUpdate() {
    if (platform::Animator* a = animator.Get()) a->SetBool(IS_MOVING, JoystickInput::IsMoving);
}

void PlayerAnimation::PlayWalk() {
    if (platform::Animator* a = animator.Get()) {
        a->Play(WALKING);
        // Holds only until the next LateUpdate, which writes the joystick's flag over it.
        a->SetBool(IS_MOVING, true);
    }
}

void PlayerAnimation::PlayIdle() {
    if (platform::Animator* a = animator.Get()) {
        a->Play(IDLE);
        a->SetBool(IS_MOVING, false);
    }
}

void PlayerAnimation::PlayUseSickle() {
    if (platform::Animator* a = animator.Get()) a->Play(SICKLE_USE);
}

void PlayerAnimation::PlayUpgrade() {
    if (platform::ParticleEffect* vfx = upgradeVFX.Get()) vfx->Play();
}

}  // namespace sw::game
