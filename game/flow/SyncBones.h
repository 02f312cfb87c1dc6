#pragma once
// Makes one bone hierarchy follow another of the same shape: after every per-frame update, each
// bone under `targetBone` takes the local position and rotation of its counterpart under
// `sourceBone` (the child of the same index), depth first. Local scale is not copied.
//
// Where the target has fewer children than the source, the copy of that bone's children stops at
// the first missing one (the rest of the rig is still copied); the mismatch is a rig error and is
// logged once.

#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class SyncBones : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> sourceBone;
    platform::Ref<platform::Transform> targetBone;

    void LateUpdate() override;
    void SyncTransform(const platform::Transform& source, platform::Transform& target);

    static void Reflect(platform::TypeBuilder<SyncBones>& t) {
        t.Field("sourceBone", &SyncBones::sourceBone).Field("targetBone", &SyncBones::targetBone);
    }

  private:
    void ReportOnce(const char* problem);
    platform::LogOnce mismatch_;
};

}  // namespace sw::game
