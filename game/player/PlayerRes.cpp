#include "game/player/PlayerRes.h"

#include <limits>

#include "game/flow/BecomeInstance.h"
#include "game/flow/SaveKeys.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/save/SaveService.h"
#include "platform/scene/FieldCodec.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using tween::GameEvent;
using tween::TweenExt;

// A saved count as the 32-bit integer it was written as; nullopt for anything else.
std::optional<std::int32_t> SavedCount(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t PlayerRes::GetRes(ResourceType type) {
    const PlayerRes* wallet = instance.Get();
    if (!wallet) return 0;
    const auto it = wallet->saveResources.find(type);
    return it == wallet->saveResources.end() ? 0 : it->second;
}

void PlayerRes::Add(ResourceType type, std::int32_t count) {
    if (PlayerRes* wallet = instance.Get()) wallet->Change(type, count);
}

void PlayerRes::Minus(ResourceType type, std::int32_t count) {
    if (PlayerRes* wallet = instance.Get()) wallet->Change(type, -count);
}

void PlayerRes::Change(ResourceType type, std::int32_t delta) {
    const auto it = saveResources.find(type);
    if (it != saveResources.end()) it->second += delta;
    TweenExt::Dispatch(*this, GameEvent::PlayerResUpdate, std::any(type));
}

std::string PlayerRes::SAVE_KEY() const {
    return SaveKeys::PlayerRes(lib::GameUtil::GetGUID(*this));
}

void PlayerRes::Awake() {
    // By reference: the newest-wins rule may destroy this behaviour while its scene object, to
    // which the listener is bound, lives on.
    const platform::Ref<PlayerRes> self(*this);
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (PlayerRes* wallet = self.Get())
            platform::SaveService::Store(wallet->GetWorld()).Delete(wallet->SAVE_KEY());
    });
}

void PlayerRes::Init() {
    BecomeInstance(instance, *this);
    Load();
}

void PlayerRes::Load() {
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    const std::string key = SAVE_KEY();
    if (!store.HasKey(key)) return;
    const std::optional<nlohmann::json> saved = store.LoadShaped(key, platform::JsonShape::Object);
    if (!saved) return;  // the store has logged the bad value; the scene's amounts stand
    for (auto it = saved->begin(); it != saved->end(); ++it) {
        const std::optional<ResourceType> kind = platform::EnumFromName<ResourceType>(it.key());
        const std::optional<std::int32_t> count = SavedCount(it.value());
        if (!kind || !count) {
            platform::LogWarning(
                "PlayerRes: saved pair \"{}\": {} under '{}' is not a kind and a count; skipped", it.key(),
                it.value().dump(), key);
            continue;
        }
        saveResources[*kind] = *count;
    }
}

void PlayerRes::Save() {
    platform::SaveService::Store(GetWorld())
        .SaveJson(SAVE_KEY(), platform::FieldCodec<SaveResDict>::Write(saveResources));
}

}  // namespace sw::game
