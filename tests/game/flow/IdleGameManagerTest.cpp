/*
 * Runs the game manager in levels built by code, with fakes in place of its participants, and
 * checks who is started, who is saved, when and in what order. A test adds fakes to dormant
 * objects, calls Wake once the level is whole, then sends pause, quit or a handover and reads the
 * shared call log. The fakes also write a counter to the save store, so stored values show how
 * often a save ran. Tests about transactions look through a second connection in the middle of a
 * save. Fakes go in before Wake, when the manager looks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/flow/IdleGameManager.h"
#include "platform/core/Log.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/game/flow/FakeParticipant.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using fake::CallLog;
using fake::FakeKey;
using fake::FakeParticipant;
using Kind = IdleParticipantKind;

// The order of this list is the start order the tests expect, and AddAll returns its fakes in the
// same order.
constexpr std::array<Kind, 7> ALL_KINDS = {
    Kind::IdleConst,       Kind::PlayerRes,     Kind::FacilitiesManager, Kind::WorkersManager,
    Kind::PlayerAbilities, Kind::LevelSequence, Kind::Tutorial};
constexpr std::array<Kind, 6> SAVING_KINDS = {Kind::PlayerRes,      Kind::FacilitiesManager,
                                              Kind::WorkersManager, Kind::PlayerAbilities,
                                              Kind::LevelSequence,  Kind::Tutorial};

// Writes out the log a test expects: PlayerRes with Save gives PlayerRes.Save, the same text the
// fakes record.
CallLog Calls(const std::vector<Kind>& kinds, std::string_view what) {
    CallLog calls;
    for (Kind kind : kinds)
        calls.push_back(std::string(fake::KindName(kind)) + "." + std::string(what));
    return calls;
}

// A level built by code: everything stays dormant until Wake, as a scene load does it, so the
// manager's creation sees the whole level.
struct Level {
    CallLog log;                 // outlives the world
    platform::LogCapture quiet;  // levels with empty slots are expected here; tests that check the
                                 // lines capture their own
    sw::test::TestWorld t;
    // Has to stand before managerObject: members are set up in the order they are declared, and
    // the initializer of managerObject already calls Root, which uses t and adds to this list.
    std::vector<platform::SceneObject*> roots;
    platform::SceneObject& managerObject = Root("GameManager");
    IdleGameManager& manager = managerObject.AddComponent<IdleGameManager>();

    platform::SceneObject& Root(std::string name) {
        roots.push_back(&t.world.CreateDormantObject(std::move(name)));
        return *roots.back();
    }
    // Not noted in roots, because a child wakes together with its parent.
    platform::SceneObject& Child(platform::SceneObject& parent, std::string name) {
        return t.world.CreateDormantObject(std::move(name), &parent.GetTransform());
    }
    FakeParticipant& Add(platform::SceneObject& object, Kind kind) {
        return object.AddComponent<FakeParticipant>(kind, log);
    }
    // Every participant where a level keeps it, in an order that differs from the manager's.
    std::vector<FakeParticipant*> AddAll() {
        platform::SceneObject& hud = Root("Hud");
        platform::SceneObject& economy = Child(managerObject, "Economy");
        // The wallet lies below the economy, yet PlayerRes is to start before FacilitiesManager,
        // so the start order cannot come from walking the tree from the top.
        platform::SceneObject& wallet = Child(economy, "Wallet");
        platform::SceneObject& player = Root("Player");
        // The list runs in the order of ALL_KINDS, and tests rely on the positions: 0 is the
        // catalogue, 1 the wallet and the last one the tutorial.
        return {&Add(Child(managerObject, "Catalogue"), Kind::IdleConst),
                &Add(wallet, Kind::PlayerRes),
                &Add(economy, Kind::FacilitiesManager),
                &Add(managerObject, Kind::WorkersManager),
                &Add(Child(player, "Abilities"), Kind::PlayerAbilities),
                &Add(player, Kind::LevelSequence),
                &Add(hud, Kind::Tutorial)};
    }
    void Wake() { t.world.Wake(roots); }
};

TEST(IdleGameManager, StartsItselfThenEveryParticipantInTheFixedOrder) {
    Level level;
    const std::vector<FakeParticipant*> fakes = level.AddAll();
    level.Wake();

    EXPECT_EQ(level.log, Calls({ALL_KINDS.begin(), ALL_KINDS.end()}, "Init"));
    EXPECT_EQ(IdleGameManager::instance, platform::Ref<IdleGameManager>(level.manager));
    for (FakeParticipant* fake : fakes) {
        EXPECT_EQ(fake->managerAtInit, IdleGameManager::instance)
            << "the manager registers before its participants";
    }
    EXPECT_TRUE(level.t.saves.Keys().empty()) << "starting saves nothing";
}

TEST(IdleGameManager, PauseResumeAndQuitEachSaveEveryParticipantInOrder) {
    Level level;
    const std::vector<FakeParticipant*> fakes = level.AddAll();
    level.Wake();
    const CallLog saveOrder = Calls({SAVING_KINDS.begin(), SAVING_KINDS.end()}, "Save");

    const std::array<std::function<void()>, 3> notifications = {
        [&] { level.t.world.SendApplicationPause(true); }, [&] { level.t.world.SendApplicationPause(false); },
        [&] { level.t.world.SendApplicationQuit(); }};
    for (std::size_t round = 0; round < notifications.size(); ++round) {
        SCOPED_TRACE("notification " + std::to_string(round));
        // The log starts empty for each notification, while the counters of the fakes run on: the
        // stored value is 1 after the pause, 2 after the resume and 3 after the quit.
        level.log.clear();
        notifications[round]();
        EXPECT_EQ(level.log, saveOrder);
        for (Kind kind : SAVING_KINDS) {
            EXPECT_EQ(level.t.saves.LoadInt(FakeKey(kind), 0), static_cast<int>(round) + 1) << FakeKey(kind);
        }
    }
    EXPECT_EQ(fakes[0]->saves, 0) << "the catalogue stores nothing";
}

TEST(IdleGameManager, EveryFewSecondsOfPlayEveryParticipantIsSavedAndTheFirstTimeBackedUp) {
    Level level;
    level.AddAll();
    level.Wake();
    level.log.clear();
    const CallLog saveOrder = Calls({SAVING_KINDS.begin(), SAVING_KINDS.end()}, "Save");

    // Stops 0.1 s short of the interval; the next 0.2 s go 0.1 s past it. A full interval after
    // that ends 0.1 s past the second save, so one more round is in the log.
    level.t.StepSeconds(IdleGameManager::AUTO_SAVE_SECONDS - 0.1);
    EXPECT_TRUE(level.log.empty()) << "not before the interval";
    EXPECT_FALSE(std::filesystem::exists(level.t.saves.BackupFile()));
    level.t.StepSeconds(0.2);
    EXPECT_EQ(level.log, saveOrder);
    ASSERT_TRUE(std::filesystem::exists(level.t.saves.BackupFile())) << "the level's first one is backed up";

    level.log.clear();
    level.t.StepSeconds(IdleGameManager::AUTO_SAVE_SECONDS);
    EXPECT_EQ(level.log, saveOrder);
}

// A facility with a guid of its own, so that its record has a key; the manager's level holds it
// but the manager does not find it (the registry is a fake).
test::RecordingFacility& AddFacility(Level& level) {
    test::RecordingFacility::Register();  // its record is written through its reflection
    platform::SceneObject& object = level.Root("Facility");
    object.SetGuid(platform::Guid::Parse("3f9d2a61-0c4b-4e7a-9b15-00000000fa01"));
    return object.AddComponent<test::RecordingFacility>();
}

// A change of hands writes the wallet and the facility on the other side, and nothing else of the
// level: the abilities only when an upgrade completed, since only then did they change.
struct HandoverCase {
    SaveReason reason;
    bool abilitiesWritten;
};

class IdleGameManagerHandover : public testing::TestWithParam<HandoverCase> {};

// Checks three things about a handover: who saves, that it is one transaction, and that onSaved is
// told the reason and the facility. Five reasons run through it, and Upgrade is the one that also
// writes the abilities.
TEST_P(IdleGameManagerHandover, WritesTheWalletAndTheFacilityInOneTransaction) {
    Level level;
    const std::vector<FakeParticipant*> fakes = level.AddAll();
    test::RecordingFacility& facility = AddFacility(level);
    level.Wake();
    level.log.clear();
    // A value the test can recognise in the stored record; a record without the field would read
    // as -1 below.
    facility.mainData.upgradeReqAmount = 7;

    // The wallet's save looks from another connection: the facility's record must not be there
    // before the transaction ends.
    bool recordVisibleDuringSave = true;
    // Index 1 is the wallet, whose Save runs in the middle of the handover. The hook opens the
    // file a second time to see what is already committed.
    fakes[1]->onSave = [&] {
        const auto reader = platform::SaveStore::Open(level.t.saveFile);
        recordVisibleDuringSave = reader->HasKey(facility.SAVE_KEY());
    };
    std::vector<std::pair<SaveReason, const Facility*>> saves;
    // The callback is static and captures a local list, so it has to be cleared before this test
    // returns. That happens right after the handover and ahead of the checks, one of which can end
    // the test early.
    IdleGameManager::onSaved = [&saves](SaveReason reason, const Facility* with) {
        saves.emplace_back(reason, with);
    };
    EXPECT_TRUE(IdleGameManager::SaveOwnershipChange(GetParam().reason, facility));
    IdleGameManager::onSaved = nullptr;

    CallLog expected = {"PlayerRes.Save"};
    if (GetParam().abilitiesWritten) expected.emplace_back("PlayerAbilities.Save");
    EXPECT_EQ(level.log, expected);
    // The flag starts as true, so this also fails if the wallet's hook never ran.
    EXPECT_FALSE(recordVisibleDuringSave);
    const auto stored = level.t.saves.LoadJson(facility.SAVE_KEY());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value("mainData", nlohmann::json::object()).value("upgradeReqAmount", -1), 7);
    EXPECT_EQ(saves, (std::vector<std::pair<SaveReason, const Facility*>>{{GetParam().reason, &facility}}));
}

INSTANTIATE_TEST_SUITE_P(Reasons, IdleGameManagerHandover,
                         testing::Values(HandoverCase{SaveReason::Payment, false},
                                         HandoverCase{SaveReason::Upgrade, true},
                                         HandoverCase{SaveReason::Donate, false},
                                         HandoverCase{SaveReason::Collect, false},
                                         HandoverCase{SaveReason::Chest, false}));

TEST(IdleGameManager, AHandoverAfterTheLevelEndedOrWithoutAManagerIsNotTheManagersToSave) {
    {
        Level level;
        level.AddAll();
        test::RecordingFacility& facility = AddFacility(level);
        level.Wake();
        tween::TweenExt::Dispatch(level.manager, tween::GameEvent::LevelComplete);
        level.log.clear();
        // True means the caller has nothing left to do, not that something was written; false, as
        // at the end of this test, leaves both saves to the caller.
        EXPECT_TRUE(IdleGameManager::SaveOwnershipChange(SaveReason::Collect, facility));
        EXPECT_TRUE(level.log.empty()) << "the level's keys are gone and stay gone";
        EXPECT_FALSE(level.t.saves.HasKey(facility.SAVE_KEY()));
    }
    // The level above is gone with its manager; this one's manager never started.
    Level level;
    test::RecordingFacility& facility = AddFacility(level);
    EXPECT_FALSE(IdleGameManager::SaveOwnershipChange(SaveReason::Donate, facility))
        << "without a manager the caller saves both sides itself";
}

TEST(IdleGameManager, OneSaveIsOneTransaction) {
    Level level;
    const std::vector<FakeParticipant*> fakes = level.AddAll();
    level.Wake();

    // The last participant to save looks at the file from another connection: none of the
    // earlier writes may be visible before the save ends.
    std::vector<std::string> visibleDuringSave;
    // The hook runs after the tutorial's own write, so by then all six keys have been handed to
    // the store and a save without a transaction would show them.
    fakes.back()->onSave = [&] {
        const auto reader = platform::SaveStore::Open(level.t.saveFile);
        visibleDuringSave = reader->Keys();
    };
    level.t.world.SendApplicationPause(true);

    // The text after the check is built when it fails, so front is not called on an empty list.
    EXPECT_TRUE(visibleDuringSave.empty()) << visibleDuringSave.front();
    const auto reader = platform::SaveStore::Open(level.t.saveFile);
    EXPECT_EQ(reader->Keys().size(), SAVING_KINDS.size());
}

// Where each participant is looked for: the first four on the manager's object or below it, the
// rest anywhere. Each case puts one participant on an unrelated root object.
struct PlacementCase {
    Kind kind;
    bool foundOutsideTheManager;
};

class IdleGameManagerPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(IdleGameManagerPlacement, OnlyScenewideParticipantsAreFoundOutsideTheManager) {
    const PlacementCase& c = GetParam();
    Level level;
    level.Add(level.Root("Elsewhere"), c.kind);
    const platform::LogCapture logs;
    level.Wake();
    level.t.world.SendApplicationPause(true);

    const std::vector<Kind> kinds{c.kind};
    CallLog expected;
    if (c.foundOutsideTheManager) {
        expected = Calls(kinds, "Init");
        if (c.kind != Kind::IdleConst) expected.push_back(Calls(kinds, "Save").front());
    }
    EXPECT_EQ(level.log, expected);
    // The other empty slots can be logged too, so the test looks for the name of this kind and not
    // for a number of lines: the name appears exactly when the participant was not found.
    EXPECT_EQ(logs.Contains(fake::KindName(c.kind)), !c.foundOutsideTheManager);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, IdleGameManagerPlacement,
    testing::Values(PlacementCase{Kind::IdleConst, false}, PlacementCase{Kind::PlayerRes, false},
                    PlacementCase{Kind::FacilitiesManager, false}, PlacementCase{Kind::WorkersManager, false},
                    PlacementCase{Kind::PlayerAbilities, true}, PlacementCase{Kind::LevelSequence, true},
                    PlacementCase{Kind::Tutorial, true}),
    [](const auto& p) { return std::string(fake::KindName(p.param.kind)); });

TEST(IdleGameManager, TakesTheFirstActiveParticipantOfEachKind) {
    Level level;
    // Each kind has three candidates: one switched off, then the one to be taken, then a spare.
    // The wallets test the search below the manager and the tutorials the search through the whole
    // level, and they are switched off differently, one by its object and the other by its
    // component.
    platform::SceneObject& hidden = level.Child(level.managerObject, "Hidden");
    hidden.SetActive(false);
    level.Add(hidden, Kind::PlayerRes);
    FakeParticipant& wallet = level.Add(level.Child(level.managerObject, "Wallet"), Kind::PlayerRes);
    level.Add(level.Child(level.managerObject, "SecondWallet"), Kind::PlayerRes);

    FakeParticipant& disabled = level.Add(level.Root("OldTutorial"), Kind::Tutorial);
    disabled.SetEnabled(false);
    FakeParticipant& tutorial = level.Add(level.Root("Tutorial"), Kind::Tutorial);
    level.Add(level.Root("SecondTutorial"), Kind::Tutorial);

    level.Wake();
    level.t.world.SendApplicationPause(true);

    EXPECT_EQ(level.log, (CallLog{"PlayerRes.Init", "Tutorial.Init", "PlayerRes.Save", "Tutorial.Save"}));
    EXPECT_EQ(wallet.saves, 1);
    EXPECT_EQ(tutorial.saves, 1);
}

TEST(IdleGameManager, MissingParticipantsAreSkippedAndLoggedOnce) {
    Level level;
    FakeParticipant& wallet = level.Add(level.Child(level.managerObject, "Wallet"), Kind::PlayerRes);
    level.Add(level.Root("Tutorial"), Kind::Tutorial);
    const platform::LogCapture logs;

    level.Wake();
    level.t.world.SendApplicationPause(true);
    level.t.world.SendApplicationPause(false);
    EXPECT_EQ(level.log, (CallLog{"PlayerRes.Init", "Tutorial.Init", "PlayerRes.Save", "Tutorial.Save",
                                  "PlayerRes.Save", "Tutorial.Save"}));
    // Seven kinds less the two present give 5. The start and two saves have run by now, so a line
    // repeated at each save would push the number higher.
    ASSERT_EQ(logs.Lines().size(), 5u) << "a line for each missing participant";
    for (std::string_view missing :
         {"IdleConst", "FacilitiesManager", "WorkersManager", "PlayerAbilities", "LevelSequence"}) {
        EXPECT_TRUE(logs.Contains(missing)) << missing;
    }
    EXPECT_FALSE(logs.Contains("PlayerRes"));
    EXPECT_FALSE(logs.Contains("Tutorial"));

    // A participant that goes away later is skipped from then on, and named once.
    level.t.world.DestroyImmediate(wallet);
    // The wallet is gone at once, without a frame in between, so the next save already meets the
    // empty slot.
    level.log.clear();
    level.t.world.SendApplicationPause(true);
    level.t.world.SendApplicationQuit();
    EXPECT_EQ(level.log, (CallLog{"Tutorial.Save", "Tutorial.Save"}));
    ASSERT_EQ(logs.Lines().size(), 6u);
    EXPECT_TRUE(logs.Lines().back().text.find("PlayerRes") != std::string::npos);
}

// Only the first level has a tutorial; the others start and save without a word about it.
TEST(IdleGameManager, ALevelWithoutATutorialSaysNothingOfIt) {
    Level level;
    for (Kind kind : ALL_KINDS) {
        // Below the manager is a place where all the kinds are found, the scenewide ones too, so
        // the tutorial is the one gap.
        if (kind != Kind::Tutorial) level.Add(level.Child(level.managerObject, "Part"), kind);
    }
    const platform::LogCapture logs;
    level.Wake();
    level.t.world.SendApplicationPause(true);
    EXPECT_TRUE(logs.Lines().empty()) << logs.Lines().front().text;
    EXPECT_EQ(std::count(level.log.begin(), level.log.end(), "LevelSequence.Save"), 1) << "the level saved";
}

TEST(IdleGameManager, AfterDontSaveDataNothingOfTheLevelIsSaved) {
    Level level;
    // References instead of pointers, so that after the frame below the test can ask whether a
    // fake is still alive without touching freed memory.
    std::vector<platform::Ref<FakeParticipant>> fakes;
    for (FakeParticipant* fake : level.AddAll())
        fakes.emplace_back(fake);
    level.Wake();
    level.log.clear();

    // Two things are checked in turn: that saving stops within this very frame, and that it stays
    // stopped once the manager is gone.
    level.manager.DontSaveData();
    // Still in the frame of the call, before the destroy takes effect.
    level.t.world.SendApplicationPause(true);
    EXPECT_TRUE(level.log.empty());

    level.t.Step();
    EXPECT_FALSE(IdleGameManager::instance.IsAlive());
    EXPECT_NE(level.t.world.FindRoot("GameManager"), nullptr) << "only the behaviour goes";
    for (const auto& fake : fakes)
        EXPECT_TRUE(fake.IsAlive());

    level.t.world.SendApplicationPause(true);
    level.t.world.SendApplicationPause(false);
    level.t.world.SendApplicationQuit();
    EXPECT_TRUE(level.log.empty());
    EXPECT_TRUE(level.t.saves.Keys().empty());
}

TEST(IdleGameManager, NothingIsSavedAfterTheLevelIsComplete) {
    Level level;
    level.AddAll();
    level.Wake();
    level.log.clear();

    tween::TweenExt::Dispatch(level.manager, tween::GameEvent::LevelComplete);
    level.t.world.SendApplicationPause(true);
    level.t.world.SendApplicationPause(false);
    // Asks for a save directly too, since such a call must be held back just like the
    // notifications.
    level.manager.SaveAndBackup();
    level.t.world.SendApplicationQuit();
    EXPECT_TRUE(level.log.empty());
    EXPECT_TRUE(level.t.saves.Keys().empty());
}

TEST(IdleGameManager, SaveAndBackupLeavesTheSavedKeysInTheBackup) {
    Level level;
    level.AddAll();
    level.Wake();

    // The first save since Wake, so each counter is 1; a backup copied before the save would lack
    // the keys.
    level.manager.SaveAndBackup();

    ASSERT_TRUE(std::filesystem::exists(level.t.saves.BackupFile()));
    const auto backup = platform::SaveStore::Open(level.t.saves.BackupFile());
    for (Kind kind : SAVING_KINDS)
        EXPECT_EQ(backup->LoadInt(FakeKey(kind), 0), 1) << FakeKey(kind);
}

TEST(IdleGameManager, TheNewestManagerWinsAndTheOlderBehaviourGoes) {
    Level level;
    FakeParticipant& wallet = level.Add(level.Child(level.managerObject, "Wallet"), Kind::PlayerRes);
    level.Wake();
    const platform::Ref<IdleGameManager> older(level.manager);

    // The level is awake already, so this manager registers and starts its participants within the
    // call. The wallet gets a second Init, which overwrites the manager it noted at the first one.
    IdleGameManager& newer = level.managerObject.AddComponent<IdleGameManager>();  // awake at once
    EXPECT_EQ(IdleGameManager::instance, platform::Ref<IdleGameManager>(newer));
    EXPECT_EQ(wallet.managerAtInit, IdleGameManager::instance) << "the newer one started its participants";

    level.t.Step();
    EXPECT_FALSE(older.IsAlive());
    EXPECT_TRUE(IdleGameManager::instance.IsAlive());
    EXPECT_NE(level.t.world.FindRoot("GameManager"), nullptr);
}

}  // namespace
}  // namespace sw::game
