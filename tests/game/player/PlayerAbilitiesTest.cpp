#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/IdleGameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/player/AbilitySource.h"
#include "game/player/PlayerAbilities.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using tween::GameEvent;
using tween::TweenExt;

// What the research facility and the sugar cane fields will answer when they gain a level.
class FakeAbilitySource : public platform::Behaviour, public AbilitySource {
  public:
    explicit FakeAbilitySource(AbilitySourceKind kind) : kind_(kind) {}
    [[nodiscard]] AbilitySourceKind GetAbilitySourceKind() const override { return kind_; }
    [[nodiscard]] std::int32_t GetAbilitySourceLevel() const override { return level; }
    [[nodiscard]] std::int32_t GetAbilitySourceFirstLevel() const override { return 0; }
    std::int32_t level = 0;

  private:
    AbilitySourceKind kind_;
};

// A facility whose levels raise nothing (a factory, a market).
class PlainFacility : public platform::Behaviour {};

// The table of player/abilities.json:
//   stack count  row 0: 10 (start), row 1: 12.9 at level 1, row 2: 20 at level 3
//   movement     row 0: 4 (start),  row 1: 5 at level 1,    row 2: 6 at level 2
//   farm tool    row 0: 1.5 (start), row 1: 2 at level 2,   row 2: 2.5 at level 4
constexpr const char* LEVEL = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "IdleGameManager"}]},
  {"name": "Player", "children": [{"name": "Abilities", "template": "player/abilities.json"}]}
]})";

struct Abilities : ::testing::Test {
    // Loads a level and listens to the ability broadcasts, noting the values a listener re-reads.
    void LoadLevel() {
        platform::LogCapture missingParticipants;  // the level has no wallet, facilities, ...
        ASSERT_TRUE(t.LoadScene(LEVEL));
        abilities = PlayerAbilities::instance.Get();
        ASSERT_NE(abilities, nullptr);
        ASSERT_EQ(abilities->GetSceneObject().GetName(), "Abilities");
        platform::SceneObject& listener = t.world.CreateObject("Listener");
        TweenExt::Add(listener.GetTransform(), GameEvent::PlayerAbilityUpgrade, [this] {
            seen.push_back({PlayerAbilities::StackCount(), PlayerAbilities::MovementSpeed()});
        });
    }
    FakeAbilitySource& Source(AbilitySourceKind kind) {
        return t.world.CreateObject("Facility").AddComponent<FakeAbilitySource>(kind);
    }
    void Upgrade(FakeAbilitySource& facility, std::int32_t level) {
        facility.level = level;
        TweenExt::Dispatch(facility, GameEvent::FacilityUpgraded,
                           std::any(static_cast<platform::Object*>(&facility)));
    }
    [[nodiscard]] std::int32_t Stored(std::string_view key) const { return t.saves.LoadInt(key, -100); }

    test::TestWorld t;
    PlayerAbilities* abilities = nullptr;
    std::vector<std::pair<std::int32_t, float>> seen;  // (stack count, movement speed) at each broadcast
};

TEST_F(Abilities, WithNothingSavedEveryAbilityStartsAtRowZero) {
    LoadLevel();
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 4);
    EXPECT_EQ(PlayerAbilities::StackCount(), 10);
    EXPECT_FLOAT_EQ(PlayerAbilities::FarmToolRange(), 1.5f);
}

// Stack count first, then movement; each listener sees the new level already in place.
TEST_F(Abilities, OneResearchLevelRaisesBothAbilitiesAndBroadcastsTwice) {
    LoadLevel();
    Upgrade(Source(AbilitySourceKind::Research), 1);

    EXPECT_EQ(abilities->stackCountLevel, 1);
    EXPECT_EQ(abilities->movementLevel, 1);
    EXPECT_EQ(abilities->farmToolLevel, 0);
    EXPECT_EQ(PlayerAbilities::StackCount(), 12) << "12.9 truncated";
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 5);
    const std::vector<std::pair<std::int32_t, float>> expected = {{12, 4.0f}, {12, 5.0f}};
    EXPECT_EQ(seen, expected);
}

struct UpgradeCase {
    const char* name;
    std::optional<AbilitySourceKind> kind;  // none: a facility that raises nothing
    std::vector<std::int32_t> levels;       // the facility's levels, in the order reached
    std::int32_t stackCountLevel, movementLevel, farmToolLevel;
    int broadcasts;
};

TEST_F(Abilities, UpgradesRaiseOnlyTheRowsTheyUnlockAndNeverLowerOne) {
    const UpgradeCase cases[] = {
        {"research level 2 unlocks movement only", AbilitySourceKind::Research, {2}, 0, 2, 0, 1},
        {"research levels 1 and 3", AbilitySourceKind::Research, {1, 3}, 2, 1, 0, 3},
        {"a research level no row names", AbilitySourceKind::Research, {5}, 0, 0, 0, 0},
        {"movement never goes back down", AbilitySourceKind::Research, {2, 1}, 1, 2, 0, 2},
        {"a field level raises the farm tool only", AbilitySourceKind::Field, {2}, 0, 0, 1, 1},
        {"a field level no row names keeps the reach", AbilitySourceKind::Field, {3}, 0, 0, 0, 0},
        {"field levels 2 and 4", AbilitySourceKind::Field, {2, 4}, 0, 0, 2, 2},
        {"another facility raises nothing", std::nullopt, {1, 2}, 0, 0, 0, 0},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        LoadLevel();
        if (c.kind) {
            FakeAbilitySource& facility = Source(*c.kind);
            for (std::int32_t level : c.levels)
                Upgrade(facility, level);
        } else {
            PlainFacility& facility = t.world.CreateObject("Factory").AddComponent<PlainFacility>();
            for (std::size_t i = 0; i < c.levels.size(); ++i) {
                TweenExt::Dispatch(facility, GameEvent::FacilityUpgraded,
                                   std::any(static_cast<platform::Object*>(&facility)));
            }
        }
        EXPECT_EQ(abilities->stackCountLevel, c.stackCountLevel);
        EXPECT_EQ(abilities->movementLevel, c.movementLevel);
        EXPECT_EQ(abilities->farmToolLevel, c.farmToolLevel);
        EXPECT_EQ(static_cast<int>(seen.size()), c.broadcasts);
    }
}

TEST_F(Abilities, AnUpgradeWithoutDataChangesNothing) {
    LoadLevel();
    TweenExt::Dispatch(*abilities, GameEvent::FacilityUpgraded);
    TweenExt::Dispatch(*abilities, GameEvent::FacilityUpgraded,
                       std::any(static_cast<platform::Object*>(nullptr)));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(abilities->movementLevel, 0);
}

TEST_F(Abilities, TheCapacityIsTheStackCountValueTruncatedTowardZero) {
    LoadLevel();
    const std::pair<float, std::int32_t> cases[] = {{12.9f, 12}, {12.0f, 12}, {0.99f, 0}, {-1.5f, -1}};
    for (const auto& [value, capacity] : cases) {
        abilities->stackCountData = {{0, value}};
        EXPECT_EQ(PlayerAbilities::StackCount(), capacity) << value;
    }
}

// The levels outlive the level: what the first level reached is in force as the next one starts,
// before any of its behaviours has run a frame.
TEST_F(Abilities, ASavedMovementLevelIsUsedFromTheStartOfTheNextLevel) {
    LoadLevel();
    FakeAbilitySource& research = Source(AbilitySourceKind::Research);
    Upgrade(research, 1);
    Upgrade(research, 2);
    ASSERT_EQ(abilities->movementLevel, 2);
    t.world.SendApplicationPause(true);  // the game manager saves its participants
    EXPECT_EQ(Stored(SaveKeys::MOVEMENT_LEVEL), 2);
    EXPECT_EQ(Stored(SaveKeys::STACK_COUNT_LEVEL), 1);
    EXPECT_EQ(Stored(SaveKeys::FARM_TOOL_LEVEL), 0);

    LoadLevel();
    EXPECT_EQ(abilities->movementLevel, 2);
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 6);
    EXPECT_EQ(PlayerAbilities::StackCount(), 12);
}

// A level saved past this scene's table (a hand edit, a table an update shortened) becomes its last
// row, a negative one row 0, and the next save stores those: a row that does not exist could never
// rise again.
TEST_F(Abilities, ASavedLevelPastTheTableReadsTheLastRow) {
    t.saves.SaveJson(SaveKeys::STACK_COUNT_LEVEL, 7);
    t.saves.SaveJson(SaveKeys::MOVEMENT_LEVEL, -2);
    LoadLevel();
    EXPECT_EQ(PlayerAbilities::StackCount(), 20);
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 4) << "a negative level reads row 0";

    Upgrade(Source(AbilitySourceKind::Research), 3);
    EXPECT_EQ(abilities->stackCountLevel, 2) << "the last row";
    abilities->Save();
    EXPECT_EQ(Stored(SaveKeys::STACK_COUNT_LEVEL), 2);
    EXPECT_EQ(Stored(SaveKeys::MOVEMENT_LEVEL), 0);
}

TEST_F(Abilities, CompletingTheLevelStoresTheLevels) {
    LoadLevel();
    Upgrade(Source(AbilitySourceKind::Field), 2);
    EXPECT_FALSE(t.saves.HasKey(SaveKeys::FARM_TOOL_LEVEL)) << "an upgrade alone saves nothing";

    TweenExt::Dispatch(*abilities, GameEvent::LevelComplete);
    EXPECT_EQ(Stored(SaveKeys::FARM_TOOL_LEVEL), 1);
    EXPECT_EQ(Stored(SaveKeys::MOVEMENT_LEVEL), 0);
    EXPECT_EQ(Stored(SaveKeys::STACK_COUNT_LEVEL), 0);
}

// The older behaviour goes but its scene object stays, and with it the listeners bound to the
// object: they must not reach the destroyed behaviour.
TEST_F(Abilities, TheNewestWinsAndTheOlderOneHearsNoMoreUpgrades) {
    platform::SceneObject& player = t.world.CreateObject("Player");
    PlayerAbilities& older = player.AddComponent<PlayerAbilities>();
    PlayerAbilities& newer = player.AddComponent<PlayerAbilities>();
    for (PlayerAbilities* a : {&older, &newer})
        a->movementData = {{0, 4}, {1, 5}};
    older.Init();
    newer.Init();
    t.Step();  // the older behaviour is destroyed at the end of the frame
    ASSERT_EQ(player.GetComponents<PlayerAbilities>().size(), 1u);
    EXPECT_EQ(PlayerAbilities::instance.Get(), &newer);

    int broadcasts = 0;
    TweenExt::Add(player.GetTransform(), GameEvent::PlayerAbilityUpgrade, [&broadcasts] { ++broadcasts; });
    Upgrade(Source(AbilitySourceKind::Research), 1);
    EXPECT_EQ(broadcasts, 1);
    EXPECT_FLOAT_EQ(PlayerAbilities::MovementSpeed(), 5);
}

}  // namespace
}  // namespace sw::game
