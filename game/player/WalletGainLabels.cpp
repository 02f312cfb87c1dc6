#include "game/player/WalletGainLabels.h"

#include "game/economy/GainLabel.h"
#include "game/player/PlayerRes.h"
#include "platform/core/FrameTime.h"

namespace sw::game {

void WalletGainLabels::LateUpdate() {
    if (!PlayerRes::instance.IsAlive()) return;
    const std::int32_t coins = PlayerRes::GetRes(ResourceType::Coin);
    // The first look only learns what the wallet holds: a loaded wallet was not just paid.
    if (lastCoins_ && coins > *lastCoins_) gathered_ += coins - *lastCoins_;
    lastCoins_ = coins;
    if (gathered_ <= 0) return;
    gatheringFor_ += platform::Time::DeltaTime();
    if (gatheringFor_ < gatherTime) return;
    if (const platform::Transform* over = target.Get()) GainLabel::Show(over->Position(), ResourceType::Coin, gathered_);
    gathered_ = 0;
    gatheringFor_ = 0;
}

}  // namespace sw::game
