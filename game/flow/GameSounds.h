#pragma once
// The level's sound cues. Each cue is an AudioNode in the scene (its clip, its source and its
// rising pitch), so a quick run of pick-ups or payments climbs and the next run starts low again.
//
// Most cues follow the game's events: a kind rising in the wallet is a pick-up (collect), a kind
// falling is a payment (pay: coins into an upgrade, goods into a machine or a research goal), an
// upgraded facility is `upgrade`, the paid door is `door`. A sale and a facility's first
// appearance have no event: the market and the facility registry call Play for them.
//
// Sound only: nothing here changes the game. With no GameSounds in the scene, or while the world's
// sound output is the silent recorder of headless runs, Play does nothing.

#include <cstdint>
#include <map>

#include "game/economy/ResourceType.h"
#include "lib/feedback/AudioNode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

enum class GameSound : std::uint8_t { Collect, Pay, Sell, Upgrade, Unlock, Door };

class GameSounds : public platform::Behaviour {
  public:
    static inline platform::Ref<GameSounds> instance;

    platform::Ref<lib::AudioNode> collectSound;
    platform::Ref<lib::AudioNode> paySound;
    platform::Ref<lib::AudioNode> sellSound;
    platform::Ref<lib::AudioNode> upgradeSound;
    platform::Ref<lib::AudioNode> unlockSound;
    platform::Ref<lib::AudioNode> doorSound;

    // Plays the cue on the level's sounds, if the level has them.
    static void Play(GameSound cue);

    static void Reflect(platform::TypeBuilder<GameSounds>& t) {
        t.Field("collectSound", &GameSounds::collectSound)
            .Field("paySound", &GameSounds::paySound)
            .Field("sellSound", &GameSounds::sellSound)
            .Field("upgradeSound", &GameSounds::upgradeSound)
            .Field("unlockSound", &GameSounds::unlockSound)
            .Field("doorSound", &GameSounds::doorSound);
    }

  protected:
    void Awake() override;
    void Start() override;

  private:
    [[nodiscard]] lib::AudioNode* NodeOf(GameSound cue) const;
    // Compares the kind's count with the last one seen and sounds the difference.
    void OnWalletChanged(ResourceType kind);

    std::map<ResourceType, std::int32_t> lastCounts_;
};

}  // namespace sw::game
