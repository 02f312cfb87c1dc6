#pragma once
// Keeps a building's signs (its name and price bubble) from lying under the HUD: while any of
// their texts would cover a marked rectangle (UIKeepClear: the wallet's bar, the sound and haptics
// toggles) on the screen, the signs fade out together, and fade back in once they are clear. The
// camera follows the player, so a building near the top of the screen would otherwise put its
// price under the bar.
//
// A text's rectangle is reckoned from its characters (a capital or digit about DIGIT_WIDTH line
// heights wide, an inline icon ICON_WIDTH), its plate and its size on the screen, with `margin`
// pixels to spare: no font is needed. Where the signs lie is looked at RECHECK_SECONDS apart, not
// every frame: a fade takes longer than that. Only the picture changes, so it all runs on drawn
// frames alone (DrawUpdate): a headless run does none of it.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::game {

class SignClearance : public platform::Behaviour {
  public:
    static constexpr float FADE_SECONDS = 0.15f;
    static constexpr float RECHECK_SECONDS = 0.1f;
    static constexpr float DIGIT_WIDTH = 0.66f;
    static constexpr float ICON_WIDTH = 1.1f;

    float margin = 8;

    // How much the signs show now: 1 clear of the HUD, 0 faded out.
    [[nodiscard]] float Shown() const { return shown_; }
    // Where `text` lies on the screen as `camera` sees it (pixels, origin bottom-left); nothing
    // when it is empty or behind the camera.
    [[nodiscard]] static std::optional<platform::ScreenRect> ScreenRectOf(const platform::WorldText& text,
                                                                          const platform::Camera& camera);

    void Start() override;
    void DrawUpdate() override;

    static void Reflect(platform::TypeBuilder<SignClearance>& t) {
        t.Field("margin", &SignClearance::margin);
    }

  private:
    [[nodiscard]] bool UnderTheHud() const;

    struct Sign {
        platform::Ref<platform::WorldText> text;
        float alpha = 1;  // as authored
    };
    std::vector<Sign> signs_;
    float shown_ = 1;
    bool underTheHud_ = false;
    float recheckIn_ = 0;  // unscaled seconds to the next look; the first frame looks
};

}  // namespace sw::game
