#pragma once
// A value within a range for bar visuals, with an animated update. The base draws nothing: a
// visual overrides InitUI, UpdateUI(ratio) and UpdateUIEnd (RectangleProgressBar is one).
//
//   bar.SetMinMax(0, cost);
//   bar.AnimateProgress(paid);   // eases the bar there over half a second

#include "lib/util/TryTrue.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "tween/TweenID.h"

namespace sw::lib {

class ProgressBar : public platform::Behaviour {
  public:
    static constexpr float ANIMATE_TIME = 0.5f;

    struct ProgressData {
        float _value = 0;
        float min = 0;
        float max = 1;
        // Where an animated update starts from.
        float tweenRatio = 0;

        [[nodiscard]] float currentValue() const { return _value; }
        void currentValue(float value);
        // 0 when the range is empty.
        [[nodiscard]] float ratio() const;
        void ratio(float value);

        static void Describe(platform::StructBuilder<ProgressData>& b) {
            b.Field("_value", &ProgressData::_value)
                .Field("min", &ProgressData::min)
                .Field("max", &ProgressData::max)
                .Field("tweenRatio", &ProgressData::tweenRatio);
        }
    };

    ProgressData data;
    tween::TweenID mainTween;
    TryTrue hasInit;

    [[nodiscard]] float value() const { return data._value; }

    // Once per bar: InitUI, the range 0..1, then half full.
    void Init();
    // The value is not re-clamped to the new range.
    void SetMinMax(float a, float b);
    void SetProgress(float input);
    platform::TweenDescriptor& AnimateProgress(float input);

    void Awake() override { Init(); }

    static void Reflect(platform::TypeBuilder<ProgressBar>& t) {
        t.Field("data", &ProgressBar::data).Field("hasInit", &ProgressBar::hasInit);
    }

  protected:
    virtual void InitUI() {}
    virtual void UpdateUI(float /*ratio*/) {}
    virtual void UpdateUIEnd() {}

  private:
    void Draw(float ratio);
};

}  // namespace sw::lib
