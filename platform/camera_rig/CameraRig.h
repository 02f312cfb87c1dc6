#pragma once
// The world's virtual-camera rig: the active virtual cameras, the brains that show them and the
// camera impulses in flight. Once a frame, in the camera-rig phase (after constraints, so the
// targets have reached their final places), it moves every virtual camera, then lets every
// brain choose and blend, then forgets the impulses that are over. Made on first use.

#include <vector>

#include "platform/camera_rig/CameraImpulse.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace sw::platform {

class VirtualCamera;
class CameraBrain;

class CameraRig final : public Service {
  public:
    explicit CameraRig(World& world);
    ~CameraRig() override;
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    // The world's rig, made on first use.
    static CameraRig& Of(World& world);

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    // The active virtual camera with the highest priority (the latest activated on a tie), or null.
    [[nodiscard]] VirtualCamera* HighestPriority() const;

    void AddImpulse(const CameraImpulse& impulse);
    // The sum of the shakes in flight, now.
    [[nodiscard]] Vec3 ImpulseOffset() const;
    [[nodiscard]] std::size_t ImpulseCount() const { return impulses_.size(); }

    // The frame's rig work (the phase hook calls it).
    void Step();

  private:
    World& world_;
    World::HookId hook_ = 0;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::vector<CameraImpulse> impulses_;
    std::uint64_t nextActivation_ = 1;
};

}  // namespace sw::platform
