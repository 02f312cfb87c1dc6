#include "game/flow/GameSounds.h"

#include <any>

#include "game/flow/BecomeInstance.h"
#include "game/player/PlayerRes.h"
#include "platform/audio/AudioService.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

void GameSounds::Play(GameSound cue) {
    const GameSounds* sounds = instance.Get();
    if (!sounds || !sounds->IsEnabled()) return;
    // Nobody hears the silent recorder of headless runs, and a cue is not free: its rising pitch
    // starts a timer, and the tweening engine's slot order is part of how a level plays out. So a
    // run without a sound output plays exactly as it did before the game had sounds.
    if (platform::AudioService::Of(sounds->GetWorld()).Recorder()) return;
    if (lib::AudioNode* node = sounds->NodeOf(cue)) node->Play();
}

lib::AudioNode* GameSounds::NodeOf(GameSound cue) const {
    switch (cue) {
        case GameSound::Collect:
            return collectSound.Get();
        case GameSound::Pay:
            return paySound.Get();
        case GameSound::Sell:
            return sellSound.Get();
        case GameSound::Upgrade:
            return upgradeSound.Get();
        case GameSound::Unlock:
            return unlockSound.Get();
        case GameSound::Door:
            return doorSound.Get();
    }
    return nullptr;
}

void GameSounds::Awake() {
    BecomeInstance(instance, *this);
    const platform::Ref<GameSounds> self(*this);
    TweenExt::Add(*this, GameEvent::PlayerResUpdate, [self](const platform::TweenEvent& e) {
        GameSounds* sounds = self.Get();
        const auto* kind = std::any_cast<ResourceType>(&e.data);
        if (sounds && kind) sounds->OnWalletChanged(*kind);
    });
    TweenExt::Add(*this, GameEvent::FacilityUpgraded, [] { Play(GameSound::Upgrade); });
    TweenExt::Add(*this, GameEvent::LevelComplete, [] { Play(GameSound::Door); });
}

void GameSounds::Start() {
    // The loaded wallet is where counting starts: loading is not a pick-up.
    if (const PlayerRes* wallet = PlayerRes::instance.Get()) {
        for (const auto& [kind, count] : wallet->saveResources)
            lastCounts_[kind] = count;
    }
}

void GameSounds::OnWalletChanged(ResourceType kind) {
    const std::int32_t now = PlayerRes::GetRes(kind);
    const auto [it, first] = lastCounts_.try_emplace(kind, now);
    const std::int32_t before = it->second;
    it->second = now;
    if (first || now == before) return;
    Play(now > before ? GameSound::Collect : GameSound::Pay);
}

}  // namespace sw::game
