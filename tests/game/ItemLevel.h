#pragma once
// A small level for the wallet, stack, item and pile tests: the game manager with its catalogue
// and wallet, the player's abilities, a character carrying the stack, a pickup zone, a ground and
// whatever root objects a test adds. Kinds: RawSugar, Coin and Lolipop01 items (Lolipop01 with a
// product model); Donut has no item.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::game::test_level {

using Json = nlohmann::json;

inline constexpr const char* WALLET_GUID = "5d7c1b2a-0f3e-4a6b-9c8d-112233445566";
inline constexpr const char* WALLET_KEY = "PlayerRes/5d7c1b2a-0f3e-4a6b-9c8d-112233445566";

struct ItemLevel {
    // The wallet's tracked kinds and their starting amounts.
    Json wallet = {{"Coin", 0}, {"RawSugar", 0}, {"Lolipop01", 0}};
    // The stack's capacity: the stack-count ability's only row.
    float stackCount = 10;
    // Extra root objects.
    Json extra = Json::array();

    [[nodiscard]] std::string Text() const {
        Json catalogue = {{"type", "IdleConst"},
                          {"resTemplateDict",
                           {{"RawSugar", "asset:stack/sugar.json"},
                            {"Coin", "asset:stack/coin.json"},
                            {"Lolipop01", "asset:stack/lolipop.json"}}},
                          {"productModelDict", {{"Lolipop01", "asset:player/lolipop_model.json"}}},
                          {"resIconDict",
                           {{"Coin", "<c>"}, {"RawSugar", "<s>"}, {"Lolipop01", "<l>"}, {"Donut01", "<d>"}}}};
        Json manager = {
            {"name", "GameManager"},
            {"components", Json::array({{{"type", "IdleGameManager"}}})},
            {"children",
             Json::array(
                 {{{"name", "Catalogue"}, {"components", Json::array({catalogue})}},
                  {{"name", "Wallet"},
                   {"guid", WALLET_GUID},
                   {"components", Json::array({{{"type", "PlayerRes"}, {"saveResources", wallet}}})}}})}};
        Json abilities = {
            {"name", "Abilities"},
            {"components",
             Json::array({{{"type", "PlayerAbilities"},
                           {"stackCountData", Json::array({{{"unlockLevel", 0}, {"value", stackCount}},
                                                           {{"unlockLevel", 1}, {"value", 30}}})},
                           {"movementData", Json::array({{{"unlockLevel", 0}, {"value", 4}}})},
                           {"farmToolData", Json::array({{{"unlockLevel", 0}, {"value", 1}}})}}})}};
        Json player = {
            {"name", "Player"},
            {"tag", "Player"},
            {"components",
             Json::array({{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}}})},
            {"children",
             Json::array({{{"name", "Stack"},
                           {"transform", {{"position", {0, 1, -0.5}}}},
                           {"components", Json::array({{{"type", "PlayerResourceStack"},
                                                        {"maxLabel", "Player/Stack/Full"}}})},
                           {"children", Json::array({{{"name", "Full"}, {"active", false}}})}},
                          {{"name", "PickUp"},
                           {"components",
                            Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.5}},
                                         {{"type", "PlayerPickUpTrigger"}}})}}})}};
        Json ground = {{"name", "Ground"}, {"components", Json::array({{{"type", "GroundPlane"}}})}};
        Json objects = Json::array({manager, abilities, player, ground});
        for (const Json& object : extra)
            objects.push_back(object);
        return Json{{"objects", objects}}.dump();
    }
};

// A test world holding an ItemLevel.
struct ItemWorld : ::testing::Test {
    // The level's load log is kept in loadLog: it names the missing facilities, workers, sequence
    // and tutorial, and whatever a participant had to say while loading.
    void Load(const ItemLevel& level = {}) {
        platform::LogCapture log;
        ASSERT_TRUE(t.LoadScene(level.Text()));
        t.Step();  // the stack starts
        loadLog = log.Lines();
        ASSERT_NE(PlayerResourceStack::instance.Get(), nullptr);
        ASSERT_NE(PlayerRes::instance.Get(), nullptr);
    }
    [[nodiscard]] PlayerResourceStack& Stack() const { return *PlayerResourceStack::instance; }
    [[nodiscard]] platform::SceneObject& FullMarker() const {
        return Stack().GetTransform().Find("Full")->GetSceneObject();
    }
    [[nodiscard]] platform::SceneObject& Root(std::string_view name) const { return *t.world.FindRoot(name); }
    // The stack's items of the kind, flying ones included.
    [[nodiscard]] int StackCountOf(ResourceType kind) const {
        int n = 0;
        for (const auto& item : Stack().resources)
            n += item && item->type == kind ? 1 : 0;
        return n;
    }
    // Long enough for every flight and the re-layout to end.
    void Settle() { t.Step(90); }

    [[nodiscard]] bool LoadLogContains(std::string_view fragment) const {
        for (const auto& line : loadLog) {
            if (line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    sw::test::TestWorld t;
    std::vector<platform::LogCapture::Line> loadLog;
};

}  // namespace sw::game::test_level
