/*
 * These tests cover one carried item: how it is copied from its kind's template, how it flies to a
 * target, and what it leaves there. Spawn() places the copy under a parent or returns null.
 * FlyToTarget() detaches the item and returns a flight that the caller can still adjust before the
 * next frame starts it. On arrival the item becomes the target's child, or, when set up as a
 * product, leaves a model there and is destroyed.
 */
#include <gtest/gtest.h>

#include "game/economy/ProductModel.h"
#include "game/flow/IdleConst.h"
#include "game/player/ResourceObject.h"
#include "lib/motion/CurvyTracing.h"
#include "platform/core/Log.h"
#include "tests/game/ItemLevel.h"

namespace sw::game {
namespace {

using platform::Transform;
using platform::Vec3;

struct Item : test_level::ItemWorld {
    void SetUp() override {
        Load();
        platform::SceneObject& shelf = t.world.CreateObject("Shelf");
        // The shelf and the goal differ in both position and rotation, so a flight that matched
        // only one of them would fail the landing checks.
        shelf.GetTransform().SetPosition(Vec3{1, 2, 3});
        shelf.GetTransform().SetEulerAngles(Vec3{0, 30, 0});
        item = ResourceObject::Spawn(ResourceType::RawSugar, shelf.GetTransform());
        ASSERT_NE(item, nullptr);
        platform::SceneObject& goal = t.world.CreateObject("Goal");
        goal.GetTransform().SetPosition(Vec3{-4, 0, 6});
        goal.GetTransform().SetEulerAngles(Vec3{0, 90, 0});
        target = &goal.GetTransform();
    }
    ResourceObject* item = nullptr;
    Transform* target = nullptr;
};

TEST_F(Item, ASpawnedItemSitsAtItsParentsOriginWithTheTemplatesKind) {
    EXPECT_EQ(item->type, ResourceType::RawSugar);
    EXPECT_EQ(item->GetTransform().LocalPosition(), Vec3(0, 0, 0)) << "the template's own offset is dropped";
    EXPECT_FALSE(item->GetSceneObject().IsTemplate());
}

TEST_F(Item, AKindWithoutAnItemOrATemplateWithoutAResourceObjectSpawnsNothing) {
    platform::LogCapture log;
    // No item is registered for this kind yet, which covers the first way to get null; the lines
    // below register a template that lacks the component, the second way.
    EXPECT_EQ(ResourceObject::Spawn(ResourceType::Donut, *target), nullptr);
    auto model = t.assets.LoadTemplate("stack/no_item.json");
    ASSERT_TRUE(model.Ok());
    IdleConst::instance->resTemplateDict[ResourceType::Donut] =
        platform::Ref<platform::SceneObject>(model.Value());
    EXPECT_EQ(ResourceObject::Spawn(ResourceType::Donut, *target), nullptr);
    EXPECT_TRUE(log.Contains("'JustAModel' has no ResourceObject"));
    // The copy is made before its missing component is noticed, so the child count is read after a
    // frame in which it is removed.
    t.Step();
    EXPECT_EQ(target->ChildCount(), 0) << "the useless copy is gone";
}

TEST_F(Item, AFlightIsSetUpDetachedAndStartsOnTheNextFrame) {
    const Vec3 start = item->GetTransform().Position();
    // The flag is set here to show that a new flight clears it; a caller who wants the tap has to
    // set it after FlyToTarget().
    item->taptic = true;
    lib::CurvyTracing& flight = item->FlyToTarget(*target);
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    EXPECT_EQ(item->GetTransform().Position(), start) << "detached where it was";
    EXPECT_FALSE(item->taptic);
    EXPECT_EQ(item->target.Get(), target);
    EXPECT_FLOAT_EQ(flight.totalTime, 0.3f);
    EXPECT_FLOAT_EQ(flight.spreadRadius, 8);
    EXPECT_FLOAT_EQ(flight.slerpDir, 1);
    EXPECT_FLOAT_EQ(flight.turnRatio, 0);
    EXPECT_FALSE(flight.destroyOnComplete);
    EXPECT_FALSE(flight.tween0.isTweening()) << "not started in this frame";

    // The default 0.3 s would be over at the 0.5 s check. With 1 s the item is still flying then,
    // and has landed at 0.5 + 0.6 = 1.1 s.
    flight.SetTime(1.0f);  // the caller may still change it
    t.StepSeconds(0.5);
    EXPECT_TRUE(item->IsFlying()) << "the longer time was taken";
    t.StepSeconds(0.6);
    EXPECT_FALSE(item->IsFlying());
    EXPECT_EQ(item->GetTransform().Parent(), target);
    EXPECT_NEAR(glm::length(item->GetTransform().LocalPosition()), 0, 1e-5f);
    // For unit quaternions a dot product of 1 means the same rotation, so the item has taken on
    // the goal's orientation.
    EXPECT_NEAR(glm::dot(item->GetTransform().LocalRotation(), glm::identity<platform::Quat>()), 1, 1e-6f);
}

TEST_F(Item, AProductItemLeavesItsModelAtTheTargetAndIsDestroyed) {
    ResourceObject* lolipop = ResourceObject::Spawn(ResourceType::Lolipop01, Root("Shelf").GetTransform());
    ASSERT_NE(lolipop, nullptr);
    // The item is destroyed on landing, so it is watched through a weak reference and the raw
    // pointer is not used after Settle().
    const platform::Ref<ResourceObject> ref(lolipop);
    lolipop->spawnProduct = true;
    lolipop->FlyToTarget(*target).SetDestroyOnComplete(true);
    Settle();
    EXPECT_FALSE(ref.IsAlive());
    // The one remaining child is the model, not the item that flew.
    ASSERT_EQ(target->ChildCount(), 1);
    const ProductModel* model = target->GetChild(0)->GetSceneObject().GetComponent<ProductModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->type, HoldingType::Lift);
}

}  // namespace
}  // namespace sw::game
