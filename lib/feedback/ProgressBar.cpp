/*
 * Holds a value inside a range and turns it into the 0..1 ratio the visual draws. SetProgress and
 * AnimateProgress both reach the visual through Draw, which records the ratio shown so that the
 * next animation can start from it.
 */
#include "lib/feedback/ProgressBar.h"

#include "lib/util/GameUtil.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::Vec2;
using tween::TweenExt;

void ProgressBar::ProgressData::currentValue(float value) {
    _value = GameUtil::Clamp(Vec2{min, max}, value);
}

float ProgressBar::ProgressData::ratio() const {
    if (min == max) return 0;
    // With a range of 0 to 200, a value of 50 reads as 0.25.
    return GameUtil::Remap(Vec2{min, max}, _value, Vec2{0, 1});
}

void ProgressBar::ProgressData::ratio(float value) {
    _value = GameUtil::Clamp(Vec2{min, max}, GameUtil::Lerp(Vec2{min, max}, value));
}

void ProgressBar::Init() {
    if (hasInit.Try()) return;
    // The visual measures itself here, before SetProgress draws for the first time.
    InitUI();
    data.min = 0;
    data.max = 1;
    SetProgress(0.5f);
}

void ProgressBar::SetMinMax(float a, float b) {
    data.min = a;
    data.max = b;
}

void ProgressBar::SetProgress(float input) {
    data.currentValue(input);
    // A running animation would otherwise draw over the new value on its next update.
    mainTween.Cancel();
    Draw(data.ratio());
}

void ProgressBar::Draw(float ratio) {
    // An animated update starts from what the bar shows, so a bar updated again mid-animation
    // goes on from there instead of jumping back.
    data.tweenRatio = ratio;
    UpdateUI(ratio);
}

platform::TweenDescriptor& ProgressBar::AnimateProgress(float input) {
    // The value takes its target at once and the drawn ratio alone eases, so value() reads the end
    // value during the animation.
    data.currentValue(input);
    platform::TweenDescriptor& animation = TweenExt::Tween(*this, data.tweenRatio, data.ratio())
                                               .SetDuration(ANIMATE_TIME)
                                               .SetEase(platform::TweenEase::OutCirc)
                                               .SetOnUpdate([this](float v) { Draw(v); })
                                               .SetOnComplete([this] { UpdateUIEnd(); });
    return TweenExt::setTweenId(animation, mainTween);
}

}  // namespace sw::lib
