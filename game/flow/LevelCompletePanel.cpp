/*
 * Adds up the coins earned and the time played in a level, and shows both in a panel when the
 * level completes. Start restores totals stored by an earlier run; the wallet listener and Update
 * then add to them, and Save stores them on pause and quit. Show sets finished_, which nothing
 * here clears: it freezes both totals and keeps Save from writing back the key that Show deletes.
 */
#include "game/flow/LevelCompletePanel.h"

#include <fmt/format.h>

#include <cmath>

#include "game/player/PlayerRes.h"
#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

std::string LevelCompletePanel::SAVE_KEY() const {
    const std::string id = lib::GameUtil::GetGUID(*this);
    return id.empty() ? std::string() : "LevelCompletePanel/" + id;
}

// Fractions are dropped and negative times count as zero. Minutes do not roll over into hours:
// 65.9 gives 1:05 and 3600 gives 60:00.
std::string LevelCompletePanel::FormatTime(double seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void LevelCompletePanel::Awake() {
    const platform::Ref<LevelCompletePanel> self(*this);
    TweenExt::Add(*this, GameEvent::PlayerResUpdate, [self] {
        if (LevelCompletePanel* p = self.Get()) p->OnWalletChanged();
    });
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (LevelCompletePanel* p = self.Get()) p->Show();
    });
}

void LevelCompletePanel::Start() {
    lastCoins_ = PlayerRes::GetRes(ResourceType::Coin);
    const std::string key = SAVE_KEY();
    if (key.empty()) return;
    const std::optional<platform::Json> stored = platform::SaveService::Store(GetWorld()).LoadJson(key);
    if (!stored || !stored->is_object()) return;
    // The two members are checked separately, so one of the wrong type keeps its current value
    // without losing the other. Negative numbers become zero.
    if (const auto it = stored->find("coinsEarned"); it != stored->end() && it->is_number_integer())
        coinsEarned = std::max(0, it->get<std::int32_t>());
    if (const auto it = stored->find("playSeconds"); it != stored->end() && it->is_number())
        playSeconds = std::max(0.0, it->get<double>());
}

void LevelCompletePanel::Update() {
    if (!finished_) playSeconds += GetWorld().GetTime().deltaTime;
}

void LevelCompletePanel::OnWalletChanged() {
    const std::int32_t coins = PlayerRes::GetRes(ResourceType::Coin);
    // Only rises count: a wallet going 100, 130, 50, 70 adds 30 and then 20. lastCoins_ follows
    // the falls too, or the rise from 50 to 70 would be missed.
    if (!finished_ && coins > lastCoins_) coinsEarned += coins - lastCoins_;
    lastCoins_ = coins;
}

void LevelCompletePanel::Show() {
    if (finished_) return;
    finished_ = true;
    if (const std::string key = SAVE_KEY(); !key.empty())
        platform::SaveService::Store(GetWorld()).Delete(key);
    if (platform::UIText* title = titleLabel.Get())
        title->text = fmt::format("Level {} complete!", levelNumber);
    if (platform::UIText* coins = coinsLabel.Get())
        coins->text = fmt::format("Coins earned: {}", coinsEarned);
    if (platform::UIText* time = timeLabel.Get())
        time->text = fmt::format("Time: {}", FormatTime(playSeconds));
    // Fade and growth ignore the time scale, so they also play while the game is slowed or
    // stopped.
    if (platform::UIGroup* fade = group.Get()) {
        fade->alpha = 0;
        TweenExt::setTweenId(TweenExt::TweenUIAlpha(*fade, 1, SHOW_SECONDS).SetIgnoreTimeScale(true),
                             fadeTween);
    }
    if (platform::UIRect* box = panel.Get()) {
        box->GetSceneObject().SetActive(true);
        box->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        TweenExt::setTweenId(TweenExt::TweenScale(*box, {1, 1, 1}, SHOW_SECONDS)
                                 .SetEase(platform::TweenEase::OutBack)
                                 .SetIgnoreTimeScale(true),
                             growTween);
    }
}

void LevelCompletePanel::Save() {
    const std::string key = SAVE_KEY();
    if (finished_ || key.empty()) return;
    platform::SaveService::Store(GetWorld())
        .SaveJson(key, platform::Json{{"coinsEarned", coinsEarned}, {"playSeconds", playSeconds}});
}

void LevelCompletePanel::OnApplicationPause(bool /*paused*/) {
    Save();
}

void LevelCompletePanel::OnApplicationQuit() {
    Save();
}

}  // namespace sw::game
