#pragma once
// The wallet: the single count of everything the player owns in the current level. It is the
// authority on amounts; the carried stack shows the same amounts as items, one per unit.
//
// Only the kinds the scene lists in `saveResources` are tracked (their values there are a fresh
// level's starting amounts); any other kind reads as 0 and cannot be raised. Every change goes
// through Add or Minus and is broadcast as PlayerResUpdate with the kind as its data, also for an
// untracked kind, so that labels refresh either way. No lower bound is enforced: callers test
// GetRes or HasRes before taking.
//
// Saved under "PlayerRes/" + the identifier of its scene object as {"Coin": 12, "RawSugar": 0};
// the saved value is deleted when the level is completed, so a replay starts from the scene. A
// wallet whose scene object has no identifier neither loads nor stores: its key would be the bare
// prefix, shared with every other level's wallet.

#include <cstdint>
#include <map>
#include <string>

#include "game/economy/ResourceType.h"
#include "game/flow/IdleParticipant.h"
#include "game/flow/ObjectSaveKey.h"
#include "game/flow/SaveKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

// Kind -> count. Scenes and saves write it as a JSON object keyed by kind names.
using SaveResDict = std::map<ResourceType, std::int32_t>;

class PlayerRes : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<PlayerRes> instance;

    SaveResDict saveResources;

    // All act on the registered wallet; with none registered they read 0 and change nothing.
    [[nodiscard]] static std::int32_t GetRes(ResourceType type);
    [[nodiscard]] static bool HasRes(ResourceType type) { return GetRes(type) > 0; }
    static void Add(ResourceType type, std::int32_t count);
    static void Minus(ResourceType type, std::int32_t count);

    // "PlayerRes/" + the identifier text of this wallet's scene object.
    [[nodiscard]] std::string SAVE_KEY() const;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::PlayerRes;
    }
    // Registers this wallet (the newest one wins), then merges the saved counts into the scene's.
    void Init() override;
    // Stores every tracked kind, zero counts included.
    void Save() override;

    static void Reflect(platform::TypeBuilder<PlayerRes>& t) {
        t.Field("saveResources", &PlayerRes::saveResources);
    }

  protected:
    void Awake() override;

  private:
    [[nodiscard]] bool HasIdentifier() const;
    // Saved pairs overwrite (or add to) the scene's; kinds the save lacks keep their scene values.
    void Load();
    void Change(ResourceType type, std::int32_t delta);

    ObjectSaveKey saveKey_{&SaveKeys::PlayerRes};
};

}  // namespace sw::game
