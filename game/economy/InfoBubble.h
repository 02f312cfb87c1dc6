#pragma once
// The small world-space bubble above a facility that shows its price, level or research goal. It
// grows while the player stands in the facility's info zone and shrinks back when they leave.
//
// Every scale change goes through the one `scaleTween` handle: a new tween cancels the running
// one, so a quick enter-and-leave never leaves two tweens fighting over the scale, and each tween
// starts from wherever the bubble is.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class InfoBubble : public platform::Behaviour {
  public:
    static constexpr float LARGE_SCALE = 1.5f;
    static constexpr float SCALE_TIME = 0.2f;

    platform::Ref<platform::WorldText> mainLabel;
    platform::Ref<platform::WorldText> subLabel;
    // Optional: bubbles without a picture are only given texts.
    platform::Ref<platform::SpriteRenderer> mainSprite;
    // The local scale as authored, recorded before the first frame.
    platform::Vec3 orgSalce{1, 1, 1};
    tween::TweenID scaleTween;

    void ToLargeSize();
    void ToSmallSize();
    void Hide();

    void SetString1(const std::string& text);
    void SetString2(const std::string& text);
    void SetSprite1(const std::string& sprite);

    void Start() override;

    static void Reflect(platform::TypeBuilder<InfoBubble>& t) {
        t.Field("mainLabel", &InfoBubble::mainLabel)
            .Field("subLabel", &InfoBubble::subLabel)
            .Field("mainSprite", &InfoBubble::mainSprite);
    }

  private:
    void ScaleTo(const platform::Vec3& scale);
};

}  // namespace sw::game
