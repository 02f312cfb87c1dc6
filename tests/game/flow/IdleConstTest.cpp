/*
 * Pins the crate cell sizes and checks which of two catalogues stays registered when both call
 * Init.
 */
#include <gtest/gtest.h>

#include "game/flow/IdleConst.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// Pile layouts in every level are authored against these cell sizes.
TEST(IdleConst, CrateCellSizeIsKnownBeforeAnyLevelRuns) {
    // No world exists at this point, so the sizes have to be readable without a registered
    // catalogue.
    EXPECT_EQ(platform::World::TryCurrent(), nullptr);
    EXPECT_FLOAT_EQ(IdleConst::CrateX, 0.8f);
    EXPECT_FLOAT_EQ(IdleConst::CrateY, 0.5f);
    EXPECT_FLOAT_EQ(IdleConst::CrateZ, 0.5f);
}

TEST(IdleConst, TheNewestCatalogueWinsAndTheOlderBehaviourAloneGoes) {
    test::TestWorld t;
    platform::SceneObject& firstObject = t.world.CreateObject("First");
    IdleConst& first = firstObject.AddComponent<IdleConst>();
    IdleConst& second = t.world.CreateObject("Second").AddComponent<IdleConst>();
    const platform::Ref<IdleConst> firstRef(first);
    const platform::Ref<IdleConst> secondRef(second);

    first.Init();
    EXPECT_EQ(IdleConst::instance, firstRef);
    first.Init();  // registering again is no replacement
    second.Init();
    EXPECT_EQ(IdleConst::instance, secondRef);
    // The instance changes within Init, but the replaced behaviour is checked after a frame has
    // run. Its object has to remain, because the replacement removes the component alone.
    t.Step();

    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_TRUE(secondRef.IsAlive());
    EXPECT_NE(t.world.FindRoot("First"), nullptr);
}

}  // namespace
}  // namespace sw::game
