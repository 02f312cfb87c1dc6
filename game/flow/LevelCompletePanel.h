#pragma once
// The panel that tells the player the level is done, shown from the door's payment through the
// exit flight: the level's number, the coins earned in it and the time it took. It is drawn after
// the black cover, so it stays readable while the screen fades to black behind it.
//
// Coins earned are every coin that came into the wallet during the level; the time is the scaled
// play time. Both run across restarts: they are stored under "LevelCompletePanel/" + the
// identifier of the panel's scene object on every application pause, resume and quit, as
// {"coinsEarned": 120, "playSeconds": 301.5}, and deleted when the level is completed.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tween/TweenID.h"

namespace sw::game {

class LevelCompletePanel : public platform::Behaviour {
  public:
    static constexpr float SHOW_SECONDS = 0.3f;

    int levelNumber = 1;
    // The panel's fade (on this object, invisible until the level ends) and its box (inactive until
    // then), which grows in.
    platform::Ref<platform::UIGroup> group;
    platform::Ref<platform::UIRect> panel;
    platform::Ref<platform::UIText> titleLabel;
    platform::Ref<platform::UIText> coinsLabel;
    platform::Ref<platform::UIText> timeLabel;
    tween::TweenID fadeTween;
    tween::TweenID growTween;

    std::int32_t coinsEarned = 0;
    double playSeconds = 0;

    // "LevelCompletePanel/" + the identifier of this panel's scene object; empty without one.
    [[nodiscard]] std::string SAVE_KEY() const;
    // "1:05", "12:00": minutes and seconds.
    [[nodiscard]] static std::string FormatTime(double seconds);
    // Fills the texts and shows the panel.
    void Show();

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<LevelCompletePanel>& t) {
        t.Field("levelNumber", &LevelCompletePanel::levelNumber)
            .Field("group", &LevelCompletePanel::group)
            .Field("panel", &LevelCompletePanel::panel)
            .Field("titleLabel", &LevelCompletePanel::titleLabel)
            .Field("coinsLabel", &LevelCompletePanel::coinsLabel)
            .Field("timeLabel", &LevelCompletePanel::timeLabel);
    }

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void OnWalletChanged();
    void Save();

    std::int32_t lastCoins_ = 0;
    bool finished_ = false;
};

}  // namespace sw::game
