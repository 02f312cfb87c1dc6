/*
 * Loads a scene with one crate whose RandomMat picks a material from a list, and compares the
 * index the renderer shows with the index in the save store. The crate is built as JSON, so a test
 * can vary the length of the list and leave out the guid that the save key is made of. Loading the
 * scene again on the same world stands for restarting the level, since the store lives on between
 * loads. The random seed is set where a test needs a different draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/flow/RandomMat.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using Json = nlohmann::json;
using platform::Color;

constexpr const char* GUID = "0b5e2a61-7c3d-4e8f-a190-2b3c4d5e6f70";
// Has to end in the same identifier as GUID, or the tests would look under a key that the crate
// does not use.
constexpr const char* KEY = "RandomMat/0b5e2a61-7c3d-4e8f-a190-2b3c4d5e6f70";

// Material i is told apart by its red channel: i / 10.
Json Materials(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"colors", {{"_BaseColor", {i / 10.0, 0, 0, 1}}}}});
    return list;
}

std::string Scene(int materials, bool withGuid = true) {
    Json crate = {
        {"name", "Crate"},
        {"components", Json::array({{{"type", "MeshRenderer"}, {"material", {{"shader", "Scene"}}}},
                                    {{"type", "RandomMat"}, {"materials", Materials(materials)}}})}};
    // Without the guid the crate has nothing to build its key from, which the last test relies on.
    if (withGuid) crate["guid"] = GUID;
    return Json{{"objects", Json::array({crate})}}.dump();
}

struct RandomMats : testing::Test {
    // Loads (or reloads: the level starts again) the scene and gives the index the renderer shows;
    // -1 for the scene's own material.
    int Load(const std::string& scene) {
        // A reload replaces the scene's objects, so the renderer is looked up again after it
        // rather than kept from an earlier load.
        const platform::Status loaded = t.LoadScene(scene);
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        const platform::Material& shown = Renderer().GetMaterial();
        // The crate's own material names the shader "Scene" and those in the list name none, so
        // the shader tells whether a pick took place.
        if (shown.shader == "Scene") return -1;
        // Turns the red channel back into an index: material 2 has red 0.2, and 0.2 * 10 rounds to
        // 2. Rounding is needed because a float just below the exact value would be cut down to
        // the index before it.
        return static_cast<int>(std::lround(shown.GetColor().r * 10));
    }
    [[nodiscard]] platform::MeshRenderer& Renderer() const {
        return *t.world.FindRoot("Crate")->GetComponent<platform::MeshRenderer>();
    }
    [[nodiscard]] RandomMat& Picker() const { return *t.world.FindRoot("Crate")->GetComponent<RandomMat>(); }

    test::TestWorld t;
};

TEST_F(RandomMats, AFreshLevelPicksOneOfTheMaterialsAndStoresItAtOnce) {
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        lib::GameUtil::SetRandomSeed(seed);
        // Removes the previous round's choice, which would otherwise be shown again and hide the
        // draw for this seed.
        t.saves.Delete(KEY);
        const int shown = Load(Scene(3));
        ASSERT_GE(shown, 0);
        ASSERT_LE(shown, 2);
        EXPECT_EQ(t.saves.LoadInt(KEY, -1), shown);
        picked.insert(shown);
    }
    EXPECT_EQ(picked.size(), 3u) << "every material can be picked";
}

TEST_F(RandomMats, TheChoiceIsKeptWhenTheLevelStartsAgain) {
    const int first = Load(Scene(3));
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        // A new seed before each reload makes a fresh draw likely to land elsewhere, so an
        // unchanged index points to the stored choice being used.
        lib::GameUtil::SetRandomSeed(seed);
        EXPECT_EQ(Load(Scene(3)), first);
    }
    t.saves.SaveJson(KEY, 2);
    EXPECT_EQ(Load(Scene(3)), 2) << "the stored choice is what shows";
}

TEST_F(RandomMats, CompletingTheLevelStoresAFreshChoiceForTheNextStartOnly) {
    const int shown = Load(Scene(3));
    std::set<int> stored;
    for (int i = 0; i < 20; ++i) {
        // The event makes the component store a new index, while the renderer keeps the material
        // chosen at load.
        tween::TweenExt::Dispatch(Picker(), tween::GameEvent::LevelComplete);
        const int next = t.saves.LoadInt(KEY, -1);
        ASSERT_GE(next, 0);
        ASSERT_LE(next, 2);
        stored.insert(next);
    }
    // Asks for more than one value, not all three, since a draw may repeat the one before it.
    EXPECT_GT(stored.size(), 1u) << "each completion draws anew";
    EXPECT_EQ(static_cast<int>(std::lround(Renderer().GetMaterial().GetColor().r * 10)), shown)
        << "the material on screen does not change at the door";
    const int storedLast = t.saves.LoadInt(KEY, -1);
    EXPECT_EQ(Load(Scene(3)), storedLast);
}

TEST_F(RandomMats, SceneAndSaveErrorsAreLoggedAndNothingBreaks) {
    {
        const platform::LogCapture log;
        EXPECT_EQ(Load(Scene(0)), -1) << "an empty list leaves the renderer's own material";
        EXPECT_TRUE(log.Contains("no materials"));
        EXPECT_FALSE(t.saves.HasKey(KEY));
        // With an empty list there is no index to draw, so completing the level must not write one
        // either.
        tween::TweenExt::Dispatch(Picker(), tween::GameEvent::LevelComplete);
        EXPECT_FALSE(t.saves.HasKey(KEY));
    }
    {
        // Index 7 lies outside 0 to 2, so it has to be reported and overwritten by a valid draw.
        t.saves.SaveJson(KEY, 7);  // the list has been shortened since
        const platform::LogCapture log;
        const int shown = Load(Scene(3));
        EXPECT_TRUE(log.Contains("is not one of its 3 materials"));
        EXPECT_GE(shown, 0);
        EXPECT_EQ(t.saves.LoadInt(KEY, -1), shown) << "the fresh choice replaces the stale one";
    }
    {
        const platform::LogCapture log;
        EXPECT_GE(Load(Scene(3, false)), 0) << "without an identifier the object still gets a material";
        EXPECT_TRUE(log.Contains("has no guid"));
    }
}

}  // namespace
}  // namespace sw::game
