/*
 * Eases the bubble between its sizes and fills in its labels and picture, passing over a part that
 * is not set.
 */
#include "game/economy/InfoBubble.h"

#include "tween/TweenExt.h"

namespace sw::game {

void InfoBubble::Start() {
    // Has to be recorded before the bubble is scaled, since the other sizes derive from it: an
    // authored 2 grows to 3 and shrinks back to 2.
    orgSalce = GetTransform().LocalScale();
    ToSmallSize();
}

void InfoBubble::ToLargeSize() {
    ScaleTo(orgSalce * LARGE_SCALE);
}

void InfoBubble::ToSmallSize() {
    ScaleTo(orgSalce);
}

void InfoBubble::Hide() {
    ScaleTo({0, 0, 0});
}

void InfoBubble::ScaleTo(const platform::Vec3& scale) {
    tween::TweenExt::setTweenId(
        tween::TweenExt::TweenScale(GetTransform(), scale, SCALE_TIME).SetEase(platform::TweenEase::OutSine),
        scaleTween);
}

void InfoBubble::SetString1(const std::string& text) {
    if (platform::WorldText* label = mainLabel.Get()) label->text = text;
}

void InfoBubble::SetString2(const std::string& text) {
    if (platform::WorldText* label = subLabel.Get()) label->text = text;
}

void InfoBubble::SetSprite1(const std::string& sprite) {
    if (platform::SpriteRenderer* renderer = mainSprite.Get()) renderer->sprite = sprite;
}

}  // namespace sw::game
