#include "game/player/PlayerAbilities.h"

#include <any>
#include <cassert>
#include <cmath>
#include <limits>

#include "game/flow/BecomeInstance.h"
#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "game/player/AbilitySource.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using tween::GameEvent;
using tween::TweenExt;

float ValueAt(const std::vector<AbilityData>& table, std::int32_t level) {
    const AbilityData* row = AbilityRowAt(table, level);
    return row ? row->value : 0.0f;
}

// Truncation toward zero; a value no 32-bit integer holds saturates instead of being undefined.
std::int32_t TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr auto MIN = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr auto MAX = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= MIN) return std::numeric_limits<std::int32_t>::min();
    if (truncated >= MAX) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(truncated);
}

}  // namespace

float PlayerAbilities::MovementSpeed() {
    const PlayerAbilities* abilities = instance.Get();
    return abilities ? ValueAt(abilities->movementData, abilities->movementLevel) : 0.0f;
}

float PlayerAbilities::FarmToolRange() {
    const PlayerAbilities* abilities = instance.Get();
    return abilities ? ValueAt(abilities->farmToolData, abilities->farmToolLevel) : 0.0f;
}

std::int32_t PlayerAbilities::StackCount() {
    const PlayerAbilities* abilities = instance.Get();
    return abilities ? TruncateToInt(ValueAt(abilities->stackCountData, abilities->stackCountLevel)) : 0;
}

void PlayerAbilities::Awake() {
    // The listeners hold a reference, not the behaviour itself: the newest-wins rule destroys an
    // older behaviour while its scene object, to which the listeners are bound, lives on.
    const platform::Ref<PlayerAbilities> self(*this);
    TweenExt::Add(*this, GameEvent::FacilityUpgraded, [self](const platform::TweenEvent& e) {
        if (PlayerAbilities* abilities = self.Get()) abilities->OnFacilityUpgraded(e);
    });
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (PlayerAbilities* abilities = self.Get()) abilities->Save();
    });
}

void PlayerAbilities::Init() {
    BecomeInstance(instance, *this);
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    // A level is a row of this scene's table: one past it could never rise again.
    farmToolLevel = LoadedValue::Index(store.LoadInt(SaveKeys::FARM_TOOL_LEVEL, 0), std::ssize(farmToolData),
                                       SaveKeys::FARM_TOOL_LEVEL, "the row");
    movementLevel = LoadedValue::Index(store.LoadInt(SaveKeys::MOVEMENT_LEVEL, 0), std::ssize(movementData),
                                       SaveKeys::MOVEMENT_LEVEL, "the row");
    stackCountLevel = LoadedValue::Index(store.LoadInt(SaveKeys::STACK_COUNT_LEVEL, 0),
                                         std::ssize(stackCountData), SaveKeys::STACK_COUNT_LEVEL, "the row");
}

void PlayerAbilities::Save() {
    platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    store.SaveJson(SaveKeys::FARM_TOOL_LEVEL, farmToolLevel);
    store.SaveJson(SaveKeys::MOVEMENT_LEVEL, movementLevel);
    store.SaveJson(SaveKeys::STACK_COUNT_LEVEL, stackCountLevel);
}

void PlayerAbilities::OnFacilityUpgraded(const platform::TweenEvent& e) {
    if (!e.data.has_value()) return;
    const auto* facility = std::any_cast<platform::Object*>(&e.data);
    assert(facility && "FacilityUpgraded carries the facility as a platform::Object*");
    if (!facility || !*facility) return;
    const auto* source = dynamic_cast<const AbilitySource*>(*facility);
    if (!source) return;  // a facility whose levels raise no ability

    const std::int32_t level = source->GetAbilitySourceLevel();
    switch (source->GetAbilitySourceKind()) {
        case AbilitySourceKind::Research:
            RaiseIfUnlocked(stackCountData, stackCountLevel, level);
            RaiseIfUnlocked(movementData, movementLevel, level);
            break;
        case AbilitySourceKind::Field:
            RaiseIfUnlocked(farmToolData, farmToolLevel, level);
            break;
    }
}

void PlayerAbilities::RaiseIfUnlocked(const std::vector<AbilityData>& table, std::int32_t& level,
                                      std::int32_t facilityLevel) {
    const std::optional<std::int32_t> row = FindUnlockedRow(table, level, facilityLevel);
    if (!row) return;
    level = *row;
    TweenExt::Dispatch(*this, GameEvent::PlayerAbilityUpgrade);
}

}  // namespace sw::game
