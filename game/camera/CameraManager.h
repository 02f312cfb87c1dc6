#pragma once
// The one point through which game code switches the view to a place of interest and back, and a
// few moves of a camera agent transform that a rig can follow: follow a body with an offset,
// freeze, jump to a position, glide to a position.
//
// The rig has a normal camera framing the player and a spot camera whose scene object is active
// only during a look; activating it makes the rig blend to it, deactivating it blends back. All
// operations are static and act on the registered manager; with none registered they do nothing.

#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class CameraManager : public platform::Behaviour {
  public:
    static inline platform::Ref<CameraManager> instance;

    platform::Ref<platform::VirtualCamera> normalCam;
    platform::Ref<platform::VirtualCamera> spotCam;
    platform::Ref<platform::Transform> cameraAgent;

    // With a spot: the spot camera follows it and goes live. Without one: the spot camera goes
    // off and the rig returns to the normal camera.
    static void LookAtSpot(platform::Transform* spot);
    static void Follow(platform::Transform& body);
    static void Follow(platform::Transform& body, const platform::Vec3& offset);
    // Stops a follow; does nothing when not following.
    static void Freeze();
    static void HardLookAt(const platform::Vec3& pos);
    // Glides the agent to `pos` over `time` seconds; a new glide replaces a running one.
    static void SmoothLookAt(const platform::Vec3& pos, float time);

    [[nodiscard]] bool IsFollowing() const { return followMode; }

    // After every behaviour's Update, so the agent sits where the followed body ended this frame
    // when the rig reads it.
    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<CameraManager>& t) {
        t.Field("normalCam", &CameraManager::normalCam)
            .Field("spotCam", &CameraManager::spotCam)
            .Field("cameraAgent", &CameraManager::cameraAgent);
    }

  protected:
    void Awake() override;

  private:
    platform::Vec3 followOffset{0, 0, 0};
    platform::Ref<platform::Transform> followTransform;
    bool followMode = false;
    tween::TweenID smoothTween;
};

}  // namespace sw::game
