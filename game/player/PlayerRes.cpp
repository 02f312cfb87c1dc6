#include "game/player/PlayerRes.h"

#include <algorithm>
#include <limits>

#include "game/flow/BecomeInstance.h"
#include "game/flow/LoadedValue.h"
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

// A saved whole number (one beyond 64 bits reads as the largest), for the caller to bring into
// range; nullopt for anything else.
std::optional<std::int64_t> SavedCount(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        constexpr auto HIGHEST = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(std::min(v, HIGHEST));
    }
    return value.get<std::int64_t>();
}

// A kind the wallet can hold: a named one, and not the "no kind" value.
std::optional<ResourceType> SavedKind(const std::string& name) {
    const std::optional<ResourceType> kind = platform::EnumFromName<ResourceType>(name);
    if (kind == ResourceType::None) return std::nullopt;
    return kind;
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
        PlayerRes* wallet = self.Get();
        if (wallet && wallet->HasIdentifier())
            platform::SaveService::Store(wallet->GetWorld()).Delete(wallet->SAVE_KEY());
    });
}

void PlayerRes::Init() {
    BecomeInstance(instance, *this);
    Load();
}

void PlayerRes::Load() {
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    if (!HasIdentifier()) return;
    const std::string key = SAVE_KEY();
    if (!store.HasKey(key)) return;
    const std::optional<nlohmann::json> saved = store.LoadShaped(key, platform::JsonShape::Object);
    if (!saved) return;  // the store has logged the bad value; the scene's amounts stand
    for (auto it = saved->begin(); it != saved->end(); ++it) {
        const std::optional<ResourceType> kind = SavedKind(it.key());
        const std::optional<std::int64_t> count = SavedCount(it.value());
        if (!kind || !count) {
            platform::LogWarning(
                "PlayerRes: saved pair \"{}\": {} under '{}' is not a kind and a count; skipped", it.key(),
                it.value().dump(), key);
            continue;
        }
        saveResources[*kind] = LoadedValue::Count(*count, key, it.key());
    }
}

bool PlayerRes::HasIdentifier() const {
    return !lib::GameUtil::GetGUID(*this).empty();
}

void PlayerRes::Save() {
    const std::string& key = saveKey_.Of(*this);
    if (key.empty()) return;
    platform::SaveService::Store(GetWorld()).SaveValue(key, saveResources);
}

}  // namespace sw::game
