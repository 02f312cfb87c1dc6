#include "game/player/WalletChip.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/ui/UIRect.h"

namespace sw::game {
namespace {

// The length of the count as the label writes it (a minus sign included), without writing it:
// the wallet bar measures every chip on each change of the wallet.
int TextLength(std::int32_t count) {
    std::int64_t rest = count;
    int length = rest < 0 ? 2 : 1;
    if (rest < 0) rest = -rest;
    while (rest >= 10) {
        rest /= 10;
        ++length;
    }
    return length;
}

}  // namespace

void WalletChip::ShowCount(std::int32_t count, bool animate) {
    target_ = count;
    if (!hasShown_ || !animate || count == shown_) {
        hasShown_ = true;
        running_ = false;
        Write(count);
        return;
    }
    // A new count during a run starts from the number shown, so the display never jumps back.
    runFrom_ = shown_;
    runAge_ = 0;
    running_ = true;
}

void WalletChip::Update() {
    if (!running_) return;
    runAge_ += GetWorld().GetTime().unscaledDeltaTime;
    if (runAge_ >= COUNT_SECONDS) {
        running_ = false;
        Write(target_);
        return;
    }
    const float eased = platform::EvaluateEase(platform::TweenEase::OutQuad, runAge_ / COUNT_SECONDS);
    const float value = static_cast<float>(runFrom_) + static_cast<float>(target_ - runFrom_) * eased;
    Write(static_cast<std::int32_t>(std::lround(value)));
}

void WalletChip::Write(std::int32_t value) {
    shown_ = value;
    if (platform::UIText* label = countLabel.Get()) label->text = std::to_string(value);
}

float WalletChip::Width() const {
    const platform::UIText* label = countLabel.Get();
    const platform::UIRect* labelRect =
        label ? label->GetSceneObject().GetComponent<platform::UIRect>() : nullptr;
    const float fontSize = label ? label->fontSize : 0;
    const auto digits = static_cast<float>(TextLength(target_));
    // The label starts after the icon: its left offset is the icon's room.
    const float iconRoom = labelRect ? labelRect->anchoredPosition.x : 0;
    return iconRoom + digits * DIGIT_WIDTH * fontSize;
}

}  // namespace sw::game
