#pragma once
// A small first level for the tutorial tests: the factory level (game manager, wallet, registry,
// abilities, the character with its stack, and the factory turning RawSugar into Lolipop01 at the
// origin), with a market at MARKET_AT, a research station at RESEARCH_AT paid in the kinds of its
// entries, the eight spots the arrow points at, the arrow (shown in the scene, spinning its
// "Visual" child) and the tutorial watching all three facilities.
//
// Every facility's record starts its offline span at NOW, the clock's time, so nothing is caught up.

#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/flow/PointingArrow.h"
#include "game/flow/Tutorial.h"
#include "game/player/ResourceObject.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tests/game/economy/MarketLevel.h"
#include "tests/game/economy/SmallFacilityLevel.h"
#include "tween/TweenExt.h"

namespace sw::game::tutorial_level {

using Json = nlohmann::json;
using factory_level::NOW;

inline constexpr const char* TUTORIAL_GUID = "0b7e2d4c-6a1f-4c3e-8d5b-0000000071e0";
inline constexpr const char* TUTORIAL_KEY = "Tutorial/0b7e2d4c-6a1f-4c3e-8d5b-0000000071e0";
inline constexpr const char* RESEARCH_GUID = "9e4d3c2b-1a0f-4e5d-8c7b-000000005e5c";
inline constexpr const char* RESEARCH_KEY = "Facility/9e4d3c2b-1a0f-4e5d-8c7b-000000005e5c";

inline const platform::Vec3 MARKET_AT{0, 0, -26};
inline const platform::Vec3 RESEARCH_AT{30, 0, 0};

// Where the character stands (away from every zone, or in one).
namespace stand {
inline const platform::Vec3 AWAY{0, 0, -20};
inline const platform::Vec3 FACTORY_DONATE{factory_level::DONATE.x, 0, factory_level::DONATE.z};
inline const platform::Vec3 MARKET_DONATE = MARKET_AT + test_level::spot::DONATE;
inline const platform::Vec3 RESEARCH_UPGRADE = RESEARCH_AT;
}  // namespace stand

// The spots, as named under the "Spots" root, and where they stand.
struct SpotPlace {
    const char* field;
    const char* name;
    platform::Vec3 at;
};
inline const SpotPlace SPOTS[] = {
    {"treasureSpot", "Treasure", {-12, 0, 8}},
    {"researchSpot", "Research", RESEARCH_AT + platform::Vec3{0, 0, 3}},
    {"sugarCaneSpot", "SugarCane", {-20, 0, -10}},
    {"levelDoorSpot", "Door", {20, 0, 20}},
    {"factoryMatSpot", "FactoryMat", {-6, 0, 3}},
    {"factoryProductSpot", "FactoryProduct", {6, 0, 3}},
    {"marketMatSpot", "MarketMat", MARKET_AT + platform::Vec3{-3, 0, 0}},
    {"marketProductSpot", "MarketProduct", MARKET_AT + platform::Vec3{3, 0, 0}},
};
inline const platform::Vec3 ARROW_AT{0, 5, 0};

[[nodiscard]] inline Json Entry(int amount, const char* kind) {
    return {{"resAmount", amount}, {"resType", kind}};
}

struct TutorialLevel {
    Json wallet = {{"Coin", 0}, {"RawSugar", 0}, {"Lolipop01", 0}};
    // Entry k is research number k: two coins, then three raw sugar, two lollipops and five coins.
    Json researchEntries =
        Json::array({Entry(2, "Coin"), Entry(3, "RawSugar"), Entry(2, "Lolipop01"), Entry(5, "Coin")});
    bool skipTutorial = false;
    // The tutorial's object carries an identifier unless this is cleared.
    bool tutorialGuid = true;
    // Adds a main camera above the factory looking straight down (the origin and about 10 around
    // it in view, every spot but the factory's two out of it) and the screen's edge arrow, which
    // the pointing arrow tells its spots.
    bool edgeArrow = false;

    [[nodiscard]] std::string Text() const {
        factory_level::FactoryLevel factory;
        factory.wallet = wallet;
        test_level::MarketLevel market;
        market.timestamp = NOW;

        Json doc = Json::parse(factory.Text());
        for (Json& object : doc["objects"]) {
            if (object["name"] != "GameManager") continue;
            for (Json& child : object["children"]) {
                if (child["name"] == "Catalogue")
                    child["components"][0]["productModelDict"]["Lolipop01"] = market.productModel;
                if (child["name"] == "Facilities") {
                    child["components"][0]["facilities"].push_back("Market");
                    child["components"][0]["facilities"].push_back("Research");
                }
            }
        }
        Json marketObject = market.Market();
        marketObject["transform"] = {{"position", {MARKET_AT.x, MARKET_AT.y, MARKET_AT.z}}};
        doc["objects"].push_back(marketObject);
        doc["objects"].push_back(Research());

        Json spotObjects = Json::array();
        Json tutorial = {{"type", "Tutorial"},   {"researchFC", "Research"},
                         {"marketFC", "Market"}, {"factoryFC", "Factory"},
                         {"arrow", "Arrow"},     {"skipTutorial", skipTutorial}};
        for (const SpotPlace& spot : SPOTS) {
            spotObjects.push_back(
                {{"name", spot.name}, {"transform", {{"position", {spot.at.x, spot.at.y, spot.at.z}}}}});
            tutorial[spot.field] = std::string("Spots/") + spot.name;
        }
        doc["objects"].push_back({{"name", "Spots"}, {"children", spotObjects}});
        Json pointingArrow = {{"type", "PointingArrow"}, {"visual", "Arrow/Visual"}};
        if (edgeArrow) {
            pointingArrow["edgeArrow"] = "UI/Edge";
            doc["objects"].push_back(
                {{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"transform", {{"position", {0, 20, 0}}, {"rotation", {90, 0, 0}}}},
                 {"components", Json::array({{{"type", "Camera"}, {"fieldOfView", 60}}})}});
            const Json full = {
                {"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
            doc["objects"].push_back(
                {{"name", "UI"},
                 {"components", Json::array({full})},
                 {"children",
                  Json::array({{{"name", "Edge"},
                                {"components",
                                 Json::array({full, {{"type", "EdgeArrow"}, {"arrow", "UI/Edge/Arrow"}}})},
                                {"children",
                                 Json::array({{{"name", "Arrow"},
                                               {"active", false},
                                               {"components", Json::array({{{"type", "UIRect"},
                                                                            {"anchorMin", {0, 0}},
                                                                            {"anchorMax", {0, 0}}},
                                                                           {{"type", "ShapeImage"},
                                                                            {"shape", "Polygon"},
                                                                            {"sideCount", 3}}})}}})}}})}});
        }
        doc["objects"].push_back({{"name", "Arrow"},
                                  {"transform", {{"position", {ARROW_AT.x, ARROW_AT.y, ARROW_AT.z}}}},
                                  {"components", Json::array({pointingArrow})},
                                  {"children", Json::array({{{"name", "Visual"}}})}});
        Json tutorialObject = {{"name", "Tutorial"}, {"components", Json::array({tutorial})}};
        if (tutorialGuid) tutorialObject["guid"] = TUTORIAL_GUID;
        doc["objects"].push_back(tutorialObject);
        return doc.dump();
    }

  private:
    [[nodiscard]] Json Research() const {
        return {{"name", "Research"},
                {"guid", RESEARCH_GUID},
                {"transform", {{"position", {RESEARCH_AT.x, RESEARCH_AT.y, RESEARCH_AT.z}}}},
                {"components", Json::array({{{"type", "ResearchFC"},
                                             {"dataSheet", "asset:tutorial/research_sheet.json"},
                                             {"mainData", {{"timestamp", NOW}}},
                                             {"infoBubble", "Research/Bubble"},
                                             {"researchEntries", researchEntries}}})},
                {"children", Json::array({test_level::Bubble("Research"),
                                          test_level::Zone("UpgradeZone", "Upgrade", {0, 0, 0})})}};
    }
};

// A test world holding a TutorialLevel; each test gets a fresh one.
struct TutorialWorld : ::testing::Test {
    // Loads the level (a restart when one was loaded before) without running a frame; the load's
    // log is kept in loadLog. Errors in the load fail the test, unless the level is meant to
    // report one.
    void Load(const TutorialLevel& level = {}, bool errorsExpected = false) {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(level.Text());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        loadLog = log.Lines();
        if (!errorsExpected) {
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        }
    }
    // A restart from this step: it is stored before the level loads.
    void LoadAtStep(std::int32_t step, const TutorialLevel& level = {}) {
        ASSERT_TRUE(t.saves.SaveJson(TUTORIAL_KEY, step));
        ASSERT_NO_FATAL_FAILURE(Load(level));
    }
    void StoreResearchLevel(std::int32_t level) {
        FacilityData record;
        record.level = level;
        record.timestamp = NOW;
        ASSERT_TRUE(t.saves.SaveJson(RESEARCH_KEY,
                                     {{"mainData", platform::FieldCodec<FacilityData>::Write(record)}}));
    }

    [[nodiscard]] Tutorial& TheTutorial() const {
        return *t.world.FindRoot("Tutorial")->GetComponent<Tutorial>();
    }
    [[nodiscard]] PointingArrow& Arrow() const {
        return *t.world.FindRoot("Arrow")->GetComponent<PointingArrow>();
    }
    [[nodiscard]] ResearchFC& Research() const {
        return *t.world.FindRoot("Research")->GetComponent<ResearchFC>();
    }
    [[nodiscard]] FactoryFC& Factory() const {
        return *t.world.FindRoot("Factory")->GetComponent<FactoryFC>();
    }
    [[nodiscard]] MarketFC& Market() const { return *t.world.FindRoot("Market")->GetComponent<MarketFC>(); }
    [[nodiscard]] platform::Transform& Spot(std::string_view name) const {
        return *t.world.FindRoot("Spots")->GetTransform().Find(name);
    }
    // The name of the spot the arrow points at, or "" when it points at none.
    [[nodiscard]] std::string Target() const {
        const platform::Transform* target = Arrow().target.Get();
        return target ? target->GetSceneObject().GetName() : "";
    }
    [[nodiscard]] std::int32_t StoredStep() const { return t.saves.LoadInt(TUTORIAL_KEY, -1); }

    // Picks up `count` items of the kind as the pickup zone would: each flies onto the stack and
    // counts in the wallet.
    void PickUp(ResourceType kind, int count) {
        PlayerResourceStack& stack = *PlayerResourceStack::instance;
        platform::Transform& body = t.world.FindRoot("Player")->GetTransform();
        for (int i = 0; i < count; ++i) {
            ResourceObject* item = ResourceObject::Spawn(kind, body);
            ASSERT_NE(item, nullptr);
            tween::TweenExt::Dispatch(stack, tween::GameEvent::PlayerCollectRes, std::any(item));
        }
    }
    // Moves the character and lets the physics steps report the zones it entered and left.
    void StandAt(platform::Vec3 where) {
        t.world.FindRoot("Player")->GetTransform().SetPosition(where);
        t.Step(2);
    }
    // Steps until `done`, for at most `seconds`; true when it came.
    template <typename Done>
    bool StepUntil(Done done, double seconds) {
        const double end = t.world.GetTime().unscaledTime + seconds;
        while (!done()) {
            if (t.world.GetTime().unscaledTime >= end) return false;
            t.Step();
        }
        return true;
    }
    void Pause() { t.world.SendApplicationPause(true); }

    // The lines holding the fragment.
    [[nodiscard]] static int LinesWith(const std::vector<platform::LogCapture::Line>& lines,
                                       std::string_view fragment) {
        int n = 0;
        for (const auto& line : lines)
            n += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    test::ManualClockScope clock{NOW};
    sw::test::TestWorld t;
    std::vector<platform::LogCapture::Line> loadLog;
};

}  // namespace sw::game::tutorial_level
