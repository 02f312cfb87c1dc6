/*
 * Keeps messages in a ring of strings and shows them on one panel. Show hands the text to the live
 * instance, _Show stores it, and a repeating timer calls ShowNextOrHide, which takes one message
 * per tick while remainCount is above zero. Each message shown sets a hide timer in delayTween,
 * and HidePanel resets both ring indices.
 */
#include "lib/feedback/Toast.h"

#include <ctime>

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::TweenEase;
using tween::TweenExt;

const std::string& Toast::currentStr() const {
    static const std::string none;
    // An index of -1 means that no message is current, which reads as an empty string.
    if (strReadPointer < 0 || strReadPointer >= SLOTS) return none;
    return stringArray[static_cast<std::size_t>(strReadPointer)];
}

void Toast::Awake() {
    if (Toast* older = instance.Get(); older && older != this) GetWorld().Destroy(older->GetSceneObject());
    instance = *this;
    stringArray = {};
}

void Toast::Start() {
    if (platform::UIRect* rect = panel.Get()) {
        visiblePos = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
        // visiblePos must be set before this, because invisiblePos adds moveOffset to it.
        const platform::Vec3 hidden = invisiblePos();
        rect->anchoredPosition = {hidden.x, hidden.y};
        rect->GetSceneObject().SetActive(true);
        // From here on the banner hides exactly its own height above its place.
        moveOffset = rect->sizeDelta.y;
    }
    strReadPointer = -1;
    strWritePointer = -1;
}

void Toast::Show(const std::string& _str) {
    if (Toast* toast = instance.Get()) toast->_Show(_str);
}

void Toast::Test() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Hours 0 and 12 both leave 0 and read as 12; 15 reads as 03.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    _Show(fmt::format("{:02}:{:02}:{:02}", hour12, local.tm_min, local.tm_sec));
}

void Toast::_Show(const std::string& _str) {
    ++remainCount;
    // Both -1 (nothing written) and 14 (the last slot) lead to slot 0.
    strWritePointer = strWritePointer < 0 || strWritePointer >= SLOTS - 1 ? 0 : strWritePointer + 1;
    stringArray[static_cast<std::size_t>(strWritePointer)] = _str;
    // While the hide timer runs the panel is already out, so the new message just waits for the
    // next tick.
    if (!delayTween.isTweening()) {
        ShowPanel();
        ShowNextOrHide();
    }
    if (!showNextTween.isTweening())
        TweenExt::setTweenId(TweenExt::Every(*this, NEXT_PERIOD, [this] { ShowNextOrHide(); }), showNextTween);
}

void Toast::ShowPanel() {
    platform::UIRect* rect = panel.Get();
    if (!rect) return;
    const platform::Vec3 hidden = invisiblePos();
    rect->anchoredPosition = {hidden.x, hidden.y};
    TweenExt::setTweenId(TweenExt::TweenPos(*rect, visiblePos, SHOW_TIME).SetEase(TweenEase::OutElastic), showTween);
}

void Toast::ShowNextOrHide() {
    // An idle tick must leave the hide timer alone, or the panel would never go away.
    if (remainCount == 0) return;
    --remainCount;
    strReadPointer = strReadPointer < strWritePointer ? strReadPointer + 1 : 0;
    if (platform::UIText* text = label.Get()) text->text = currentStr();
    TweenExt::setTweenId(TweenExt::After(*this, HIDE_DELAY, [this] { HidePanel(); }), delayTween);
}

void Toast::HidePanel() {
    strReadPointer = -1;
    strWritePointer = -1;
    platform::UIRect* rect = panel.Get();
    if (!rect) return;
    rect->anchoredPosition = {visiblePos.x, visiblePos.y};
    TweenExt::setTweenId(TweenExt::TweenPos(*rect, invisiblePos(), HIDE_TIME).SetEase(TweenEase::InBack), hideTween);
}

}  // namespace sw::lib
