// The plants of a sugar cane field: chops that sink and shake, the last one dropping the items as
// physics pickups and cutting the plant down, and the regrowth.

#include <gtest/gtest.h>

#include <vector>

#include "game/player/ResourceObjectRigidBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/economy/FieldLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using platform::Vec3;
using sw::test::Vec3Near;
using test_level::FieldLevel;
using test_level::PlantSpec;

// Far from the character, so that nothing it drops is picked up.
constexpr Vec3 OUT_OF_REACH{12, 0, 0};

// The fixture for one plant that stands alone. Items() searches the whole world, so its counts are
// the plant's own drops only while nothing else in the level is an item and the character can't
// pick any up.
struct Plants : test_level::FieldWorld {
    // A level with one plant far from the character.
    void LoadOne(PlantSpec plant) {
        FieldLevel level;
        // The position in the given spec is overwritten, so a test chooses only things like health
        // and delay.
        plant.at = OUT_OF_REACH;
        level.plants = {plant};
        LoadField(level);
    }
    [[nodiscard]] std::vector<ResourceObject*> Items() const {
        return t.world.FindObjectsOfType<ResourceObject>();
    }
    [[nodiscard]] static bool Shaking(const SugarCane& plant) {
        // Either axis counts, so a false result means that both tweens have ended.
        return plant.vibrator->shakeTweenX.isTweening() || plant.vibrator->shakeTweenZ.isTweening();
    }
    [[nodiscard]] static bool ColliderEnabled(const SugarCane& plant) {
        return plant.GetSceneObject().GetComponent<platform::BoxCollider>()->IsEnabled();
    }
};

// The default plant falls on its third chop: the loop makes the first two and the code after it
// makes the last.
TEST_F(Plants, EachChopSinksAndShakesThePlantUntilTheLastCutsItDown) {
    LoadOne({});
    SugarCane& plant = Plant(0);
    for (int chop = 1; chop <= 2; ++chop) {
        SCOPED_TRACE(chop);
        plant.Chop();
        EXPECT_EQ(plant.chopCount, chop);
        // The depth adds up, -0.2 after the first chop and -0.4 after the second. No step runs
        // between the chop and this check, so the model must sink at once rather than over time.
        EXPECT_FLOAT_EQ(plant.visual->LocalPosition().y, -0.2f * static_cast<float>(chop));
        EXPECT_TRUE(Shaking(plant));
        EXPECT_TRUE(Items().empty());
        // One second outlasts the shake, so the next chop starts from a plant at rest.
        t.StepSeconds(1);
        EXPECT_FALSE(Shaking(plant));
        EXPECT_TRUE(Vec3Near(plant.visual->LocalPosition(), {0, -0.2f * static_cast<float>(chop), 0}))
            << "the shake ends where the chop left the model";
    }

    // No step follows this chop. The drop, the hidden model, the disabled collider and the running
    // regrowth tween must all be in place when Chop() returns.
    plant.Chop();
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_FALSE(Shaking(plant)) << "the last chop does not shake";
    EXPECT_FALSE(plant.visual->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(ColliderEnabled(plant));
    EXPECT_TRUE(plant.IsRegrowing());
    EXPECT_TRUE(plant.reGenerateTween.isTweening());
}

// With a health of 1 the first chop is also the last. The health sets how many chops are needed,
// while the drop stays at three items.
TEST_F(Plants, APlantOfHealthOneDropsOnItsFirstChopWithoutAShake) {
    LoadOne({.healthMax = 1});
    SugarCane& plant = Plant(0);
    plant.Chop();
    EXPECT_EQ(plant.chopCount, 1);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_FALSE(Shaking(plant));
    EXPECT_FALSE(plant.visual->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(ColliderEnabled(plant));
}

TEST_F(Plants, DroppedItemsAppearThreeUnitsUpFallAndBecomePickableAfterPointEightSeconds) {
    LoadOne({.healthMax = 1});
    SugarCane& plant = Plant(0);
    plant.Chop();

    // These pointers are kept across all the steps below, which works because the items lie out of
    // reach and stay in the level.
    const std::vector<ResourceObject*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    for (const ResourceObject* item : items) {
        EXPECT_EQ(item->type, ResourceType::RawSugar);
        EXPECT_TRUE(Vec3Near(item->GetTransform().Position(), OUT_OF_REACH + Vec3{0, 3, 0}));
        EXPECT_EQ(item->GetTransform().Parent(), plant.GetTransform().Parent()) << "beside the plant";
        EXPECT_FALSE(item->isPickable);
        EXPECT_NE(item->GetSceneObject().GetComponent<ResourceObjectRigidBody>(), nullptr);
        ASSERT_NE(item->GetSceneObject().GetComponent<platform::RigidBody>(), nullptr);
        EXPECT_FLOAT_EQ(item->GetSceneObject().GetComponent<platform::RigidBody>()->Drag(), 1);
    }

    // The two steps bracket the 0.8 s limit: the items are checked at 0.75 s and again at about
    // 0.85 s.
    t.StepSeconds(0.75);
    for (const ResourceObject* item : items) {
        EXPECT_LT(item->GetTransform().Position().y, 3) << "falling";
        EXPECT_FALSE(item->isPickable);
    }
    t.StepSeconds(0.1);
    for (const ResourceObject* item : items)
        EXPECT_TRUE(item->isPickable);

    // Where they come to rest (on the ground or on one another) is the physics' business.
    t.StepSeconds(3);
    std::vector<float> rest;
    for (const ResourceObject* item : items)
        rest.push_back(item->GetTransform().Position().y);
    // The heights are sampled once and compared half a second later. A change under 0.001 counts
    // as rest, and the range from 0 to 2 leaves room for items lying on one another.
    t.StepSeconds(0.5);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(items[i]->GetTransform().Position().y, rest[i], 1e-3) << "at rest";
        EXPECT_GT(rest[i], 0) << "above the ground";
        EXPECT_LT(rest[i], 2);
    }
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 0) << "out of the pickup zone's reach";
}

TEST_F(Plants, ACutPlantIgnoresChopsAndStandsWholeAgainAfterItsDelay) {
    LoadOne({.healthMax = 2, .regenerateDelay = 5});
    SugarCane& plant = Plant(0);
    plant.Chop();
    plant.Chop();
    ASSERT_TRUE(plant.IsRegrowing());

    // This third chop falls on a plant already cut, so the count stays at 2 and the items stay at
    // 3 instead of growing to 6.
    plant.Chop();
    EXPECT_EQ(plant.chopCount, 2);
    EXPECT_EQ(Items().size(), 3u) << "a cut plant has nothing more to drop";

    // The delay is 5 s, so the plant must still be down at 4.9 s and whole again at 5.1 s.
    t.StepSeconds(4.9);
    EXPECT_TRUE(plant.IsRegrowing());
    EXPECT_FALSE(ColliderEnabled(plant));
    t.StepSeconds(0.2);
    EXPECT_FALSE(plant.IsRegrowing());
    EXPECT_EQ(plant.chopCount, 0);
    EXPECT_TRUE(plant.visual->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Vec3Near(plant.visual->LocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(ColliderEnabled(plant));

    // The regrown plant counts from 1 again, and a depth of -0.2 shows that it sinks from its
    // restored position and not from the old depth.
    plant.Chop();
    EXPECT_EQ(plant.chopCount, 1);
    EXPECT_FLOAT_EQ(plant.visual->LocalPosition().y, -0.2f);
}

}  // namespace
}  // namespace sw::game
