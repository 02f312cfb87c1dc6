#pragma once
// A stretch pulse a scene sets up and anything may replay: Play stretches one axis of the object
// (the others compensating, so the volume stays) and springs it to a target, relative to the scale
// recorded before the first frame. Playing again ends the running pulse first, so plays never
// stack; Cancel puts the recorded scale back.
//
// `type` says how `a` and `b` are read: A_To_B jumps the stretched axis to a and tweens it to b;
// A_By_B jumps to a and tweens to b x the recorded value; To_B and By_B tween from where the
// object is. A lock keeps one axis unchanged (the third axis alone compensates). Scenes write
// `type` as "stretchType", since "type" names the class in a component entry.

#include <cstdint>

#include "lib/motion/StretchTween.h"
#include "lib/motion/TweenEaseNames.h"
#include "lib/util/TryTrue.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenID.h"

namespace sw::lib {

class TweenStretch : public platform::Behaviour {
  public:
    enum class Axis3 : std::int32_t { X = 0, Y = 1, Z = 2 };
    enum class AxisLock : std::int32_t { NONE = 0, X = 1, Y = 2, Z = 3 };
    enum class Type : std::int32_t { A_To_B = 0, A_By_B = 1, To_B = 2, By_B = 3 };

    Axis3 stretchAxis = Axis3::X;
    AxisLock lockAxis = AxisLock::NONE;
    StretchAxis tweenAxis = StretchAxis::NONE;  // from the two above
    platform::TweenEase easeType = platform::TweenEase::OutElastic;
    float time = 1;
    float overshoot = 2;  // elastic eases only
    Type type = Type::By_B;
    float a = 3;
    float b = 1;
    StretchTween stretchTween;
    tween::TweenID mainTween;
    platform::Vec3 orgScale{1, 1, 1};

    void Play();
    // The running pulse jumps to its end and stops.
    void Skip();
    // Stops the pulse and puts the recorded scale back.
    void Cancel();

    // After the scene's configuration changed: a lock on the stretched axis gives way (cleared
    // when the stretch axis was the one changed, else the stretch axis moves off it), then
    // `tweenAxis` is derived again.
    void OnValidate();
    // The axis the two settings give.
    [[nodiscard]] StretchAxis DeriveTweenAxis() const;

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<TweenStretch>& t) {
        t.Field("stretchAxis", &TweenStretch::stretchAxis)
            .Field("lockAxis", &TweenStretch::lockAxis)
            .Field("easeType", &TweenStretch::easeType)
            .Field("time", &TweenStretch::time)
            .Field("overshoot", &TweenStretch::overshoot)
            .Field("stretchType", &TweenStretch::type)  // "type" names the class in a scene
            .Field("a", &TweenStretch::a)
            .Field("b", &TweenStretch::b);
    }

  private:
    // The scale is recorded once: before the first frame, or by a play that comes first.
    void RecordScale();

    TryTrue scaleRecorded_;
    Axis3 validatedStretchAxis_ = Axis3::X;
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::TweenStretch::Axis3> {
    using E = sw::lib::TweenStretch::Axis3;
    static constexpr std::pair<E, std::string_view> values[] = {{E::X, "X"}, {E::Y, "Y"}, {E::Z, "Z"}};
};

template <>
struct sw::platform::EnumNames<sw::lib::TweenStretch::AxisLock> {
    using E = sw::lib::TweenStretch::AxisLock;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::NONE, "NONE"}, {E::X, "X"}, {E::Y, "Y"}, {E::Z, "Z"}};
};

template <>
struct sw::platform::EnumNames<sw::lib::TweenStretch::Type> {
    using E = sw::lib::TweenStretch::Type;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::A_To_B, "A_To_B"}, {E::A_By_B, "A_By_B"}, {E::To_B, "To_B"}, {E::By_B, "By_B"}};
};
