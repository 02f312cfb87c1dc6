/*
 * Tests the registry that loads, reveals, shows and saves a level's facilities, using recording
 * facilities that note the calls they get. At load the records are read before the unlock
 * conditions are tested; each upgrade of the field tests the hidden facilities again, and a reveal
 * switches the spot camera on and the joystick off for 1.5 seconds unless a look is already on.
 * The fixture's Load builds the level and runs one frame, so saved records must be written before
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/CameraManager.h"
#include "game/economy/FacilitiesManager.h"
#include "game/flow/IdleGameManager.h"
#include "game/player/JoystickInput.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using test::RecordingFacility;
using tween::GameEvent;
using tween::TweenExt;

// A facility's save key is "Facility/" followed by its object's guid, so these must match the
// guids in Level below.
constexpr const char* FIELD_KEY = "Facility/00000000-0000-4000-8000-000000000001";
constexpr const char* GATE_KEY = "Facility/00000000-0000-4000-8000-000000000002";
constexpr const char* SHOP_KEY = "Facility/00000000-0000-4000-8000-000000000003";

// The gate waits for the field's level 2 (its A requirement), the shop for the field's level
// SHOP_LEVEL (its B requirement, A empty). The gate comes first in the registry's array, before
// the field it depends on.
std::string Level(int shopLevel) {
    std::string level = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "IdleGameManager"}], "children": [
    {"name": "Facilities", "components": [{"type": "FacilitiesManager", "facilities": ["Gate", "Field", "Shop"]}]}]},
  {"name": "Field", "guid": "00000000-0000-4000-8000-000000000001", "transform": {"position": [0, 0, 10]},
   "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"}]},
  {"name": "Gate", "guid": "00000000-0000-4000-8000-000000000002", "transform": {"position": [20, 0, 0]},
   "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"},
                  {"type": "FacilityUnlockCondition", "requireFacilityA": "Field", "requireLevelA": 2}]},
  {"name": "Shop", "guid": "00000000-0000-4000-8000-000000000003", "transform": {"position": [-20, 0, 0]},
   "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"},
                  {"type": "FacilityUnlockCondition", "requireFacilityB": "Field", "requireLevelB": SHOP_LEVEL}]},
  {"name": "Main Camera", "components": [{"type": "CameraBrain"}]},
  {"name": "NormalCam", "components": [{"type": "VirtualCamera", "priority": 10}]},
  {"name": "SpotCam", "active": false, "components": [{"type": "VirtualCamera", "priority": 20}]},
  {"name": "Cameras", "components": [{"type": "CameraManager", "normalCam": "NormalCam", "spotCam": "SpotCam"}]}
]})";
    // 10 is the length of the placeholder SHOP_LEVEL, which occurs once in the text; for shopLevel
    // 3 the line becomes "requireLevelB": 3, a number rather than a string.
    level.replace(level.find("SHOP_LEVEL"), 10, std::to_string(shopLevel));
    return level;
}

struct Registry : ::testing::Test {
    void SetUp() override {
        RecordingFacility::Register();
        // Static state shared by the tests of the program: a test may end during a look, with the
        // joystick off, so it is set both before and after.
        JoystickInput::IsEnabled = true;
    }
    void TearDown() override { JoystickInput::IsEnabled = true; }

    void Load(int shopLevel) {
        platform::LogCapture missingParticipants;  // no wallet, abilities, ... in this level
        const platform::Status loaded = t.LoadScene(Level(shopLevel));
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        EXPECT_EQ(missingParticipants.Count(platform::LogLevel::Error), 0);
        manager = FacilitiesManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        field = Find("Field");
        gate = Find("Gate");
        shop = Find("Shop");
        spotCam = t.world.FindRoot("SpotCam")->GetComponent<platform::VirtualCamera>();
        // The first frame starts the visible facilities, which is when recordAtStart is filled;
        // for a hidden one it stays empty.
        t.Step();
    }
    RecordingFacility* Find(const char* name) {
        return t.world.FindRoot(name)->GetComponent<RecordingFacility>();
    }
    static bool Visible(const RecordingFacility* facility) {
        return facility->GetSceneObject().IsActiveSelf();
    }
    // The transform the spot camera shows, or null when no look is on.
    [[nodiscard]] const platform::Transform* LookingAt() const {
        return spotCam->GetSceneObject().IsActiveSelf() ? spotCam->follow.Get() : nullptr;
    }
    // Writes a record in the form the facilities save, under mainData. The amount 3 differs from
    // the 5 of the sheet's first row, so a test can tell a loaded record from a fresh one. Call it
    // before Load.
    void SaveLevel(const char* key, int level) {
        FacilityData record;
        record.level = level;
        record.upgradeReqAmount = 3;
        ASSERT_TRUE(t.saves.SaveJson(key, {{"mainData", platform::FieldCodec<FacilityData>::Write(record)}}));
    }

    sw::test::TestWorld t;
    FacilitiesManager* manager = nullptr;
    RecordingFacility* field = nullptr;
    RecordingFacility* gate = nullptr;
    RecordingFacility* shop = nullptr;
    platform::VirtualCamera* spotCam = nullptr;
};

TEST_F(Registry, StartUpLoadsEveryRecordBeforeTestingAnyCondition) {
    // Level 2 meets the gate's requirement of 2 but not the shop's of 3. The gate precedes the
    // field in the array, so loading and testing one facility at a time would test the gate before
    // the field's level is known.
    SaveLevel(FIELD_KEY, 2);
    ASSERT_NO_FATAL_FAILURE(Load(3));

    EXPECT_TRUE(Visible(gate)) << "the gate is tested after the field, listed later, has loaded level 2";
    EXPECT_FALSE(Visible(shop));
    EXPECT_TRUE(Visible(field));
    EXPECT_EQ(field->calls, std::vector<std::string>{}) << "loaded, so no first record";
    EXPECT_EQ(gate->calls, std::vector<std::string>{"OnNoSaveData"}) << "start-up shows without the effect";
    // The field has no unlock condition but is still tested, once.
    EXPECT_EQ(field->unlockChecks, 1);
    ASSERT_TRUE(field->recordAtStart.has_value());
    EXPECT_EQ(field->recordAtStart->level, 2) << "the first frame sees the loaded record";
    EXPECT_EQ(field->recordAtStart->upgradeReqAmount, 3);
    EXPECT_EQ(LookingAt(), nullptr);
    EXPECT_TRUE(JoystickInput::IsEnabled);
}

TEST_F(Registry, WithNothingSavedEveryFacilityTakesItsFirstRecordAndTheLockedOnesHide) {
    ASSERT_NO_FATAL_FAILURE(Load(3));
    for (const RecordingFacility* f : {field, gate, shop}) {
        EXPECT_EQ(f->Count("OnNoSaveData"), 1);
        EXPECT_EQ(f->mainData.upgradeReqAmount, 5) << "row 0 of the sheet";
    }
    EXPECT_TRUE(Visible(field));
    EXPECT_FALSE(Visible(gate));
    EXPECT_FALSE(Visible(shop));
    EXPECT_FALSE(gate->recordAtStart.has_value()) << "a hidden facility has not started";
}

TEST_F(Registry, TheSecondUpgradeRevealsTheGateWithOneLookOfOneAndAHalfSeconds) {
    ASSERT_NO_FATAL_FAILURE(Load(3));
    field->Upgrade();
    EXPECT_FALSE(Visible(gate));
    // One test at start-up and one after this upgrade.
    EXPECT_EQ(gate->unlockChecks, 2) << "a hidden facility is tested after each upgrade";
    EXPECT_EQ(LookingAt(), nullptr);
    EXPECT_TRUE(JoystickInput::IsEnabled);

    field->Upgrade();
    EXPECT_TRUE(Visible(gate));
    EXPECT_EQ(gate->Count("UnlockAtFirstTime"), 1);
    EXPECT_EQ(LookingAt(), &gate->GetTransform());
    EXPECT_FALSE(JoystickInput::IsEnabled);

    // 1.4 s is just inside the 1.5 s look, and 0.15 s more makes 1.55 s, just past it.
    t.StepSeconds(1.4);
    EXPECT_EQ(LookingAt(), &gate->GetTransform());
    EXPECT_FALSE(JoystickInput::IsEnabled);
    t.StepSeconds(0.15);
    EXPECT_EQ(LookingAt(), nullptr);
    EXPECT_TRUE(JoystickInput::IsEnabled);
    ASSERT_TRUE(gate->recordAtStart.has_value()) << "revealed facilities start playing";

    // The next upgrade reveals the shop; the visible gate is neither tested nor shown again.
    const int gateChecks = gate->unlockChecks;
    field->Upgrade();
    EXPECT_EQ(gate->unlockChecks, gateChecks);
    EXPECT_EQ(gate->Count("UnlockAtFirstTime"), 1);
    EXPECT_TRUE(Visible(shop));
    EXPECT_EQ(LookingAt(), &shop->GetTransform()) << "a later reveal gets a look of its own";
}

TEST_F(Registry, TwoFacilitiesRevealedByOneUpgradeShareOneLookAtTheFirstInOrder) {
    // With the shop also waiting for level 2, the second upgrade meets both conditions at once;
    // the gate gets the look because it comes first in the array.
    ASSERT_NO_FATAL_FAILURE(Load(2));
    field->Upgrade();
    field->Upgrade();

    EXPECT_TRUE(Visible(gate));
    EXPECT_TRUE(Visible(shop));
    EXPECT_EQ(gate->Count("UnlockAtFirstTime"), 1);
    EXPECT_EQ(shop->Count("UnlockAtFirstTime"), 1);
    EXPECT_EQ(LookingAt(), &gate->GetTransform());
    EXPECT_FALSE(JoystickInput::IsEnabled);

    t.StepSeconds(1.55);
    EXPECT_EQ(LookingAt(), nullptr) << "the shop's look was dropped, not queued";
    EXPECT_TRUE(JoystickInput::IsEnabled);
}

TEST_F(Registry, ALookInProgressWinsAndOnlyItsEndFreesTheJoystick) {
    ASSERT_NO_FATAL_FAILURE(Load(3));
    field->Upgrade();
    field->Upgrade();
    ASSERT_EQ(LookingAt(), &gate->GetTransform());

    t.StepSeconds(1.0);
    field->Upgrade();  // reveals the shop while the gate is being shown
    EXPECT_TRUE(Visible(shop));
    EXPECT_EQ(shop->Count("UnlockAtFirstTime"), 1);
    EXPECT_EQ(LookingAt(), &gate->GetTransform());

    // Now 1.55 s after the gate's look began and 0.55 s after the shop's reveal. Had the shop
    // restarted the look, it would run to 2.5 s and the joystick would still be off.
    t.StepSeconds(0.55);
    EXPECT_EQ(LookingAt(), nullptr);
    EXPECT_TRUE(JoystickInput::IsEnabled);
}

TEST_F(Registry, TheGameManagerSavesEveryFacilityAndTheLevelsEndWipesThemAll) {
    ASSERT_NO_FATAL_FAILURE(Load(2));
    field->Upgrade();
    // A key outside the Facility/ group, to show that the wipe leaves other saves alone.
    ASSERT_TRUE(t.saves.SaveJson("PlayerAbilities/MOVEMENT", 4));

    IdleGameManager::instance->Save();
    for (const char* key : {FIELD_KEY, GATE_KEY, SHOP_KEY})
        EXPECT_TRUE(t.saves.HasKey(key)) << key;
    const auto stored = t.saves.LoadJson(FIELD_KEY);
    ASSERT_TRUE(stored.has_value());
    // One upgrade from level 0 gives 1, and the amount is 8 instead of the first row's 5, so what
    // is stored is the current record, not the first one.
    EXPECT_EQ((*stored)["mainData"]["level"], 1);
    EXPECT_EQ((*stored)["mainData"]["upgradeReqAmount"], 8);

    // Sent through the field alone, yet the records of all three go.
    TweenExt::Dispatch(*field, GameEvent::LevelComplete);
    EXPECT_EQ(t.saves.Keys(), std::vector<std::string>{"PlayerAbilities/MOVEMENT"});
}

TEST_F(Registry, ARegistryThatEndsDuringALookGivesTheJoystickBack) {
    ASSERT_NO_FATAL_FAILURE(Load(3));
    field->Upgrade();
    field->Upgrade();
    ASSERT_FALSE(JoystickInput::IsEnabled);

    // The registry sits under GameManager and goes with it, in the middle of the look. It will not
    // be there when the 1.5 s are up, so its own end must finish the look, or the camera and
    // joystick would stay as the look set them.
    t.world.Destroy(*t.world.FindRoot("GameManager"));
    t.Step();
    EXPECT_EQ(FacilitiesManager::instance.Get(), nullptr);
    EXPECT_TRUE(JoystickInput::IsEnabled);
    EXPECT_EQ(LookingAt(), nullptr);
}

}  // namespace
}  // namespace sw::game
