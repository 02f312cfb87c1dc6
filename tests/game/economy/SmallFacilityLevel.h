#pragma once
// A small level for the facilities that produce nothing (research, treasure chest, level door): the
// item level's catalogue, wallet, abilities and character, with a body collider tagged "Player" for
// the zones, the facility registry listing the facilities a test names, and their root objects.
// The clock is held at CLOCK_NOW.
//
// Helpers build the pieces a facility needs: trigger zones 2 x 2 x 2 and an info bubble with a main
// label, a sub-label and a picture.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/FacilityData.h"
#include "game/economy/InfoBubble.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tween_engine/TweenEventTable.h"
#include "tests/game/ItemLevel.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/LevelBuilder.h"
#include "tween/TweenExt.h"

namespace sw::game::test_level {

inline constexpr double FACILITY_CLOCK_NOW = 200000;
inline const platform::Vec3 AWAY_FROM_ZONES{0, 0, -20};

[[nodiscard]] inline Json Zone(const char* name, const char* kind, platform::Vec3 at) {
    return {{"name", name},
            {"transform", {{"position", {at.x, at.y, at.z}}}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                                        {{"type", "FacilityCollider"}, {"fcType", kind}}})}};
}

// An InfoBubble child named "Bubble" of the root object `owner`.
[[nodiscard]] inline Json Bubble(const std::string& owner) {
    const std::string path = owner + "/Bubble/";
    return {
        {"name", "Bubble"},
        {"transform", {{"position", {0, 4, 0}}}},
        {"components", Json::array({{{"type", "InfoBubble"},
                                     {"mainLabel", path + "Main"},
                                     {"subLabel", path + "Sub"},
                                     {"mainSprite", path + "Picture"}}})},
        {"children",
         Json::array({{{"name", "Main"}, {"components", Json::array({{{"type", "WorldText"}}})}},
                      {{"name", "Sub"}, {"components", Json::array({{{"type", "WorldText"}}})}},
                      {{"name", "Picture"}, {"components", Json::array({{{"type", "SpriteRenderer"}}})}}})}};
}

struct SmallFacilityLevel {
    ItemLevel items;
    // The facilities' root objects, and the names the registry lists (in its order).
    Json facilities = Json::array();
    std::vector<std::string> listed;
    // Replaces the abilities' movement table when set.
    Json movementData;

    [[nodiscard]] std::string Text() const {
        sw::test::LevelBuilder doc(items.Text());
        doc.AddChild(
            "GameManager",
            {{"name", "Facilities"},
             {"components", Json::array({{{"type", "FacilitiesManager"}, {"facilities", listed}}})}});
        doc.Object("Player")["transform"] = {
            {"position", {AWAY_FROM_ZONES.x, AWAY_FROM_ZONES.y, AWAY_FROM_ZONES.z}}};
        doc.AddComponent("Player", {{"type", "SphereCollider"}, {"radius", 0.3}});
        if (!movementData.is_null())
            doc.Component("Abilities", "PlayerAbilities")["movementData"] = movementData;
        for (const Json& facility : facilities)
            doc.AddRoot(facility);
        return doc.Text();
    }
};

// Counts the broadcasts of one event from the moment it is made (the listener lives until the next
// scene load).
struct EventCounter {
    EventCounter(sw::test::TestWorld& t, tween::GameEvent event) {
        auto& host = t.world.CreateObject("Counter").AddComponent<platform::Behaviour>();
        tween::TweenExt::Add(host, event, [this] { ++count; });
    }
    int count = 0;
};

struct SmallFacilityWorld : ItemWorld {
    // Loads the level and runs its first frame; the load log is kept in loadLog.
    void LoadLevel(const SmallFacilityLevel& level) {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(level.Text());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        t.Step();
        loadLog = log.Lines();
        ASSERT_NE(PlayerResourceStack::instance.Get(), nullptr);
    }
    template <typename F>
    [[nodiscard]] F& Find(std::string_view name) const {
        F* facility = Root(name).GetComponent<F>();
        EXPECT_NE(facility, nullptr) << name;
        return *facility;
    }
    // Moves the character and lets the physics steps report the zones it entered and left.
    void StandAt(platform::Vec3 where) {
        Root("Player").GetTransform().SetPosition(where);
        t.Step(2);
    }
    void StoreRecord(const std::string& key, const FacilityData& record) {
        ASSERT_TRUE(t.saves.SaveJson(key, {{"mainData", platform::FieldCodec<FacilityData>::Write(record)}}));
    }
    [[nodiscard]] Json StoredRecord(const std::string& key) const {
        const auto stored = t.saves.LoadJson(key);
        return stored ? stored->at("mainData") : Json();
    }
    [[nodiscard]] static std::string MainText(const InfoBubble& bubble) { return bubble.mainLabel->text; }
    [[nodiscard]] static std::string SubText(const InfoBubble& bubble) { return bubble.subLabel->text; }
    [[nodiscard]] static std::string Picture(const InfoBubble& bubble) { return bubble.mainSprite->sprite; }

    test::ManualClockScope clock{FACILITY_CLOCK_NOW};
};

}  // namespace sw::game::test_level
