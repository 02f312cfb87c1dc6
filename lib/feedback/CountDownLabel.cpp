#include "lib/feedback/CountDownLabel.h"

#include <any>

#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void CountDownLabel::Awake() {
    if (!UID.empty()) TweenExt::Add(*this, startEvent, [this] { StartCountDown(); });
}

void CountDownLabel::StartCountDown() {
    index = 0;
    const int count = static_cast<int>(stringList.size());
    if (count == 0) {
        // Nothing to count: end at once rather than leave a timer that an engine repeat count of
        // zero would run for ever, with the end event never sent.
        countDownTween.Cancel();
        EndCountDown();
        return;
    }
    // The first text shows as the call starts, each further one a period later; the end step
    // replaces the call in the handle once the last text is up.
    TweenExt::setTweenId(TweenExt::After(*this, STEP_TIME, [this] { UpdateText(); })
                             .SetOnStart([this] { UpdateText(); })
                             .SetRepeat(count),
                         countDownTween);
}

void CountDownLabel::UpdateText() {
    const int count = static_cast<int>(stringList.size());
    if (index >= count) return;
    if (platform::UIText* text = label.Get()) text->text = stringList[static_cast<std::size_t>(index)];
    ++index;
    if (index >= count) EndCountDown();
}

void CountDownLabel::EndCountDown() {
    TweenExt::setTweenId(TweenExt::After(*this, STEP_TIME,
                                         [this] {
                                             if (platform::UIText* text = label.Get()) text->text.clear();
                                         }),
                         countDownTween);
    TweenExt::Dispatch(*this, endEvent, std::any(UID));
}

}  // namespace sw::lib
