#pragma once
// The first level's guide: a step machine that watches the wallet, the research station's level
// and the raw piles of the factory and the market, points the arrow at the next place to walk to
// and moves on when the player has done what the step asks. One step runs each frame:
//
//   0  always                                    treasure; on
//   1  coins >= research entry 0's amount        research; on
//   2  research level >= 1                       sugar cane field; on
//   3  raw sugar >= research entry 1's amount    research; on
//   4  research level >= 2                       on (the arrow stays)
//   5  feed the factory: carrying sugar points at its raw spot, else an empty raw pile points at
//      the field; then a raw pile holding anything points at the product spot; on
//   6  lollipops >= research entry 2's amount points at the research; then research level >= 3: on
//   7  feed the market: carrying lollipops points at its stand, else an empty stand points at the
//      factory's product spot; then a stand holding anything points at the coin spot; on
//   8  coins >= 3                                 level door; on
//   9  coins <= 0                                 on
//   10 always                                    the arrow hides and the tutorial disables itself
//
// The level tests pass once the station has reached or passed the level a step waits for, so a
// step stored behind the station's level moves on. Step 10 is never left, so every later start of
// the level hides the arrow again as it loads. Any other step does nothing.
//
// A level that loads at a stored step shows the arrow at once where the steps before it left it
// (step 3 waits for sugar with the arrow on the field, not on the chest it first pointed at), before
// the scene is first drawn; steps 5 to 7 then choose their own spot on their first frame and glide
// there, as they do in play.
//
// The step is stored under "Tutorial/" + the identifier of its scene object and deleted when the
// level is completed. An object without an identifier neither loads nor stores (so tutorials of
// different levels cannot share a key). With `skipTutorial` the behaviour disables itself before
// its first frame: the step is still loaded and saved, and never changes, and the arrow, which has
// nothing to point at, is hidden as the level loads.
//
// Scene errors are logged once and never read past a table: a missing reference is named at the
// first frame (its steps then wait, or point nowhere), and a research table too short for the
// entry a step reads keeps that test from holding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/flow/IdleParticipant.h"
#include "game/flow/PointingArrow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class Tutorial : public platform::Behaviour, public IdleParticipant {
  public:
    // The step that hides the arrow and ends the tutorial; it is never left.
    static constexpr std::int32_t LAST_STEP = 10;
    // Coins that send the player to the level door.
    static constexpr std::int32_t DOOR_COINS = 3;

    // Where the arrow points.
    platform::Ref<platform::Transform> treasureSpot;
    platform::Ref<platform::Transform> researchSpot;
    platform::Ref<platform::Transform> sugarCaneSpot;
    platform::Ref<platform::Transform> levelDoorSpot;
    platform::Ref<platform::Transform> factoryMatSpot;      // raw material handed to the factory
    platform::Ref<platform::Transform> factoryProductSpot;  // the factory's products collected
    platform::Ref<platform::Transform> marketMatSpot;       // goods handed to the market
    platform::Ref<platform::Transform> marketProductSpot;   // the market's coins collected
    // The facilities watched.
    platform::Ref<ResearchFC> researchFC;
    platform::Ref<MarketFC> marketFC;
    platform::Ref<FactoryFC> factoryFC;
    platform::Ref<PointingArrow> arrow;
    bool skipTutorial = false;
    std::int32_t stepIndex = 0;

    // "Tutorial/" + the identifier text of this tutorial's scene object.
    [[nodiscard]] std::string SAVE_KEY() const;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::Tutorial;
    }
    // The stored step, or 0.
    void Init() override;
    void Save() override;

    void Update() override;

    static void Reflect(platform::TypeBuilder<Tutorial>& t) {
        t.Field("treasureSpot", &Tutorial::treasureSpot)
            .Field("researchSpot", &Tutorial::researchSpot)
            .Field("sugarCaneSpot", &Tutorial::sugarCaneSpot)
            .Field("levelDoorSpot", &Tutorial::levelDoorSpot)
            .Field("factoryMatSpot", &Tutorial::factoryMatSpot)
            .Field("factoryProductSpot", &Tutorial::factoryProductSpot)
            .Field("marketMatSpot", &Tutorial::marketMatSpot)
            .Field("marketProductSpot", &Tutorial::marketProductSpot)
            .Field("researchFC", &Tutorial::researchFC)
            .Field("marketFC", &Tutorial::marketFC)
            .Field("factoryFC", &Tutorial::factoryFC)
            .Field("arrow", &Tutorial::arrow)
            .Field("skipTutorial", &Tutorial::skipTutorial)
            .Field("stepIndex", &Tutorial::stepIndex);
    }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void RunStep();
    void FeedFactory();
    void ThirdResearch();
    void FeedMarket();
    void Finish();

    void Point(const platform::Ref<platform::Transform>& spot) const;
    // The spot the steps before `step` leave the arrow on; null for the first and the last step.
    [[nodiscard]] const platform::Ref<platform::Transform>* ResumeSpot(std::int32_t step) const;
    // Puts the arrow where a start at the loaded step shows it, or hides it.
    void PlaceArrowForLoadedStep();
    void Advance() { stepIndex += 1; }

    // The research station is at this level or past it (false without a station). "At least",
    // not "exactly": a step stored before the payment that raised the level would otherwise
    // wait for a level that has gone by.
    [[nodiscard]] bool ResearchLevelReached(std::int32_t level) const;
    // At least the amount research entry `entry` asks for is held of `kind`; false without a
    // station or without that entry.
    [[nodiscard]] bool HoldsResearchAmount(ResourceType kind, std::size_t entry);
    // Items in a pile; nullopt when the pile is missing.
    [[nodiscard]] static std::optional<std::int32_t> PileCount(const platform::Ref<ResourcePile>& pile);

    void ReportMissingReferences() const;

    platform::LogOnce shortTable_;
    platform::LogOnce unknownStep_;
};

}  // namespace sw::game
