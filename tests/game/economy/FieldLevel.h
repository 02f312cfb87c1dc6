#pragma once
// A small level around one sugar cane field for the field and farm-tool tests: the item level's
// catalogue, wallet, stack and pickup zone, the facility registry listing the field, and a
// character with a body collider tagged "Player", a model (an animator without a controller, so
// that it stays in the state last played, and the sickle) and the farm tool with its reach. The
// field has an info zone, an upgrade zone, its bubble and the plants a test lists, on the plants'
// layer, which is the only layer the reach sees.
//
// The farm-tool table: reach 2 from the start, 4 from field level 1. The field's sheet asks 3, 5
// and 8 coins for its three levels. The character stands at the origin among the plants unless a
// test moves it; the zones are far from there.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/player/PlayerFarmTool.h"
#include "platform/animation/Animator.h"
#include "platform/physics/LayerMask.h"
#include "tests/game/ItemLevel.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/LevelBuilder.h"

namespace sw::game::test_level {

inline constexpr const char* FIELD_GUID = "3c9d2e71-6a4b-4f08-b2c5-0000000f1e1d";
inline constexpr const char* FIELD_KEY = "Facility/3c9d2e71-6a4b-4f08-b2c5-0000000f1e1d";
inline constexpr int CROP_LAYER = 8;
inline constexpr double FIELD_CLOCK_NOW = 200000;

namespace field_spot {
inline constexpr platform::Vec3 PLANTS{0, 0, 0};
inline constexpr platform::Vec3 AWAY{0, 0, -20};
inline constexpr platform::Vec3 INFO{-6, 0, 10};
inline constexpr platform::Vec3 UPGRADE{6, 0, 10};
}  // namespace field_spot

struct PlantSpec {
    platform::Vec3 at{0, 0, 0};
    int healthMax = 3;
    int dropResCount = 3;
    float regenerateDelay = 30;
    const char* tag = "Crop";
    // False: only the collider (a stone among the plants).
    bool choppable = true;
};

struct FieldLevel {
    Json wallet = {{"Coin", 0}, {"RawSugar", 0}};
    float stackCount = 30;
    int level = 0;
    std::vector<PlantSpec> plants = {PlantSpec{{1.5f, 0, 0}}};

    [[nodiscard]] std::string Text() const {
        ItemLevel items;
        items.wallet = wallet;
        items.stackCount = stackCount;
        sw::test::LevelBuilder doc(items.Text());
        doc.AddChild(
            "GameManager",
            {{"name", "Facilities"},
             {"components", Json::array({{{"type", "FacilitiesManager"}, {"facilities", {"Field"}}}})}});
        doc.Component("Abilities", "PlayerAbilities")["farmToolData"] =
            Json::array({{{"unlockLevel", 0}, {"value", 2}}, {{"unlockLevel", 1}, {"value", 4}}});
        doc.AddComponent("Player", {{"type", "SphereCollider"}, {"radius", 0.3}});
        doc.AddChild("Player", Character());
        doc.AddChild("Player", {{"name", "FarmTool"},
                                {"components", Json::array({{{"type", "OverlapSphere"},
                                                             {"layerMask", platform::LayerBit(CROP_LAYER)}},
                                                            {{"type", "PlayerFarmTool"}}})}});
        doc.AddRoot(Field());
        return doc.Text();
    }

  private:
    static Json Character() {
        return {{"name", "Model"},
                {"components", Json::array({{{"type", "Animator"}},
                                            {{"type", "PlayerAnimation"},
                                             {"animator", "Player/Model"},
                                             {"sickleTool", "Player/Model/Sickle"}}})},
                {"children", Json::array({{{"name", "Sickle"}, {"active", false}}})}};
    }
    static Json Zone(const char* name, const char* kind, platform::Vec3 at) {
        return {
            {"name", name},
            {"transform", {{"position", {at.x, at.y, at.z}}}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                                        {{"type", "FacilityCollider"}, {"fcType", kind}}})}};
    }
    [[nodiscard]] Json Plants() const {
        Json list = Json::array();
        for (std::size_t i = 0; i < plants.size(); ++i) {
            const PlantSpec& p = plants[i];
            const std::string name = "Plant" + std::to_string(i);
            const std::string visual = "Field/Plants/" + name + "/Visual";
            Json components =
                Json::array({{{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {0.6, 2, 0.6}}}});
            Json children = Json::array();
            if (p.choppable) {
                components.push_back({{"type", "SugarCane"},
                                      {"visual", visual},
                                      {"vibrator", visual},
                                      {"healthMax", p.healthMax},
                                      {"dropResCount", p.dropResCount},
                                      {"regenerateDelay", p.regenerateDelay},
                                      {"resType", "RawSugar"}});
                children.push_back(
                    {{"name", "Visual"},
                     {"components", Json::array({{{"type", "Vibrator"}, {"_x", true}, {"_z", true}}})}});
            }
            list.push_back({{"name", name},
                            {"tag", p.tag},
                            {"layer", CROP_LAYER},
                            {"transform", {{"position", {p.at.x, p.at.y, p.at.z}}}},
                            {"components", components},
                            {"children", children}});
        }
        return list;
    }
    [[nodiscard]] Json Field() const {
        return {{"name", "Field"},
                {"guid", FIELD_GUID},
                {"components", Json::array({{{"type", "SugarCaneField"},
                                             {"dataSheet", "asset:field/sheet.json"},
                                             {"mainData", {{"level", level}}},
                                             {"infoBubble", "Field/Bubble"}}})},
                {"children",
                 Json::array(
                     {{{"name", "Bubble"},
                       {"transform", {{"position", {0, 4, 10}}}},
                       {"components", Json::array({{{"type", "InfoBubble"},
                                                    {"mainLabel", "Field/Bubble/Main"},
                                                    {"subLabel", "Field/Bubble/Sub"}}})},
                       {"children",
                        Json::array(
                            {{{"name", "Main"}, {"components", Json::array({{{"type", "WorldText"}}})}},
                             {{"name", "Sub"}, {"components", Json::array({{{"type", "WorldText"}}})}}})}},
                      Zone("InfoZone", "Info", field_spot::INFO),
                      Zone("UpgradeZone", "Upgrade", field_spot::UPGRADE),
                      {{"name", "Plants"}, {"children", Plants()}}})}};
    }
};

// A test world holding a FieldLevel, with the clock held still.
struct FieldWorld : ItemWorld {
    void LoadField(const FieldLevel& level = {}) {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(level.Text());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        t.Step();
        loadLog = log.Lines();
        field = Root("Field").GetComponent<SugarCaneField>();
        ASSERT_NE(field, nullptr);
        tool =
            Root("Player").GetTransform().Find("FarmTool")->GetSceneObject().GetComponent<PlayerFarmTool>();
        ASSERT_NE(tool, nullptr);
    }

    [[nodiscard]] SugarCane& Plant(int i) const {
        return *Root("Field")
                    .GetTransform()
                    .Find("Plants/Plant" + std::to_string(i))
                    ->GetSceneObject()
                    .GetComponent<SugarCane>();
    }
    [[nodiscard]] platform::Animator& CharacterAnimator() const {
        return *Root("Player")
                    .GetTransform()
                    .Find("Model")
                    ->GetSceneObject()
                    .GetComponent<platform::Animator>();
    }
    [[nodiscard]] platform::SceneObject& Sickle() const {
        return Root("Player").GetTransform().Find("Model/Sickle")->GetSceneObject();
    }
    void StandAt(platform::Vec3 where) {
        Root("Player").GetTransform().SetPosition(where);
        t.Step(2);
    }
    // A touch and its release, each seen by one frame.
    void Press() {
        t.input.PointerDown({500, 500});
        t.Step();
    }
    void Release() {
        t.input.PointerUp();
        t.Step();
    }
    // Steps until `done` holds or `maxSeconds` of game time have passed.
    void StepUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = t.world.GetTime().time + maxSeconds;
        while (!done() && t.world.GetTime().time < end)
            t.Step();
    }
    [[nodiscard]] double Now() const { return t.world.GetTime().time; }

    test::ManualClockScope clock{FIELD_CLOCK_NOW};
    SugarCaneField* field = nullptr;
    PlayerFarmTool* tool = nullptr;
};

}  // namespace sw::game::test_level
