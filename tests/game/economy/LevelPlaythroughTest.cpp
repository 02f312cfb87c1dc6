// One small level played from the chest to the door by a scripted character that walks and lets
// go of the screen the way a player does: the chest's coins pay the first research, the farm tool
// harvests sugar cane that the pickup zone gathers, the sugar pays the second research, and the
// coins left pay the door, which completes the level once and wipes its saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/economy/LevelDoor.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/TreasureFC.h"
#include "game/flow/SaveKeys.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/economy/FieldLevel.h"
#include "tests/game/economy/SmallFacilityLevel.h"
#include "tests/support/LevelBuilder.h"

namespace sw::game {
namespace {

using namespace test_level;
using tween::GameEvent;

constexpr const char* CHEST_KEY = "Facility/6a1d0c3e-2b4f-4c5a-9d7e-0000000c4e57";
constexpr const char* RESEARCH_KEY = "Facility/6a1d0c3e-2b4f-4c5a-9d7e-00000000a5e1";
constexpr const char* DOOR_KEY = "Facility/6a1d0c3e-2b4f-4c5a-9d7e-000000000d00";
constexpr float WALK_SPEED = 6;

// Where the character stands for each zone. The plants grow around the origin.
const platform::Vec3 CHEST_AT{0, 0, -12};
const platform::Vec3 RESEARCH_AT{12, 0, -12};
const platform::Vec3 DOOR_AT{-12, 0, -12};
const platform::Vec3 CHEST_ZONE = CHEST_AT + platform::Vec3{4, 0, 0};
const platform::Vec3 RESEARCH_ZONE = RESEARCH_AT + platform::Vec3{4, 0, 0};
const platform::Vec3 DOOR_ZONE = DOOR_AT + platform::Vec3{4, 0, 0};

Json Placed(Json object, platform::Vec3 at) {
    object["transform"] = {{"position", {at.x, at.y, at.z}}};
    return object;
}

// The field level (two plants of three chops and three sugar each) with a chest of 20 coins, a
// research station whose steps cost 10 coins and then 6 sugar, and a door of 8 coins.
std::string LevelText() {
    FieldLevel field;
    field.wallet = {{"Coin", 0}, {"RawSugar", 0}};
    field.plants = {PlantSpec{{1.5f, 0, 0}}, PlantSpec{{-1.5f, 0, 0}}};
    sw::test::LevelBuilder doc(field.Text());

    const Json chest = Placed(
        {{"name", "Chest"},
         {"guid", "6a1d0c3e-2b4f-4c5a-9d7e-0000000c4e57"},
         {"components", Json::array({{{"type", "TreasureFC"},
                                      {"dataSheet", "asset:treasure/sheet.json"},
                                      {"resourcePile", "Chest/Pile"}}})},
         {"children",
          Json::array({{{"name", "Pile"},
                        {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Coin"}}})}},
                       Zone("CollectZone", "Collect", {4, 0, 0})})}},
        CHEST_AT);
    const Json research = Placed(
        {{"name", "Research"},
         {"guid", "6a1d0c3e-2b4f-4c5a-9d7e-00000000a5e1"},
         {"components",
          Json::array({{{"type", "ResearchFC"},
                        {"dataSheet", "asset:research/sheet.json"},
                        {"infoBubble", "Research/Bubble"},
                        {"researchEntries", Json::array({{{"resAmount", 10}, {"resType", "Coin"}},
                                                         {{"resAmount", 6}, {"resType", "RawSugar"}}})}}})},
         {"children", Json::array({Bubble("Research"), Zone("UpgradeZone", "Upgrade", {4, 0, 0})})}},
        RESEARCH_AT);
    const Json door =
        Placed({{"name", "Door"},
                {"guid", "6a1d0c3e-2b4f-4c5a-9d7e-000000000d00"},
                {"components", Json::array({{{"type", "LevelDoor"},
                                             {"dataSheet", "asset:playthrough/door.json"},
                                             {"infoBubble", "Door/Bubble"}}})},
                {"children", Json::array({Bubble("Door"), Zone("UpgradeZone", "Upgrade", {4, 0, 0})})}},
               DOOR_AT);
    Json& listed = doc.Component("GameManager/Facilities", "FacilitiesManager")["facilities"];
    for (const char* name : {"Chest", "Research", "Door"})
        listed.push_back(name);
    for (const Json& facility : {chest, research, door})
        doc.AddRoot(facility);
    return doc.Text();
}

struct Playthrough : FieldWorld {
    void Load() {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(LevelText());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        t.Step();
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
    [[nodiscard]] platform::Transform& Character() const { return Root("Player").GetTransform(); }
    [[nodiscard]] static std::int32_t Held(ResourceType kind) { return PlayerRes::GetRes(kind); }

    // Walks in a straight line at WALK_SPEED with a finger on the screen, as steering does, and
    // lifts it on arrival.
    void WalkTo(platform::Vec3 where) {
        t.input.PointerDown({500, 500});
        const float step = WALK_SPEED * t.dt;
        for (;;) {
            const platform::Vec3 from = Character().Position();
            const platform::Vec3 to = where - from;
            const float distance = std::sqrt(to.x * to.x + to.z * to.z);
            if (distance <= step) break;
            Character().SetPosition(from + to * (step / distance));
            t.Step();
        }
        Character().SetPosition(where);
        t.Step();
        t.input.PointerUp();
        t.Step();
    }
    // The items lying on the ground, ready for the pickup zone.
    [[nodiscard]] std::vector<platform::Vec3> LooseSugar() const {
        std::vector<platform::Vec3> loose;
        for (ResourceObject* item : t.world.FindObjectsOfType<ResourceObject>()) {
            if (item->type == ResourceType::RawSugar &&
                item->GetSceneObject().GetComponent<platform::RigidBody>() != nullptr)
                loose.push_back(item->GetTransform().Position());
        }
        return loose;
    }
};

TEST_F(Playthrough, ChestResearchHarvestAndDoorCompleteTheLevelOnce) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EventCounter completed(t, GameEvent::LevelComplete);
    auto& research = Root("Research").GetComponent<ResearchFC>()->mainData;
    auto& door = Root("Door").GetComponent<LevelDoor>()->mainData;

    // The chest empties onto the stack and is gone for good.
    WalkTo(CHEST_ZONE);
    StepUntil([&] { return !Root("Chest").IsActiveSelf(); }, 5);
    EXPECT_EQ(Held(ResourceType::Coin), 20);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 20);

    // Ten of them pay the first research.
    WalkTo(RESEARCH_ZONE);
    StepUntil([&] { return research.level == 1; }, 3);
    EXPECT_EQ(research.level, 1);
    EXPECT_EQ(research.upgradeReqAmount, 6) << "the second step's cost";
    EXPECT_EQ(Held(ResourceType::Coin), 10);

    // Standing still among the plants swings the sickle; the drops are gathered by walking over
    // them once they may be picked up.
    WalkTo({0, 0, 0});
    StepUntil([&] { return LooseSugar().size() == 6; }, 5);
    ASSERT_EQ(LooseSugar().size(), 6u) << "three swings finish both plants";
    t.StepSeconds(1);
    while (!LooseSugar().empty())
        WalkTo(LooseSugar().front());
    StepUntil([&] { return Held(ResourceType::RawSugar) == 6 && StackCountOf(ResourceType::RawSugar) == 6; },
              3);
    EXPECT_EQ(Held(ResourceType::RawSugar), 6);

    WalkTo(RESEARCH_ZONE);
    StepUntil([&] { return research.level == 2; }, 3);
    EXPECT_EQ(research.level, 2);
    EXPECT_EQ(Held(ResourceType::RawSugar), 0);

    // The door takes eight of the ten coins left and completes the level, once.
    WalkTo(DOOR_ZONE);
    StepUntil([&] { return completed.count > 0; }, 3);
    t.StepSeconds(1);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(door.upgradeReqAmount, 0);
    EXPECT_EQ(Held(ResourceType::Coin), 2);
    for (const char* key : {WALLET_KEY, CHEST_KEY, RESEARCH_KEY, DOOR_KEY, FIELD_KEY})
        EXPECT_FALSE(t.saves.HasKey(key)) << key;
    EXPECT_TRUE(t.saves.HasKey(SaveKeys::STACK_COUNT_LEVEL)) << "the abilities outlive the level";
}

}  // namespace
}  // namespace sw::game
