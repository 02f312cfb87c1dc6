/*
 * While enabled, Update turns the stick's axes and the camera's view into a ground direction, then
 * rotates and moves the target body along it. Start looks up the stick and the camera; the speed
 * is cached there and refreshed on PlayerAbilityUpgrade. IsMoving carries the result to
 * PlayerAnimation, which reads it in LateUpdate.
 */
#include "game/player/JoystickInput.h"

#include "game/player/PlayerAbilities.h"
#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::Vec3;

// A zero vector stays zero instead of turning into NaN.
Vec3 NormalisedOrZero(const Vec3& v) {
    const float lengthSquared = glm::dot(v, v);
    return lengthSquared > 1e-12f ? v / std::sqrt(lengthSquared) : Vec3(0);
}

}  // namespace

void JoystickInput::Awake() {
    const platform::Ref<JoystickInput> self(*this);
    tween::TweenExt::Add(*this, tween::GameEvent::PlayerAbilityUpgrade, [self] {
        if (JoystickInput* input = self.Get()) input->UpdateMovementSpeed();
    });
}

void JoystickInput::Start() {
    joystick_ = platform::Ref<platform::OnScreenJoystick>(
        GetSceneObject().GetComponent<platform::OnScreenJoystick>());
    if (platform::Camera* camera = platform::Camera::Main()) mainCameraTF = camera->GetTransform();
    // Overwrites the moveSpeed the scene supplied; with no PlayerAbilities registered this gives
    // 0.
    moveSpeed = PlayerAbilities::MovementSpeed();
}

void JoystickInput::Update() {
    if (IsEnabled) MovementUpdate();
}

void JoystickInput::UpdateMovementSpeed() {
    moveSpeed = PlayerAbilities::MovementSpeed();
}

Vec3 JoystickInput::WalkDirection(const Vec3& cameraForward, float h, float v) {
    const Vec3 f = NormalisedOrZero(Vec3(cameraForward.x, 0, cameraForward.z));
    // For a camera looking downward this is its right on the ground; looking level it is zero.
    const Vec3 r = NormalisedOrZero(glm::cross(f, cameraForward));
    // For forward (0, -0.6, 0.8), f is (0, 0, 1) and r is (1, 0, 0), so axes (0.5, 0) give (0.5,
    // 0, 0).
    return v * f + h * r;
}

void JoystickInput::MovementUpdate() {
    platform::OnScreenJoystick* stick = joystick_.Get();
    platform::Transform* camera = mainCameraTF.Get();
    platform::RigidBody* body = target.Get();
    if (!stick || !camera || !body) return;  // a scene without them has nothing to steer
    const platform::Vec2 axes = stick->Axes();
    const Vec3 dir = WalkDirection(camera->Forward(), axes.x, axes.y);
    // Stored before the early return, so a released stick also clears the flag.
    IsMoving = lib::GameUtil::NotZeroMagnitue(dir);
    if (!IsMoving) return;
    lib::GameUtil::LerpRotation(body->GetTransform(), dir, 10);
    body->MovePosition(body->Position() + dir * moveSpeed * platform::Time::DeltaTime());
}

}  // namespace sw::game
