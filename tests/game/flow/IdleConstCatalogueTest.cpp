/*
 * Loads a small level whose manager holds just a catalogue, and checks what the catalogue answers
 * for kinds it has and kinds it lacks. The fixture loads the scene, which registers the catalogue;
 * the tests then ask through the static getters. Two of the tests look at the log as well, since a
 * found kind must be silent and a missing one must warn. The last test follows a product model
 * further, from the lookup to a copy placed in a customer's hand.
 */
#include <gtest/gtest.h>

#include "game/economy/ProductModel.h"
#include "game/flow/IdleConst.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// A level's manager with only its catalogue: the manager registers it, as in a real level.
constexpr const char* LEVEL = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "IdleGameManager"}],
   "children": [{"name": "Catalogue", "components": [{"type": "IdleConst",
     "resTemplateDict": {"RawSugar": "asset:player/sugar_crate.json", "Coin": "asset:player/coin.json"},
     "productModelDict": {"Lolipop01": "asset:player/lolipop_model.json"},
     "resIconDict": {"Coin": "<sprite=coin>", "Lolipop01": "<sprite=lolipop>"}}]}]},
  {"name": "Customer", "transform": {"position": [5, 0, 0], "rotation": [0, 45, 0]},
   "children": [{"name": "Hand", "transform": {"position": [0.3, 1, 0]}}]}
]})";

struct Catalogue : ::testing::Test {
    void SetUp() override {
        // Takes in the warnings about the participants this level does not have. It ends with
        // SetUp, so a test's own capture starts without them.
        LogCapture missingParticipants;
        ASSERT_TRUE(t.LoadScene(LEVEL));
        ASSERT_TRUE(IdleConst::instance.IsAlive());
    }
    test::TestWorld t;
};

TEST_F(Catalogue, AnswersEachKindWithTheScenesEntries) {
    LogCapture log;
    platform::SceneObject* sugar = IdleConst::GetResTemplate(ResourceType::RawSugar);
    ASSERT_NE(sugar, nullptr);
    EXPECT_EQ(sugar->GetName(), "SugarCrate");
    EXPECT_TRUE(sugar->IsTemplate()) << "the original, to be copied";
    ASSERT_NE(IdleConst::GetResTemplate(ResourceType::Coin), nullptr);
    EXPECT_EQ(IdleConst::GetResTemplate(ResourceType::Coin)->GetName(), "Coin");

    const ProductModel* model = IdleConst::GetResProductModel(ResourceType::Lolipop01);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->type, HoldingType::Lift);

    EXPECT_EQ(IdleConst::GetResIcon(ResourceType::Lolipop01), "<sprite=lolipop>");
    EXPECT_EQ(IdleConst::CoinIcon(), "<sprite=coin>");
    EXPECT_TRUE(log.Lines().empty());
}

// A level that forgets a kind shows no icon and spawns nothing; the designer hears of each gap
// once, however often a label or pile asks.
TEST_F(Catalogue, AMissingKindGivesNothingAndIsLoggedOncePerDictionary) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(IdleConst::GetResTemplate(ResourceType::Donut), nullptr);
        EXPECT_EQ(IdleConst::GetResProductModel(ResourceType::Donut), nullptr);
        EXPECT_EQ(IdleConst::GetResIcon(ResourceType::RawMilk), "");
    }
    // This kind has a model and an icon but no template, so a gap belongs to one dictionary and
    // not to the kind.
    EXPECT_EQ(IdleConst::GetResTemplate(ResourceType::Lolipop01), nullptr);

    // Ten lookups have failed, three rounds of three and the one above, but they touch four pairs
    // of dictionary and kind, so four warnings are right.
    ASSERT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("resTemplateDict has no entry for Donut"));
    EXPECT_TRUE(log.Contains("productModelDict has no entry for Donut"));
    EXPECT_TRUE(log.Contains("resIconDict has no entry for RawMilk"));
    EXPECT_TRUE(log.Contains("resTemplateDict has no entry for Lolipop01"));
}

TEST_F(Catalogue, AProductModelSpawnsAtItsHoldersPoseWithItsWholeTree) {
    const ProductModel* model = IdleConst::GetResProductModel(ResourceType::Lolipop01);
    ASSERT_NE(model, nullptr);
    platform::Transform* hand = t.world.FindRoot("Customer")->GetTransform().Find("Hand");
    ASSERT_NE(hand, nullptr);

    ProductModel& copy = model->SpawnAtPoint(*hand);
    EXPECT_NE(&copy, model);
    EXPECT_EQ(copy.GetTransform().Parent(), hand);
    // Zero relative to the hand, although the template itself sits at (1, 2, 3).
    EXPECT_EQ(copy.GetTransform().LocalPosition(), platform::Vec3(0, 0, 0));
    // The dot product of two unit quaternions is 1 when they agree. The customer is turned by 45
    // degrees, so a copy left unturned would give the cosine of 22.5 degrees, about 0.92, and
    // fail.
    EXPECT_NEAR(glm::dot(copy.GetTransform().Rotation(), hand->Rotation()), 1.0f, 1e-6f);
    EXPECT_EQ(copy.type, HoldingType::Lift);
    EXPECT_NE(copy.GetTransform().Find("Stick"), nullptr);
    EXPECT_TRUE(copy.GetSceneObject().IsActiveInHierarchy());
    EXPECT_FALSE(copy.GetSceneObject().IsTemplate());
    EXPECT_EQ(model->GetTransform().LocalPosition(), platform::Vec3(1, 2, 3))
        << "the template stays as it was";
}

}  // namespace
}  // namespace sw::game
