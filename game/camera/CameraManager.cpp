/*
 * Each static call looks up the registered manager through `instance`, then switches the spot
 * camera's scene object or deals with the agent transform. Follow only stores a body, an offset
 * and a flag; LateUpdate does the moving, frame by frame, until Freeze clears all three. A jump
 * writes the agent's position at once, while a glide hands it to a tween.
 */
#include "game/camera/CameraManager.h"

#include "game/flow/BecomeInstance.h"
#include "tween/TweenExt.h"

namespace sw::game {

void CameraManager::Awake() {
    BecomeInstance(instance, *this);
}

void CameraManager::LookAtSpot(platform::Transform* spot) {
    CameraManager* manager = instance.Get();
    if (!manager) return;
    platform::VirtualCamera* camera = manager->spotCam.Get();
    if (!camera) return;
    if (spot) {
        // The target is set before the object goes active, so the camera goes live already
        // following the new spot.
        camera->follow = platform::Ref<platform::Transform>(*spot);
        camera->GetSceneObject().SetActive(true);
    } else {
        camera->GetSceneObject().SetActive(false);
    }
}

void CameraManager::Follow(platform::Transform& body) {
    Follow(body, {0, 0, 0});
}

void CameraManager::Follow(platform::Transform& body, const platform::Vec3& offset) {
    CameraManager* manager = instance.Get();
    if (!manager) return;
    manager->followTransform = platform::Ref<platform::Transform>(body);
    manager->followOffset = offset;
    manager->followMode = true;
}

void CameraManager::Freeze() {
    CameraManager* manager = instance.Get();
    if (!manager || !manager->followMode) return;
    manager->followTransform.Reset();
    manager->followOffset = {0, 0, 0};
    manager->followMode = false;
}

void CameraManager::HardLookAt(const platform::Vec3& pos) {
    CameraManager* manager = instance.Get();
    if (!manager) return;
    if (platform::Transform* agent = manager->cameraAgent.Get()) agent->SetPosition(pos);
}

void CameraManager::SmoothLookAt(const platform::Vec3& pos, float time) {
    CameraManager* manager = instance.Get();
    if (!manager) return;
    platform::Transform* agent = manager->cameraAgent.Get();
    if (!agent) return;
    tween::TweenExt::setTweenId(
        tween::TweenExt::TweenPos(*agent, pos, time).SetEase(platform::TweenEase::InOutQuad),
        manager->smoothTween);
}

void CameraManager::LateUpdate() {
    if (!followMode) return;
    platform::Transform* agent = cameraAgent.Get();
    const platform::Transform* body = followTransform.Get();
    // With the body gone the agent stays at its last position, though `followMode` remains true
    // until Freeze.
    if (!agent || !body) return;
    agent->SetPosition(body->Position() + followOffset);
}

}  // namespace sw::game
