#pragma once
// A remembered object and its scale, for volume-preserving stretch tweens on it:
//
//   StretchTween stretch = StretchTween::LockY();
//   stretch.BindTo(crate);                       // records the crate's scale now
//   stretch.TweenToX(2);                         // y stays, z compensates: (2, 1, 0.5) from a cube
//
// The By forms stretch from the recorded scale (repeated calls do not add up); the To forms from
// the current one. The lock names the axis that must keep its value: a single-axis request then
// becomes the pair that lets the remaining axis alone compensate.

#include "lib/util/ScaleUtil.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::lib {

class StretchTween {
  public:
    using Axis = StretchAxis;

    platform::Ref<platform::SceneObject> boundObject;
    platform::Vec3 orgScale{1, 1, 1};
    Axis lockAxis = Axis::NONE;

    StretchTween() = default;
    explicit StretchTween(Axis axis) : lockAxis(axis) {}

    [[nodiscard]] static StretchTween LockX() { return StretchTween(Axis::X); }
    [[nodiscard]] static StretchTween LockY() { return StretchTween(Axis::Y); }
    [[nodiscard]] static StretchTween LockZ() { return StretchTween(Axis::Z); }
    void Lock(Axis axis) { lockAxis = axis; }

    // The axis a stretch of `requested` (X, Y or Z) uses under `lock`: the pair that keeps the
    // lock's axis, or the axis itself without a lock (or with a lock on that very axis).
    [[nodiscard]] static Axis AxisFor(Axis requested, Axis lock);

    void BindTo(platform::SceneObject& object);
    // Forgets the object; the object keeps its scale.
    void Destroy() { boundObject = {}; }
    // The bound object's local scale ((1, 1, 1) without one).
    [[nodiscard]] platform::Vec3 localScale() const;

    // Back to the recorded scale over 0.1 s; null without an object.
    platform::TweenDescriptor* Recover();
    // Back to the recorded scale at once.
    void Reset();

    // Null without an object. To: from the current scale; By: `factor` x the recorded value.
    platform::TweenDescriptor* TweenTo(float value, Axis axis);
    platform::TweenDescriptor* TweenBy(float factor, Axis axis);

    platform::TweenDescriptor* TweenToX(float value) { return TweenTo(value, AxisFor(Axis::X, lockAxis)); }
    platform::TweenDescriptor* TweenToY(float value) { return TweenTo(value, AxisFor(Axis::Y, lockAxis)); }
    platform::TweenDescriptor* TweenToZ(float value) { return TweenTo(value, AxisFor(Axis::Z, lockAxis)); }
    platform::TweenDescriptor* TweenByX(float factor) { return TweenBy(factor, AxisFor(Axis::X, lockAxis)); }
    platform::TweenDescriptor* TweenByY(float factor) { return TweenBy(factor, AxisFor(Axis::Y, lockAxis)); }
    platform::TweenDescriptor* TweenByZ(float factor) { return TweenBy(factor, AxisFor(Axis::Z, lockAxis)); }

    platform::TweenDescriptor* TweenToXY(float value) { return TweenTo(value, Axis::XY); }
    platform::TweenDescriptor* TweenToXZ(float value) { return TweenTo(value, Axis::XZ); }
    platform::TweenDescriptor* TweenToYX(float value) { return TweenTo(value, Axis::YX); }
    platform::TweenDescriptor* TweenToYZ(float value) { return TweenTo(value, Axis::YZ); }
    platform::TweenDescriptor* TweenToZX(float value) { return TweenTo(value, Axis::ZX); }
    platform::TweenDescriptor* TweenToZY(float value) { return TweenTo(value, Axis::ZY); }
    platform::TweenDescriptor* TweenByXY(float factor) { return TweenBy(factor, Axis::XY); }
    platform::TweenDescriptor* TweenByXZ(float factor) { return TweenBy(factor, Axis::XZ); }
    platform::TweenDescriptor* TweenByYX(float factor) { return TweenBy(factor, Axis::YX); }
    platform::TweenDescriptor* TweenByYZ(float factor) { return TweenBy(factor, Axis::YZ); }
    platform::TweenDescriptor* TweenByZX(float factor) { return TweenBy(factor, Axis::ZX); }
    platform::TweenDescriptor* TweenByZY(float factor) { return TweenBy(factor, Axis::ZY); }
};

}  // namespace sw::lib
