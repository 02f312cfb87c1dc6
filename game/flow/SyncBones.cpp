/*
 * Copies a source rig's local pose onto a target rig once per LateUpdate. Both roots are looked up
 * again each frame, then the recursion walks the two trees in step by child index.
 */
#include "game/flow/SyncBones.h"

#include "platform/core/SceneObject.h"

namespace sw::game {

void SyncBones::LateUpdate() {
    const platform::Transform* source = sourceBone.Get();
    platform::Transform* target = targetBone.Get();
    if (!source || !target) {
        ReportOnce("a bone is missing");
        return;
    }
    SyncTransform(*source, *target);
}

void SyncBones::SyncTransform(const platform::Transform& source, platform::Transform& target) {
    target.SetLocalPosition(source.LocalPosition());
    target.SetLocalRotation(source.LocalRotation());
    // The source's child count bounds the loop, so extra children on the target keep the pose they
    // have.
    for (int i = 0; i < source.ChildCount(); ++i) {
        platform::Transform* targetChild = target.GetChild(i);
        if (!targetChild) {
            ReportOnce("the target rig has fewer bones than the source");
            return;
        }
        SyncTransform(*source.GetChild(i), *targetChild);
    }
}

void SyncBones::ReportOnce(const char* problem) {
    mismatch_.Warning("SyncBones on '{}': {}; those bones are not copied", GetSceneObject().GetName(),
                      problem);
}

}  // namespace sw::game
