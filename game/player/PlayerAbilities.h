#pragma once
// The player's three abilities (walking speed, carried-stack capacity, farm-tool reach): one level
// per ability, a table per ability in the scene, and the levels saved under fixed keys that carry
// over from level to level. Research and field upgrades raise the levels (see AbilitySource.h);
// every rise is broadcast as PlayerAbilityUpgrade, whose listeners re-read the values.
//
// The values are read from the registered instance on every read; with none registered they are
// 0. A stored level past the end of this scene's table is moved to its last row at load (and so
// saved back there): a row the table lacks could never rise again.
//
// The levels are saved with the upgrade that raises them. A save written before that was so can
// hold a level behind the research or field level saved beside it, and the exact unlock-level
// search would never find the missed rows again; the load therefore replays the searches the
// row has not seen (CatchUpRow), which leaves the levels of any save written by play unchanged.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/flow/IdleParticipant.h"
#include "game/player/AbilityData.h"
#include "game/player/AbilitySource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEventTable.h"

namespace sw::game {

class PlayerAbilities : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<PlayerAbilities> instance;

    std::vector<AbilityData> farmToolData;
    std::vector<AbilityData> movementData;
    std::vector<AbilityData> stackCountData;

    std::int32_t farmToolLevel = 0;
    std::int32_t movementLevel = 0;
    std::int32_t stackCountLevel = 0;

    // World units per second.
    [[nodiscard]] static float MovementSpeed();
    [[nodiscard]] static float FarmToolRange();
    // The table's value truncated toward zero.
    [[nodiscard]] static std::int32_t StackCount();

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::PlayerAbilities;
    }
    // Registers this behaviour (the newest one wins) and loads the three levels (0 when absent).
    void Init() override;
    // Stores the three levels.
    void Save() override;

    // FacilityUpgraded: a research level may raise the stack count and then the movement, a field
    // level the farm tool; each rise is broadcast once. The levels are saved with the level, not
    // here.
    void OnFacilityUpgraded(const platform::TweenEvent& e);

    static void Reflect(platform::TypeBuilder<PlayerAbilities>& t) {
        t.Field("farmToolData", &PlayerAbilities::farmToolData)
            .Field("movementData", &PlayerAbilities::movementData)
            .Field("stackCountData", &PlayerAbilities::stackCountData);
    }

  protected:
    void Awake() override;

  private:
    // Brings each level up to what the saved level of its one source (the level's research
    // facility, its sugar cane field) has raised it to. Runs after the facilities are loaded.
    void CatchUpWithSources();
    void CatchUp(const std::vector<AbilityData>& table, std::int32_t& level, const AbilitySource& source,
                 std::string_view key);
    // Moves `level` to the row `facilityLevel` unlocks in `table`, if any, and broadcasts it.
    void RaiseIfUnlocked(const std::vector<AbilityData>& table, std::int32_t& level,
                         std::int32_t facilityLevel);
};

}  // namespace sw::game
