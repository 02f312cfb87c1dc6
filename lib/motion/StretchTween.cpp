/*
 * Turns stretch requests into scale tweens on one bound object. BindTo must come first: it records
 * the scale that Recover, Reset and TweenBy work from, while TweenTo ignores it. The object is
 * looked up again on each call, so callers must expect null tweens once it is gone.
 */
#include "lib/motion/StretchTween.h"

#include "platform/core/Transform.h"
#include "tween/TweenExt.h"

namespace sw::lib {

namespace {
constexpr float RECOVER_TIME = 0.1f;
}  // namespace

// Order within a pair matters: the first letter is the stretched axis, the second the compensating
// one. Under a Y lock, X gives XZ but Z gives ZX.
StretchAxis StretchTween::AxisFor(Axis requested, Axis lock) {
    if (lock == requested) return requested;
    switch (requested) {
        case Axis::X:
            return lock == Axis::Y ? Axis::XZ : lock == Axis::Z ? Axis::XY : Axis::X;
        case Axis::Y:
            return lock == Axis::X ? Axis::YZ : lock == Axis::Z ? Axis::YX : Axis::Y;
        case Axis::Z:
            return lock == Axis::X ? Axis::ZY : lock == Axis::Y ? Axis::ZX : Axis::Z;
        default:
            return requested;
    }
}

// Binding during a stretch records the stretched scale as the one to return to.
void StretchTween::BindTo(platform::SceneObject& object) {
    boundObject = platform::Ref<platform::SceneObject>(object);
    orgScale = object.GetTransform().LocalScale();
}

platform::Vec3 StretchTween::localScale() const {
    const platform::SceneObject* object = boundObject.Get();
    return object ? object->GetTransform().LocalScale() : platform::Vec3{1, 1, 1};
}

platform::TweenDescriptor* StretchTween::Recover() {
    platform::SceneObject* object = boundObject.Get();
    if (!object) return nullptr;
    return &tween::TweenExt::TweenScale(object->GetTransform(), orgScale, RECOVER_TIME);
}

void StretchTween::Reset() {
    if (platform::SceneObject* object = boundObject.Get()) object->GetTransform().SetLocalScale(orgScale);
}

platform::TweenDescriptor* StretchTween::TweenTo(float value, Axis axis) {
    platform::SceneObject* object = boundObject.Get();
    if (!object) return nullptr;
    return &ScaleUtil::TweenStretchTo(object->GetTransform(), value, axis);
}

platform::TweenDescriptor* StretchTween::TweenBy(float factor, Axis axis) {
    platform::SceneObject* object = boundObject.Get();
    if (!object) return nullptr;
    return &ScaleUtil::TweenStretchBy(object->GetTransform(), orgScale, factor, axis);
}

}  // namespace sw::lib
