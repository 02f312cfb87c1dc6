#pragma once
// A small level with one market: the item level's catalogue, wallet and character (with a body
// collider tagged "Player" for the zones), the facility registry listing the market, and the
// market with its stand, coin pile, bubble, skins, effect, four zones and a queue of customers
// whose path home passes through the front spot and runs off to the left. The market sells Lolipop01 (its
// product model is lifted unless a test picks another) and its data sheet pays five coins per product at
// level 0.
//
// The clock is held still, so a record stamped with CLOCK_NOW runs no offline catch-up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/economy/CustomerLineup.h"
#include "game/economy/MarketFC.h"
#include "platform/core/Math.h"
#include "tests/game/ItemLevel.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/LevelBuilder.h"

namespace sw::game::test_level {

inline constexpr const char* MARKET_GUID = "7e1f0a3b-5c2d-4e6f-8a9b-aabbccddeeff";
inline constexpr double CLOCK_NOW = 100000;

// Where the character stands to be in each zone (or none): the collect and upgrade zones
// overlap between x 3.5 and 4.
namespace spot {
inline constexpr platform::Vec3 AWAY{0, 0, -20};
inline constexpr platform::Vec3 DONATE{-3, 0, -3};
inline constexpr platform::Vec3 COLLECT{2.5f, 0, -3};
inline constexpr platform::Vec3 COLLECT_AND_UPGRADE{3.75f, 0, -3};
inline constexpr platform::Vec3 UPGRADE{5, 0, -3};
inline constexpr platform::Vec3 INFO{0, 0, -6};
}  // namespace spot

struct MarketLevel {
    Json wallet = {{"Coin", 0}, {"Lolipop01", 0}};
    float stackCount = 30;
    std::string productModel = "asset:player/lolipop_model.json";
    std::string sheet = "asset:market/sheet.json";
    // The record as the scene gives it; the sheet's row of `level` is copied over it.
    int level = 0;
    int rawMatAmount = 0;
    int productAmount = 0;
    int timestamp = static_cast<int>(CLOCK_NOW);
    int spots = 4;

    [[nodiscard]] std::string Text() const {
        ItemLevel items;
        items.wallet = wallet;
        items.stackCount = stackCount;
        sw::test::LevelBuilder doc(items.Text());
        doc.Component("GameManager/Catalogue", "IdleConst")["productModelDict"]["Lolipop01"] = productModel;
        doc.AddChild(
            "GameManager",
            {{"name", "Facilities"},
             {"components", Json::array({{{"type", "FacilitiesManager"}, {"facilities", {"Market"}}}})}});
        doc.Object("Player")["transform"] = {{"position", {spot::AWAY.x, spot::AWAY.y, spot::AWAY.z}}};
        doc.AddComponent("Player", {{"type", "SphereCollider"}, {"radius", 0.3}});
        doc.AddRoot(Market());
        return doc.Text();
    }

  private:
    static Json Zone(const char* name, const char* kind, platform::Vec3 at) {
        return {
            {"name", name},
            {"transform", {{"position", {at.x, at.y, at.z}}}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                                        {{"type", "FacilityCollider"}, {"fcType", kind}}})}};
    }
    static Json At(const char* name, platform::Vec3 at) {
        return {{"name", name}, {"transform", {{"position", {at.x, at.y, at.z}}}}};
    }

  public:
    // The market's root object alone, for a level that holds more than the market.
    [[nodiscard]] Json Market() const {
        Json spotObjects = Json::array();
        Json spotPaths = Json::array();
        for (int k = 0; k < spots; ++k) {
            const std::string name = "S" + std::to_string(k);
            spotObjects.push_back(At(name.c_str(), {0, 0, 4.0f + static_cast<float>(k)}));
            spotPaths.push_back("Market/Spots/" + name);
        }
        Json market = {
            {"name", "Market"},
            {"guid", MARKET_GUID},
            {"components", Json::array({{{"type", "MarketFC"},
                                         {"dataSheet", sheet},
                                         {"mainData",
                                          {{"level", level},
                                           {"timestamp", timestamp},
                                           {"rawMatAmount", rawMatAmount},
                                           {"productAmount", productAmount}}},
                                         {"rawMatPile", "Market/Stand"},
                                         {"productPile", "Market/Coins"},
                                         {"infoBubble", "Market/Bubble"},
                                         {"lineup", "Market/Lineup"},
                                         {"upgradeVFX", "Market/VFX"},
                                         {"skins", {"Market/Skin0", "Market/Skin1", "Market/Skin2"}},
                                         {"resTypes", "Lolipop01"}}})},
            {"children",
             Json::array({
                 {{"name", "Stand"},
                  {"transform", {{"position", {-3, 0, 1}}}},
                  {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Lolipop01"}}})}},
                 {{"name", "Coins"},
                  {"transform", {{"position", {3, 0, 1}}}},
                  {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Coin"}}})}},
                 {{"name", "Bubble"},
                  {"transform", {{"position", {0, 4, 0}}}},
                  {"components", Json::array({{{"type", "InfoBubble"},
                                               {"mainLabel", "Market/Bubble/Main"},
                                               {"subLabel", "Market/Bubble/Sub"}}})},
                  {"children",
                   Json::array({{{"name", "Main"}, {"components", Json::array({{{"type", "WorldText"}}})}},
                                {{"name", "Sub"}, {"components", Json::array({{{"type", "WorldText"}}})}}})}},
                 {{"name", "VFX"}, {"components", Json::array({{{"type", "ParticleEffect"}}})}},
                 {{"name", "Skin0"}},
                 {{"name", "Skin1"}},
                 {{"name", "Skin2"}},
                 Zone("DonateZone", "Donate", spot::DONATE),
                 Zone("CollectZone", "Collect", spot::COLLECT + platform::Vec3{0.5f, 0, 0}),
                 Zone("UpgradeZone", "Upgrade", spot::UPGRADE - platform::Vec3{0.5f, 0, 0}),
                 Zone("InfoZone", "Info", spot::INFO),
                 {{"name", "Lineup"},
                  {"components", Json::array({{{"type", "CustomerLineup"},
                                               {"mainSpline", "Market/Path"},
                                               {"customerTemplate", "asset:market/customer.json"},
                                               {"spawnPos", "Market/Spawn"},
                                               {"customersNode", "Market/Customers"},
                                               {"nodes", spotPaths}}})}},
                 {{"name", "Path"},
                  {"components",
                   Json::array({{{"type", "Spline"}, {"points", {{5, 0, 4}, {-3, 0, 4}, {-10, 0, 8}}}}})}},
                 At("Spawn", {0, 0, 9}),
                 At("Customers", {0, 0, 0}),
                 {{"name", "Spots"}, {"children", spotObjects}},
             })}};
        return market;
    }
};

// A test world holding a MarketLevel, with the clock held at CLOCK_NOW.
struct MarketWorld : ItemWorld {
    void LoadMarket(const MarketLevel& level = {}) {
        platform::LogCapture log;
        ASSERT_TRUE(t.LoadScene(level.Text()));
        t.Step();
        loadLog = log.Lines();
        market = Root("Market").GetComponent<MarketFC>();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(PlayerResourceStack::instance.Get(), nullptr);
    }
    [[nodiscard]] CustomerLineup& Lineup() const { return *market->lineup; }
    [[nodiscard]] ResourcePile& Stand() const { return *market->rawMatPile; }
    [[nodiscard]] ResourcePile& Coins() const { return *market->productPile; }
    [[nodiscard]] FacilityData& Record() const { return market->mainData; }

    // Moves the character and lets the physics steps report the zones it entered and left.
    void StandAt(platform::Vec3 where) {
        Root("Player").GetTransform().SetPosition(where);
        t.Step(2);
    }
    // Steps until the next sale (the coin count of the record rises); false if none came within
    // two sales periods.
    bool StepToSale() {
        const int before = Record().productAmount;
        const int bound = static_cast<int>(2 * Record().productionCycle / t.dt) + 2;
        for (int i = 0; i < bound; ++i) {
            t.Step();
            if (Record().productAmount > before) return true;
        }
        return false;
    }

    test::ManualClockScope clock{CLOCK_NOW};
    MarketFC* market = nullptr;
};

}  // namespace sw::game::test_level
