#pragma once
// A small level around one factory for the factory tests: the game manager with its catalogue,
// wallet and facility registry, the player's abilities, a character (a tagged collider on a
// kinematic body) carrying the stack, and the factory with its two piles, a skin per level, the
// bubble, the upgrade effect, the line's two ends and four zones. The factory turns RawSugar into
// Lolipop01.
//
// Zones along the ground (x, z), each 4 x 4: donate at (-6, 0), info at (0, 6), collect at (6, 0)
// and upgrade at (9, 0), so that collect and upgrade overlap for 7 < x < 8. The game clock stands
// at NOW for the whole test, and the scene's record starts its offline span there.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/economy/FacilityData.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/ResourcePile.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/TestWorld.h"

namespace sw::game::factory_level {

using Json = nlohmann::json;

inline constexpr std::int32_t NOW = 1'000'000;
inline constexpr const char* FACTORY_GUID = "7a1e0c55-3b2d-4f60-9e81-00000000fac7";
inline constexpr const char* FACTORY_KEY = "Facility/7a1e0c55-3b2d-4f60-9e81-00000000fac7";

// Where the scripted character stands.
struct Spot {
    float x;
    float z;
};
inline constexpr Spot AWAY{0, -20};
inline constexpr Spot DONATE{-6, 0};
inline constexpr Spot INFO{0, 6};
inline constexpr Spot COLLECT{5, 0};
inline constexpr Spot COLLECT_AND_UPGRADE{7.5f, 0};
inline constexpr Spot UPGRADE{10.5f, 0};

struct FactoryLevel {
    Json wallet = {{"Coin", 0}, {"RawSugar", 0}, {"Lolipop01", 0}};
    float stackCount = 40;
    std::string sheet = "asset:factory/sheet.json";
    int skins = 3;
    // The scene's record; OnNoSaveData copies the sheet's row over the level fields.
    Json record = {{"level", 0}, {"timestamp", NOW}};

    [[nodiscard]] std::string Text() const {
        Json catalogue = {{"type", "IdleConst"},
                          {"resTemplateDict",
                           {{"RawSugar", "asset:stack/sugar.json"},
                            {"Coin", "asset:stack/coin.json"},
                            {"Lolipop01", "asset:stack/lolipop.json"}}},
                          {"resIconDict", {{"Coin", "<c>"}, {"RawSugar", "<s>"}, {"Lolipop01", "<l>"}}}};
        Json manager = {
            {"name", "GameManager"},
            {"components", Json::array({{{"type", "IdleGameManager"}}})},
            {"children",
             Json::array({{{"name", "Catalogue"}, {"components", Json::array({catalogue})}},
                          {{"name", "Wallet"},
                           {"guid", "5d7c1b2a-0f3e-4a6b-9c8d-0000000fac70"},
                           {"components", Json::array({{{"type", "PlayerRes"}, {"saveResources", wallet}}})}},
                          {{"name", "Facilities"},
                           {"components",
                            Json::array({{{"type", "FacilitiesManager"}, {"facilities", {"Factory"}}}})}}})}};
        Json abilities = {
            {"name", "Abilities"},
            {"components",
             Json::array({{{"type", "PlayerAbilities"},
                           {"stackCountData", Json::array({{{"unlockLevel", 0}, {"value", stackCount}}})},
                           {"movementData", Json::array({{{"unlockLevel", 0}, {"value", 4}}})},
                           {"farmToolData", Json::array({{{"unlockLevel", 0}, {"value", 1}}})}}})}};
        Json player = {
            {"name", "Player"},
            {"tag", "Player"},
            {"transform", {{"position", {AWAY.x, 0, AWAY.z}}}},
            {"components", Json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                                        {{"type", "SphereCollider"}, {"radius", 0.4}}})},
            {"children", Json::array({{{"name", "Stack"},
                                       {"transform", {{"position", {0, 1, -0.5}}}},
                                       {"components", Json::array({{{"type", "PlayerResourceStack"}}})}}})}};

        Json skinObjects = Json::array();
        Json skinRefs = Json::array();
        for (int i = 0; i < skins; ++i) {
            const std::string name = "Lv" + std::to_string(i);
            skinObjects.push_back({{"name", name}});
            skinRefs.push_back("Factory/Skins/" + name);
        }
        auto zone = [](const char* name, Spot at, const char* kind) {
            return Json{{"name", name},
                        {"transform", {{"position", {at.x, 0, at.z}}}},
                        {"components",
                         Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}},
                                      {{"type", "FacilityCollider"}, {"fcType", kind}}})}};
        };
        Json factory = {
            {"name", "Factory"},
            {"guid", FACTORY_GUID},
            {"components", Json::array({{{"type", "FactoryFC"},
                                         {"dataSheet", sheet},
                                         {"mainData", record},
                                         {"infoBubble", "Factory/Bubble"},
                                         {"rawMatPile", "Factory/RawPile"},
                                         {"productPile", "Factory/ProductPile"},
                                         {"skins", skinRefs},
                                         {"upgradeVFX", "Factory/Burst"},
                                         {"productionStartPos", "Factory/LineStart"},
                                         {"productionEndPos", "Factory/LineEnd"},
                                         {"consumeType", "RawSugar"},
                                         {"productType", "Lolipop01"}}})},
            {"children",
             Json::array(
                 {{{"name", "Skins"}, {"children", skinObjects}},
                  {{"name", "RawPile"},
                   {"transform", {{"position", {-4, 0, 2}}}},
                   {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "RawSugar"}}})}},
                  {{"name", "ProductPile"},
                   {"transform", {{"position", {4, 0, 2}}}},
                   {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Lolipop01"}}})}},
                  {{"name", "LineStart"}, {"transform", {{"position", {1, 1, 0}}}}},
                  {{"name", "LineEnd"}, {"transform", {{"position", {3, 1, 0}}}}},
                  {{"name", "Burst"}, {"components", Json::array({{{"type", "ParticleEffect"}}})}},
                  {{"name", "Bubble"},
                   {"transform", {{"position", {0, 4, 0}}}},
                   {"components", Json::array({{{"type", "InfoBubble"},
                                                {"mainLabel", "Factory/Bubble/Main"},
                                                {"subLabel", "Factory/Bubble/Sub"}}})},
                   {"children",
                    Json::array(
                        {{{"name", "Main"}, {"components", Json::array({{{"type", "WorldText"}}})}},
                         {{"name", "Sub"}, {"components", Json::array({{{"type", "WorldText"}}})}}})}},
                  zone("DonateZone", DONATE, "Donate"),
                  zone("InfoZone", INFO, "Info"),
                  zone("CollectZone", {6, 0}, "Collect"),
                  zone("UpgradeZone", {9, 0}, "Upgrade")})}};
        return Json{{"objects", Json::array({manager, abilities, player, factory})}}.dump();
    }
};

// A test world holding a FactoryLevel; a fresh one per case.
struct FactoryScene {
    // Loads the level and runs its first frame (the factory's start).
    // The level has no workers, sequence or tutorial: the manager's warning about them is kept
    // out of the output, but any error fails the load.
    void Load(const FactoryLevel& level = {}) {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(level.Text());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        factory = t.world.FindRoot("Factory")->GetComponent<FactoryFC>();
        ASSERT_NE(factory, nullptr);
        t.Step();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    }
    void SaveRecord(const FacilityData& record) {
        ASSERT_TRUE(
            t.saves.SaveJson(FACTORY_KEY, {{"mainData", platform::FieldCodec<FacilityData>::Write(record)}}));
    }

    // Puts the character at the spot and lets the physics steps see it there.
    void MoveTo(Spot spot) {
        t.world.FindRoot("Player")->GetTransform().SetPosition({spot.x, 0, spot.z});
        t.Step(2);
    }
    void StepUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = t.world.GetTime().unscaledTime + maxSeconds;
        while (!done() && t.world.GetTime().unscaledTime < end)
            t.Step();
    }

    [[nodiscard]] FacilityData& Record() const { return factory->mainData; }
    [[nodiscard]] ResourcePile& RawPile() const { return *factory->rawMatPile; }
    [[nodiscard]] ResourcePile& ProductPile() const { return *factory->productPile; }
    [[nodiscard]] InfoBubble& Bubble() const { return *factory->infoBubble; }
    [[nodiscard]] std::string MainText() const { return Bubble().mainLabel->text; }
    [[nodiscard]] std::string SubText() const { return Bubble().subLabel->text; }
    [[nodiscard]] platform::SceneObject& Skin(int level) const {
        return *factory->skins[static_cast<std::size_t>(level)];
    }
    [[nodiscard]] static PlayerResourceStack& Stack() { return *PlayerResourceStack::instance; }
    [[nodiscard]] static std::int32_t Wallet(ResourceType kind) { return PlayerRes::GetRes(kind); }

    // The record agrees with what the player can see.
    void ExpectRecordMatchesPiles() const {
        EXPECT_EQ(Record().rawMatAmount, RawPile().count());
        EXPECT_EQ(Record().productAmount, ProductPile().count() + factory->productsOnLine());
    }

    test::ManualClockScope clock{NOW};
    sw::test::TestWorld t;
    FactoryFC* factory = nullptr;
};

}  // namespace sw::game::factory_level
