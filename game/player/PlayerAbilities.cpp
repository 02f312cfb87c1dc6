/*
 * Holds three row indexes into three tables and answers static reads through the registered
 * instance. Awake only hooks up the two listeners; Init registers the instance, loads the indexes
 * and then replays upgrades they have missed, so it needs the facilities' own levels loaded first.
 * During play OnFacilityUpgraded moves an index and dispatches PlayerAbilityUpgrade, on which the
 * joystick and the farm tool read their values again. LevelComplete and Save write the indexes
 * back.
 */
#include "game/player/PlayerAbilities.h"

#include <any>
#include <cassert>
#include <cmath>
#include <limits>

#include "game/economy/FacilitiesManager.h"
#include "game/flow/BecomeInstance.h"
#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "game/player/AbilitySource.h"
#include "platform/core/Log.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using tween::GameEvent;
using tween::TweenExt;

// A level for which AbilityRowAt finds no row reads as 0, the same answer the getters give with no
// instance.
float ValueAt(const std::vector<AbilityData>& table, std::int32_t level) {
    const AbilityData* row = AbilityRowAt(table, level);
    return row ? row->value : 0.0f;
}

// Truncation toward zero; a value no 32-bit integer holds saturates instead of being undefined.
std::int32_t TruncateToInt(float value) {
    // NaN compares false with both bounds below and would otherwise reach the cast, where its
    // conversion is undefined.
    if (std::isnan(value)) return 0;
    constexpr auto MIN = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    // The bounds are doubles because a float cannot hold 2147483647 exactly: it rounds to
    // 2147483648, one past the range. Here 7.9 becomes 7, -7.9 becomes -7 and 3e9 becomes
    // 2147483647.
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
    // Must follow the three loads, since it compares the loaded rows with the facilities' levels
    // and may overwrite them.
    CatchUpWithSources();
}

void PlayerAbilities::CatchUpWithSources() {
    const FacilitiesManager* registry = FacilitiesManager::instance.Get();
    if (!registry) return;
    // With two sources of one kind their searches interleave, and which of them a row has seen
    // cannot be told from the levels: such a level is left as loaded.
    const AbilitySource* research = nullptr;
    const AbilitySource* field = nullptr;
    int researchCount = 0;
    int fieldCount = 0;
    for (const platform::Ref<Facility>& entry : registry->facilities) {
        // Facilities that are not ability sources, and references that are empty, both give null
        // here and are passed over.
        const auto* source = dynamic_cast<const AbilitySource*>(entry.Get());
        if (!source) continue;
        if (source->GetAbilitySourceKind() == AbilitySourceKind::Research) {
            research = source;
            ++researchCount;
        } else {
            field = source;
            ++fieldCount;
        }
    }
    // The pointer holds the last source found, so a count of exactly 1 proves both that it is set
    // and that it is the sole one.
    if (researchCount == 1) {
        CatchUp(stackCountData, stackCountLevel, *research, SaveKeys::STACK_COUNT_LEVEL);
        CatchUp(movementData, movementLevel, *research, SaveKeys::MOVEMENT_LEVEL);
    }
    if (fieldCount == 1) CatchUp(farmToolData, farmToolLevel, *field, SaveKeys::FARM_TOOL_LEVEL);
}

void PlayerAbilities::CatchUp(const std::vector<AbilityData>& table, std::int32_t& level,
                              const AbilitySource& source, std::string_view key) {
    const std::int32_t caughtUp =
        CatchUpRow(table, level, source.GetAbilitySourceFirstLevel(), source.GetAbilitySourceLevel());
    if (caughtUp == level) return;
    platform::LogWarning("save: the row under '{}' is {}, behind its facility's level {}; using {}", key,
                         level, source.GetAbilitySourceLevel(), caughtUp);
    // Changes only the member: nothing is dispatched or stored here, so the raised row reaches the
    // store with the next Save.
    level = caughtUp;
}

void PlayerAbilities::Save() {
    platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    store.SaveJson(SaveKeys::FARM_TOOL_LEVEL, farmToolLevel);
    store.SaveJson(SaveKeys::MOVEMENT_LEVEL, movementLevel);
    store.SaveJson(SaveKeys::STACK_COUNT_LEVEL, stackCountLevel);
}

void PlayerAbilities::OnFacilityUpgraded(const platform::TweenEvent& e) {
    if (!e.data.has_value()) return;
    // The pointer form of any_cast yields null instead of throwing, and it matches the exact type:
    // a Facility* put in the event would not be found as a platform::Object*.
    const auto* facility = std::any_cast<platform::Object*>(&e.data);
    assert(facility && "FacilityUpgraded carries the facility as a platform::Object*");
    // Where asserts are compiled out, a payload of another type is ignored; a null object is
    // ignored in either build.
    if (!facility || !*facility) return;
    const auto* source = dynamic_cast<const AbilitySource*>(*facility);
    if (!source) return;  // a facility whose levels raise no ability

    const std::int32_t level = source->GetAbilitySourceLevel();
    switch (source->GetAbilitySourceKind()) {
        case AbilitySourceKind::Research:
            // Both tables are searched with the same research level, so one upgrade can raise both
            // rows, one of them or neither.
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
    // Set before the dispatch, because listeners read the new value back through the static
    // getters.
    level = *row;
    TweenExt::Dispatch(*this, GameEvent::PlayerAbilityUpgrade);
}

}  // namespace sw::game
