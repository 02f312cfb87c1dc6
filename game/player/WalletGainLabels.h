#pragma once
// A floating "+N coins" over the character whenever coins reach the wallet (a market's coin pile,
// the chest). Coins come one every few hundredths of a second, so the gains of a short span are
// added up into one label instead of a stream of "+1"s.
//
// It only watches the wallet: nothing here pays, saves or starts a timer of the game.

#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class WalletGainLabels : public platform::Behaviour {
  public:
    // Who the label floats over.
    platform::Ref<platform::Transform> target;
    // The span whose gains make one label, in seconds: as long as a label lives, so that one has
    // gone before the next rises from the same spot.
    float gatherTime = 1.2f;

    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<WalletGainLabels>& t) {
        t.Field("target", &WalletGainLabels::target).Field("gatherTime", &WalletGainLabels::gatherTime);
    }

  private:
    std::optional<std::int32_t> lastCoins_;
    std::int32_t gathered_ = 0;
    float gatheringFor_ = 0;
};

}  // namespace sw::game
