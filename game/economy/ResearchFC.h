#pragma once
// The research facility: paid step by step, each step (a ResearchEntry) naming the kind it is paid
// in and how much. The player pays one unit every 0.1 s while standing in the upgrade zone; the
// last unit of a step raises the level, and the new level may unlock stack-count and movement rows
// of the player's abilities (PlayerAbilities answers FacilityUpgraded through AbilitySource).
//
// The data sheet's row count fixes the last level; `researchEntries[level]` is the open step. The
// cost of a step comes from its entry, not from the sheet. A table with fewer entries than the
// sheet's rows minus one is a scene error: it is logged once, and a level without an entry is
// treated as the last one (nothing to pay, no bubble), so nothing reads past the table.

#include <cstdint>
#include <vector>

#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/ResearchEntry.h"
#include "game/player/AbilitySource.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class ResearchFC : public Facility, public AbilitySource {
  public:
    static constexpr float PAYMENT_PERIOD = 0.1f;

    platform::Ref<InfoBubble> infoBubble;
    // Entry i raises the level from i to i + 1.
    std::vector<ResearchEntry> researchEntries;
    // The payment loop.
    tween::TweenID resDispatchTween;

    // The open step; null when the level has no entry (at the last level of a table that stops
    // there, or past a short table's end).
    [[nodiscard]] const ResearchEntry* currentResearch() const;
    // Nothing more to research: the sheet's last level, or a level the table has no entry for.
    [[nodiscard]] bool isResearchDone() const;

    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;
    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;
    // The sheet's row of the scene's level, with the cost of the level's step.
    void OnNoSaveData() override;
    // The kind the open step is paid in, while it is owed.
    [[nodiscard]] bool Takes(ResourceType kind) const override;
    // The kinds of the steps after the open one.
    [[nodiscard]] bool TakesLater(ResourceType kind) const override;

    // One level up (nothing when research is done): the next row, the next step's cost, both
    // stored at once, the new bubble, the success haptic, then FacilityUpgraded.
    void UpgradeFacility();

    [[nodiscard]] AbilitySourceKind GetAbilitySourceKind() const override {
        return AbilitySourceKind::Research;
    }
    [[nodiscard]] std::int32_t GetAbilitySourceLevel() const override { return mainData.level; }
    [[nodiscard]] std::int32_t GetAbilitySourceFirstLevel() const override { return SceneLevel(); }

    void Start() override;

    static void Reflect(platform::TypeBuilder<ResearchFC>& t) {
        t.Base<Facility>()
            .Field("infoBubble", &ResearchFC::infoBubble)
            .Field("researchEntries", &ResearchFC::researchEntries);
    }

  private:
    void PaymentTick();
    void CheckUpgraded();
    void UpdateUpgradeInfoBubble();
    void UpdateMainSprite();
    // Logs a table too short for the data sheet, once per facility.
    void CheckResearchTable();

    bool tableChecked_ = false;
};

}  // namespace sw::game
