/*
 * Drives the arrow guide from one stored number, the step. Init loads it and places the arrow at
 * once, Start switches the behaviour off or names missing references, and each Update runs the
 * test of the current step. The tests read live state (wallet, research level and table, pile
 * counts), so nothing but the step is stored. ResumeSpot repeats in table form where the steps
 * leave the arrow, so it must change together with their Point calls.
 */
#include "game/flow/Tutorial.h"

#include <string_view>
#include <utility>

#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerRes.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

std::string Tutorial::SAVE_KEY() const {
    return SaveKeys::Tutorial(lib::GameUtil::GetGUID(*this));
}

void Tutorial::Awake() {
    // By reference: the listener is bound to the scene object, which may outlive this behaviour.
    const platform::Ref<Tutorial> self(*this);
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        Tutorial* tutorial = self.Get();
        if (!tutorial) return;
        // An empty identifier is passed over here as in Init and Save, so a tutorial that never
        // stored a step deletes nothing.
        const std::string id = lib::GameUtil::GetGUID(*tutorial);
        if (!id.empty()) platform::SaveService::Store(tutorial->GetWorld()).Delete(SaveKeys::Tutorial(id));
    });
}

void Tutorial::Init() {
    const std::string id = lib::GameUtil::GetGUID(*this);
    // Overwrites any stepIndex set in the scene; an object without an identifier begins at step 0.
    stepIndex = id.empty() ? 0
                           : LoadedValue::LoadInt(platform::SaveService::Store(GetWorld()),
                                                  SaveKeys::Tutorial(id), 0, 0, LAST_STEP);
    PlaceArrowForLoadedStep();
}

void Tutorial::PlaceArrowForLoadedStep() {
    PointingArrow* pointer = arrow.Get();
    if (!pointer) return;
    // At once, not at the first update: a scene is drawn once before it.
    if (skipTutorial || stepIndex == LAST_STEP) {
        pointer->Disable();
        return;
    }
    // Step 0 has no spot, so the arrow is left as it is until the first Update points it at the
    // treasure.
    const platform::Ref<platform::Transform>* spot = ResumeSpot(stepIndex);
    if (platform::Transform* where = spot ? spot->Get() : nullptr) pointer->PlaceAt(*where);
}

// Each case names the spot the arrow has when the step before it ends: case 3 is the cane field
// because step 2 points there as it advances. The result points at a member, so it must not be
// kept longer than this tutorial.
const platform::Ref<platform::Transform>* Tutorial::ResumeSpot(std::int32_t step) const {
    switch (step) {
        case 1:
            return &treasureSpot;
        case 2:
        case 4:
        case 5:  // step 4 leaves the arrow where step 3 put it
        case 7:  // step 6 points at the research before it is paid
            return &researchSpot;
        case 3:
            return &sugarCaneSpot;
        case 6:
            return &factoryProductSpot;
        case 8:
            return &marketProductSpot;
        case 9:
            return &levelDoorSpot;
        default:
            return nullptr;
    }
}

void Tutorial::Save() {
    const std::string id = lib::GameUtil::GetGUID(*this);
    if (id.empty()) return;
    platform::SaveService::Store(GetWorld()).SaveJson(SaveKeys::Tutorial(id), stepIndex);
}

void Tutorial::Start() {
    if (skipTutorial) {
        // Also here: a tutorial without a game manager is never initialised.
        if (PointingArrow* pointer = arrow.Get()) pointer->Disable();
        SetEnabled(false);
        return;
    }
    // Checked only for a tutorial that will run; a skipped one needs none of its spots or
    // facilities.
    ReportMissingReferences();
}

void Tutorial::Update() {
    RunStep();
}

// Advances at most one step a frame, so a state that already meets several tests is caught up over
// several frames. Most steps call Point and Advance together, which sends the arrow once, since
// the next frame runs another case. Example: at step 8, 3 coins point at the door and lead to step
// 9, which waits while 2 or 1 are left; at 0 it goes to step 10, and the frame after that runs
// Finish.
void Tutorial::RunStep() {
    const std::int32_t coins = PlayerRes::GetRes(ResourceType::Coin);
    switch (stepIndex) {
        case 0:
            Point(treasureSpot);
            Advance();
            break;
        case 1:
            if (HoldsResearchAmount(ResourceType::Coin, 0)) {
                Point(researchSpot);
                Advance();
            }
            break;
        case 2:
            if (ResearchLevelReached(1)) {
                Point(sugarCaneSpot);
                Advance();
            }
            break;
        case 3:
            if (HoldsResearchAmount(ResourceType::RawSugar, 1)) {
                Point(researchSpot);
                Advance();
            }
            break;
        case 4:
            if (ResearchLevelReached(2)) Advance();
            break;
        case 5:
            FeedFactory();
            break;
        case 6:
            ThirdResearch();
            break;
        case 7:
            FeedMarket();
            break;
        case 8:
            if (coins >= DOOR_COINS) {
                Point(levelDoorSpot);
                Advance();
            }
            break;
        case 9:
            if (coins <= 0) Advance();
            break;
        case LAST_STEP:
            Finish();
            break;
        default:
            unknownStep_.Warning("Tutorial '{}': step {} is not a step (0 to {}); the tutorial waits there",
                                 GetSceneObject().GetName(), stepIndex, LAST_STEP);
            break;
    }
}

// The first pair of tests picks where to send the player, and the last one alone ends the step.
// With 1 sugar carried and a pile of 0 the arrow goes to the raw spot; once the pile holds 1, the
// product spot is pointed at last and step 6 follows. Without sugar and without a pile neither
// branch applies: the arrow stays and the step waits.
void Tutorial::FeedFactory() {
    const FactoryFC* factory = factoryFC.Get();
    const std::optional<std::int32_t> raw = factory ? PileCount(factory->rawMatPile) : std::nullopt;
    if (PlayerRes::GetRes(ResourceType::RawSugar) >= 1) {
        Point(factoryMatSpot);
    } else if (raw && *raw == 0) {
        Point(sugarCaneSpot);
    }
    if (raw && *raw >= 1) {
        Point(factoryProductSpot);
        Advance();
    }
}

// The two tests are independent: the arrow moves when the lollipops are held, but only the level
// ends the step, so paying them away does not undo it.
void Tutorial::ThirdResearch() {
    if (HoldsResearchAmount(ResourceType::Lolipop01, 2)) Point(researchSpot);
    if (ResearchLevelReached(3)) Advance();
}

// Works as FeedFactory does, with lollipops and the market's stand; a missing stand is not taken
// for an empty one, so it never sends the player back to the factory.
void Tutorial::FeedMarket() {
    const MarketFC* market = marketFC.Get();
    const std::optional<std::int32_t> stand = market ? PileCount(market->rawMatPile) : std::nullopt;
    if (PlayerRes::GetRes(ResourceType::Lolipop01) >= 1) {
        Point(marketMatSpot);
    } else if (stand && *stand == 0) {
        Point(factoryProductSpot);
    }
    if (stand && *stand >= 1) {
        Point(marketProductSpot);
        Advance();
    }
}

// Leaves stepIndex at LAST_STEP, so a later Save stores 10 and the next load hides the arrow.
void Tutorial::Finish() {
    if (PointingArrow* pointer = arrow.Get()) pointer->Disable();
    SetEnabled(false);
}

// Does nothing when the arrow or the spot is gone. The callers advance all the same, so a missing
// spot costs a hint but does not hold up the guide.
void Tutorial::Point(const platform::Ref<platform::Transform>& spot) const {
    PointingArrow* pointer = arrow.Get();
    platform::Transform* where = spot.Get();
    if (pointer && where) pointer->Pointing(*where);
}

bool Tutorial::ResearchLevelReached(std::int32_t level) const {
    const ResearchFC* research = researchFC.Get();
    return research && research->mainData.level >= level;
}

// Compares only the entry's amount and does not look at which resource the entry is for, so the
// order of the research table must suit the steps: coins in entry 0, raw sugar in 1, lollipops in
// 2.
bool Tutorial::HoldsResearchAmount(ResourceType kind, std::size_t entry) {
    const ResearchFC* research = researchFC.Get();
    if (!research) return false;
    if (entry >= research->researchEntries.size()) {
        shortTable_.Error("Tutorial '{}': research '{}' has {} entries, but step {} needs entry {}; it waits",
                          GetSceneObject().GetName(), research->GetSceneObject().GetName(),
                          research->researchEntries.size(), stepIndex, entry);
        return false;
    }
    return PlayerRes::GetRes(kind) >= research->researchEntries[entry].resAmount;
}

std::optional<std::int32_t> Tutorial::PileCount(const platform::Ref<ResourcePile>& pile) {
    if (const ResourcePile* p = pile.Get()) return p->count();
    return std::nullopt;
}

void Tutorial::ReportMissingReferences() const {
    const std::pair<std::string_view, bool> references[] = {
        {"treasureSpot", treasureSpot.IsAlive()},
        {"researchSpot", researchSpot.IsAlive()},
        {"sugarCaneSpot", sugarCaneSpot.IsAlive()},
        {"levelDoorSpot", levelDoorSpot.IsAlive()},
        {"factoryMatSpot", factoryMatSpot.IsAlive()},
        {"factoryProductSpot", factoryProductSpot.IsAlive()},
        {"marketMatSpot", marketMatSpot.IsAlive()},
        {"marketProductSpot", marketProductSpot.IsAlive()},
        {"researchFC", researchFC.IsAlive()},
        {"marketFC", marketFC.IsAlive()},
        {"factoryFC", factoryFC.IsAlive()},
        // A pile is named only when its facility is there.
        {"factoryFC.rawMatPile", !factoryFC || factoryFC->rawMatPile.IsAlive()},
        {"marketFC.rawMatPile", !marketFC || marketFC->rawMatPile.IsAlive()},
        {"arrow", arrow.IsAlive()},
    };
    // Gathers the names first so that one message covers them: with two references dead it reads
    // "sugarCaneSpot, arrow".
    std::string missing;
    for (const auto& [name, present] : references) {
        if (present) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    if (missing.empty()) return;
    platform::LogError("Tutorial '{}': no {}; the steps that need them wait or point nowhere",
                       GetSceneObject().GetName(), missing);
}

}  // namespace sw::game
