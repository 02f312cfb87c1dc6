// The research facility: each step paid in its own kind, one unit every 0.1 s, the cost and icon
// of the next step shown after a level, abilities raised through PlayerAbilities, and a table too
// short for the data sheet.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/ResearchFC.h"
#include "game/player/PlayerAbilities.h"
#include "platform/haptics/HapticsService.h"
#include "tests/game/economy/SmallFacilityLevel.h"

namespace sw::game {
namespace {

using namespace test_level;
using tween::GameEvent;

inline constexpr const char* RESEARCH_GUID = "3c0f6a1e-8b2d-4e7f-9a10-00000000a5e1";
// "Facility/" followed by the guid above. Change both together, or the tests look up a record the
// facility does not write.
inline constexpr const char* RESEARCH_KEY = "Facility/3c0f6a1e-8b2d-4e7f-9a10-00000000a5e1";
// The sheet has three rows: levels 0 to 2, the last one 2. Its own upgrade costs (99, 98, 97)
// are never the price of a step.
inline constexpr const char* SHEET = "asset:research/sheet.json";
// The level places its zones at these points and the tests move the player to the same ones, so a
// zone and its visitor cannot drift apart.
const platform::Vec3 UPGRADE{6, 0, 0};
const platform::Vec3 INFO{-6, 0, 0};

Json Entry(int amount, const char* kind, const char* sprite = "") {
    return {{"resAmount", amount}, {"resType", kind}, {"sprite", sprite}};
}

// Builds the facility's scene object. The position of an entry is the level it leads away from:
// entry 0 is the price of going from level 0 to 1. The bubble is referred to by the path
// "Research/Bubble", so renaming the object means changing that path and the listed name too.
Json Research(const Json& entries) {
    return {{"name", "Research"},
            {"guid", RESEARCH_GUID},
            {"components", Json::array({{{"type", "ResearchFC"},
                                         {"dataSheet", SHEET},
                                         {"mainData", {{"timestamp", FACILITY_CLOCK_NOW}}},
                                         {"infoBubble", "Research/Bubble"},
                                         {"researchEntries", entries}}})},
            {"children", Json::array({Bubble("Research"), Zone("UpgradeZone", "Upgrade", UPGRADE),
                                      Zone("InfoZone", "Info", INFO)})}};
}

SmallFacilityLevel ResearchLevel(const Json& entries, const Json& wallet) {
    SmallFacilityLevel level;
    level.items.wallet = wallet;
    level.items.stackCount = 30;
    level.facilities.push_back(Research(entries));
    level.listed = {"Research"};
    return level;
}

// The facilities each FacilityUpgraded broadcast carried.
struct UpgradeLog {
    // The listener captures this, so the log has to stay in place and outlive the broadcasts it
    // hears. The payload must be stored as exactly platform::Object*, because any_cast does not
    // convert from a derived pointer and throws on any other type.
    explicit UpgradeLog(sw::test::TestWorld& t) {
        auto& host = t.world.CreateObject("UpgradeLog").AddComponent<platform::Behaviour>();
        tween::TweenExt::Add(host, GameEvent::FacilityUpgraded, [this](const platform::TweenEvent& e) {
            senders.push_back(std::any_cast<platform::Object*>(e.data));
        });
    }
    std::vector<platform::Object*> senders;
};

struct ResearchWorld : SmallFacilityWorld {
    // Looked up by name on each call, so after a reload it yields the newly loaded facility.
    // Within the fixture this name hides the free function Research(entries), which is why the
    // tests build their levels through ResearchLevel.
    [[nodiscard]] ResearchFC& Research() const { return Find<ResearchFC>("Research"); }
    [[nodiscard]] InfoBubble& ResearchBubble() const { return *Research().infoBubble; }
    [[nodiscard]] static std::int32_t Wallet(ResourceType kind) { return PlayerRes::GetRes(kind); }
};

TEST_F(ResearchWorld, TenCoinsPaidATenthOfASecondApartThenTheNextStepIsShown) {
    const Json entries =
        Json::array({Entry(10, "Coin", "icons/coin.png"), Entry(3, "RawSugar", "icons/sugar.png")});
    ASSERT_NO_FATAL_FAILURE(LoadLevel(ResearchLevel(entries, {{"Coin", 12}, {"RawSugar", 5}})));
    ResearchFC& research = Research();
    UpgradeLog upgrades(t);
    EXPECT_EQ(research.mainData.upgradeReqAmount, 10) << "the step's cost, not the sheet's";
    EXPECT_EQ(MainText(ResearchBubble()), "10 <c>");
    EXPECT_EQ(Picture(ResearchBubble()), "icons/coin.png");
    // Moved on after loading, so the timestamp expected below can only have been written by the
    // upgrade.
    clock.Clock().SetSeconds(FACILITY_CLOCK_NOW + 30);

    // The time of every coin that leaves the wallet.
    std::vector<double> paidAt;
    const double entered = t.world.GetTime().unscaledTime;
    // The player is moved directly so that the loop itself steps and times the frames that follow.
    Root("Player").GetTransform().SetPosition(UPGRADE);
    for (int frame = 0; frame < 90; ++frame) {
        const std::int32_t before = Wallet(ResourceType::Coin);
        t.Step();
        // Adds one entry for each coin gone in this frame. Two coins leaving together would give
        // two equal times and fail the spacing check, instead of passing as one payment.
        for (std::int32_t k = Wallet(ResourceType::Coin); k < before; ++k)
            paidAt.push_back(t.world.GetTime().unscaledTime);
    }
    ASSERT_EQ(paidAt.size(), 10u) << "the step's ten coins and no more";
    // Payments can only happen on a frame, so each gap may be off by up to one frame's length.
    for (std::size_t i = 1; i < paidAt.size(); ++i)
        EXPECT_NEAR(paidAt[i] - paidAt[i - 1], 0.1, t.dt + 1e-6) << "coin " << i;
    // Ten coins have nine gaps, 0.9 s in all, which leaves a tenth of a second for the first coin
    // after entering.
    EXPECT_LE(paidAt.back() - entered, 1.0);
    EXPECT_EQ(Wallet(ResourceType::RawSugar), 5)
        << "the next step is not paid until the player walks in again";

    // Paying off entry 0 raises the level and loads the price of entry 1, so the amount owed goes
    // from 0 to 3 and the bubble changes from coins to sugar.
    EXPECT_EQ(research.mainData.level, 1);
    EXPECT_EQ(research.mainData.upgradeReqAmount, 3);
    EXPECT_EQ(research.mainData.timestamp, FACILITY_CLOCK_NOW + 30);
    EXPECT_EQ(MainText(ResearchBubble()), "3 <s>");
    EXPECT_EQ(Picture(ResearchBubble()), "icons/sugar.png");
    EXPECT_EQ(SubText(ResearchBubble()), "") << "the research bubble has no level line";
    EXPECT_TRUE(research.resDispatchTween.isNotTweening());
    // One broadcast, carrying the facility itself. A second one would make the listeners react
    // twice to the same level.
    EXPECT_EQ(upgrades.senders, std::vector<platform::Object*>{&research});
    const auto& haptics = platform::HapticsService::Of(t.world).Recorder()->Calls();
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back().pattern, platform::HapticPattern::Success);
    const Json stored = StoredRecord(RESEARCH_KEY);
    EXPECT_EQ(stored.at("level"), 1);
    EXPECT_EQ(stored.at("upgradeReqAmount"), 3) << "the next step's cost is stored with the level";

    // The second step is paid in sugar; the coins stay. It reaches the last level.
    StandAt(AWAY_FROM_ZONES);
    // Payment starts on entering the zone, so the player has to step out and come back. Three of
    // the five sugar are taken, 5 - 3 = 2, and the two coins left from 12 - 10 are untouched.
    StandAt(UPGRADE);
    t.StepSeconds(1);
    EXPECT_EQ(research.mainData.level, 2);
    EXPECT_EQ(Wallet(ResourceType::RawSugar), 2);
    EXPECT_EQ(Wallet(ResourceType::Coin), 2);
    EXPECT_TRUE(research.isResearchDone());
    EXPECT_FALSE(ResearchBubble().GetSceneObject().IsActiveSelf()) << "no bubble after the last step";
    EXPECT_EQ(upgrades.senders.size(), 2u);

    // At the last level the zone does nothing.
    StandAt(AWAY_FROM_ZONES);
    StandAt(UPGRADE);
    EXPECT_TRUE(research.resDispatchTween.isNotTweening());
    t.StepSeconds(0.5);
    EXPECT_EQ(Wallet(ResourceType::RawSugar), 2);
    // Called directly, without the zone's own check, to show that the upgrade itself refuses to go
    // past the last level.
    research.UpgradeFacility();
    EXPECT_EQ(research.mainData.level, 2);
    EXPECT_EQ(upgrades.senders.size(), 2u);
}

TEST_F(ResearchWorld, APartlyPaidStepContinuesAfterAReload) {
    const Json entries = Json::array({Entry(10, "Coin"), Entry(3, "RawSugar")});
    const SmallFacilityLevel level = ResearchLevel(entries, {{"Coin", 12}});
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    StandAt(UPGRADE);
    // Stops partway through the step: at most six of the ten coins are still owed and the level
    // has not been gained yet.
    while (Research().mainData.upgradeReqAmount > 6)
        t.Step();
    StandAt(AWAY_FROM_ZONES);
    // Read only after the player has left, because another coin may be paid on the way out and the
    // comparison needs the final amount.
    const std::int32_t owed = Research().mainData.upgradeReqAmount;
    EXPECT_EQ(StoredRecord(RESEARCH_KEY).at("upgradeReqAmount"), owed) << "stored with each unit";

    // The same level again, whose entry still says ten. The stored remainder has to win over it:
    // with 6 owed the bubble reads "6 <c>", and the coins already paid are not asked for twice.
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    EXPECT_EQ(Research().mainData.upgradeReqAmount, owed);
    EXPECT_EQ(MainText(ResearchBubble()), std::to_string(owed) + " <c>");
}

TEST_F(ResearchWorld, InfoZoneGrowsAndShrinksTheBubble) {
    ASSERT_NO_FATAL_FAILURE(
        LoadLevel(ResearchLevel(Json::array({Entry(1, "Coin"), Entry(1, "Coin")}), Json::object())));
    StandAt(INFO);
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ResearchBubble().GetTransform().LocalScale().x, 1.5f);
    StandAt(AWAY_FROM_ZONES);
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ResearchBubble().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ResearchWorld, AResearchLevelRaisesStackCountAndMovementThroughTheAbilities) {
    SmallFacilityLevel level =
        ResearchLevel(Json::array({Entry(2, "Coin"), Entry(2, "Coin")}), {{"Coin", 2}});
    // The item level's stack-count table: row 0 holds this, row 1 (research level 1) holds 30.
    level.items.stackCount = 10;
    // Speed 4 belongs to research level 0 and 6.5 to level 1, so a single step is enough to show
    // the change.
    level.movementData =
        Json::array({{{"unlockLevel", 0}, {"value", 4}}, {{"unlockLevel", 1}, {"value", 6.5}}});
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    // Subscribed after the load, so only broadcasts from the research step are counted and not
    // those from setting up.
    EventCounter raised(t, GameEvent::PlayerAbilityUpgrade);
    ASSERT_EQ(PlayerAbilities::StackCount(), 10);
    ASSERT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 4.0f);

    StandAt(UPGRADE);
    // Two coins a tenth of a second apart are paid well within this time. That one level raises
    // two abilities, stack count and movement, hence two broadcasts.
    t.StepSeconds(0.5);
    ASSERT_EQ(Research().mainData.level, 1);
    EXPECT_EQ(raised.count, 2) << "one broadcast per ability raised";
    EXPECT_EQ(PlayerAbilities::instance->stackCountLevel, 1);
    EXPECT_EQ(PlayerAbilities::instance->movementLevel, 1);
    EXPECT_EQ(PlayerAbilities::StackCount(), 30);
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 6.5f);
    EXPECT_EQ(Stack().maxCount, 30) << "the stack takes the new capacity at once";
}

// A table with fewer entries than the sheet's rows minus one: the levels without an entry count
// as the last, so nothing is paid there, no bubble shows, and the table is reported once.
struct ShortTableCase {
    const char* name;
    int entries;                     // of 2 coins each, for a three-row sheet
    std::optional<int> storedLevel;  // a stored record at this level, else a fresh start
    // Also tells how many upgrades to expect: a case that pays gains exactly one level, a case
    // that pays nothing gains none.
    int coinsPaid;
    int endLevel;
};

TEST_F(ResearchWorld, AShortTableIsReportedOnceAndItsMissingStepsCountAsTheLastLevel) {
    const std::vector<ShortTableCase> cases = {
        {"no entries at all", 0, std::nullopt, 0, 0},
        {"one entry: its step is paid, then research stops", 1, std::nullopt, 2, 1},
        {"a stored level past the table", 1, 1, 0, 1},
    };
    for (const ShortTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a level of its own: nothing an earlier case saved (its wallet with each
        // payment) may carry over.
        for (const std::string& key : t.saves.Keys())
            t.saves.Delete(key);
        if (c.storedLevel) {
            // The record claims that five are still owed at level 1. With a single entry there is
            // no step at that level, so the remainder must not be collected.
            ASSERT_NO_FATAL_FAILURE(StoreRecord(
                RESEARCH_KEY,
                {.level = *c.storedLevel, .timestamp = 0, .productionCycle = 1, .upgradeReqAmount = 5}));
        }
        Json entries = Json::array();
        for (int i = 0; i < c.entries; ++i)
            entries.push_back(Entry(2, "Coin"));
        ASSERT_NO_FATAL_FAILURE(LoadLevel(ResearchLevel(entries, {{"Coin", 10}})));
        // Starts after the load, whose lines are in loadLog. The report may come in either phase,
        // so both logs are searched and their hits added up.
        platform::LogCapture playLog;
        ResearchFC& research = Research();
        UpgradeLog upgrades(t);

        // Three ways to push research on: staying in the zone, entering it again, and calling the
        // upgrade directly. None may get past the end of the table or cause a second report.
        StandAt(UPGRADE);
        t.StepSeconds(1);
        StandAt(AWAY_FROM_ZONES);
        StandAt(UPGRADE);  // again, now that research has stopped
        t.StepSeconds(0.5);
        research.UpgradeFacility();

        // With one entry of two coins the wallet goes from 10 to 8 and the level from 0 to 1.
        // Level 1 has no entry, so research counts as done there although the sheet has a row for
        // level 2.
        EXPECT_EQ(10 - Wallet(ResourceType::Coin), c.coinsPaid);
        EXPECT_EQ(research.mainData.level, c.endLevel);
        EXPECT_EQ(static_cast<int>(upgrades.senders.size()), c.coinsPaid > 0 ? 1 : 0);
        EXPECT_TRUE(research.isResearchDone());
        EXPECT_TRUE(research.resDispatchTween.isNotTweening());
        EXPECT_FALSE(ResearchBubble().GetSceneObject().IsActiveSelf());
        int reports = 0;
        for (const auto& line : loadLog)
            reports += line.text.find("research entries") != std::string::npos ? 1 : 0;
        for (const auto& line : playLog.Lines())
            reports += line.text.find("research entries") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1);
    }
}

}  // namespace
}  // namespace sw::game
