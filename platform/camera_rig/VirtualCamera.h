#pragma once
// A virtual camera: one way of looking at the scene that the brain on the main camera can show.
// The live one is the active virtual camera with the highest priority (on a tie, the one made
// active last); activating or deactivating a virtual camera's object is how code switches views.
//
// With a follow target the camera is a framing transposer: it keeps its own rotation and sits
// `cameraDistance` behind the target's position plus `followOffset`, along its forward axis, moving
// there over about `damping` seconds (0 keeps it exactly there). Without one it stays where its
// transform is. Either way its transform is its pose.

#include <cstdint>

#include "platform/camera_rig/CameraState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class VirtualCamera : public Behaviour {
  public:
    int priority = 10;
    Ref<Transform> follow;
    Vec3 followOffset{0, 0, 0};
    float cameraDistance = 10;
    float damping = 0;
    Lens lens;

    // The pose and lens as of the rig's last step (or the transform's, before any).
    [[nodiscard]] CameraState State() const;
    // Increases each time a virtual camera becomes active: the later one wins a priority tie.
    [[nodiscard]] std::uint64_t ActivationOrder() const { return activationOrder_; }

    // Moves the camera to where it should be this frame (the rig calls it once a frame).
    void UpdatePose(float dt);

    static void Reflect(TypeBuilder<VirtualCamera>& t) {
        t.Field("priority", &VirtualCamera::priority)
            .Field("follow", &VirtualCamera::follow)
            .Field("followOffset", &VirtualCamera::followOffset)
            .Field("cameraDistance", &VirtualCamera::cameraDistance)
            .Field("damping", &VirtualCamera::damping)
            .Field("lens", &VirtualCamera::lens);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraRig;
    std::uint64_t activationOrder_ = 0;
    bool placed_ = false;  // damping starts from the goal, not from wherever the camera was left
};

}  // namespace sw::platform
