/*
 * These tests follow an item that was dropped as a loose physics body until the character's pickup
 * zone hands it to the stack. Drop() spawns the item, detaches it, places it and then makes it a
 * pickable body; the tests step time and watch the pickable flag, the stack and the wallet. Once
 * the item has settled on the stack, its body and its pickup behaviour are gone and its collider
 * is switched off.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/ItemLevel.h"

namespace sw::game {
namespace {

using platform::Vec3;
using test_level::ItemLevel;

// Items a plant drops: loose physics bodies, at first out of the pickup zone's reach or inside it.
struct DroppedItem : test_level::ItemWorld {
    ResourceObject& Drop(const Vec3& at) {
        platform::SceneObject& field = t.world.CreateObject("Field");
        ResourceObject* item = ResourceObject::Spawn(ResourceType::RawSugar, field.GetTransform());
        // The item leaves its spawn parent before it is placed, so it moves as a root object and
        // has no parent until the stack gives it one.
        item->GetTransform().SetParent(nullptr, true);
        item->GetTransform().SetPosition(at);
        ResourceObjectRigidBody::MakePhysicsPickable(*item);
        return *item;
    }
    // Both components must be present. The box collider is left out because it stays on the
    // object, disabled, after a pickup.
    [[nodiscard]] static bool HasPhysics(const ResourceObject& item) {
        const platform::SceneObject& object = item.GetSceneObject();
        return object.GetComponent<ResourceObjectRigidBody>() && object.GetComponent<platform::RigidBody>();
    }
};

TEST_F(DroppedItem, BecomesABodyWithDragOneAndABoxCollider) {
    Load();
    ResourceObject& item = Drop(Vec3{10, 2, 0});
    const auto* body = item.GetSceneObject().GetComponent<platform::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Drag(), 1);
    const auto* box = item.GetSceneObject().GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(item.GetSceneObject().GetComponent<ResourceObjectRigidBody>()->resObj.Get(), &item);
    t.StepSeconds(1);
    EXPECT_LT(item.GetTransform().Position().y, 2) << "it falls";
}

TEST_F(DroppedItem, CannotBePickedUpForItsFirstPointEightSecondsEvenInsideTheZone) {
    Load();
    ResourceObject& item = Drop(Vec3{0.5f, 0.3f, 0});
    // The drop point lies inside the zone, so only the delay holds the pickup back: 0.75 s is
    // still short of 0.8 s, and the next 0.1 s brings it to 0.85 s.
    t.StepSeconds(0.75);
    EXPECT_FALSE(item.isPickable);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_TRUE(HasPhysics(item));

    t.StepSeconds(0.1);
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_EQ(Stack().resources.back().Get(), &item);
    // The wallet counts the unit as soon as the item is taken, before it has settled. The same
    // check after Settle() shows that landing does not count it again.
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 1);
    EXPECT_FALSE(item.isPickable) << "taken: no second pickup";
    Settle();
    EXPECT_FALSE(HasPhysics(item));
    EXPECT_FALSE(item.GetSceneObject().GetComponent<platform::BoxCollider>()->IsEnabled());
    EXPECT_EQ(item.GetTransform().Parent(), Stack().anchors.at(0).Get());
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 1);
}

TEST_F(DroppedItem, WaitsOnTheGroundWhileTheStackIsFull) {
    ItemLevel level;
    level.wallet = {{"RawSugar", 2}};
    level.stackCount = 2;
    Load(level);
    ResourceObject& item = Drop(Vec3{0.5f, 0.3f, 0});
    t.StepSeconds(1.5);
    // The delay has long run out, so here it is the full stack, 2 of 2, that refuses the item. It
    // stays pickable and keeps its physics.
    EXPECT_TRUE(item.isPickable);
    EXPECT_TRUE(HasPhysics(item));
    EXPECT_EQ(Stack().Count(), 2);

    // Donating one unit takes the wallet from 2 to 1, and the waiting item brings it back to 2
    // without having to enter the zone anew.
    Stack().DonateRes(*Stack().GetLastRes(ResourceType::RawSugar));
    t.StepSeconds(0.1);
    EXPECT_EQ(Stack().resources.back().Get(), &item);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 2);
}

TEST_F(DroppedItem, RemovingPhysicsFromAnItemThatNeverHadItChangesNothing) {
    Load();
    platform::SceneObject& shelf = t.world.CreateObject("Shelf");
    ResourceObject* item = ResourceObject::Spawn(ResourceType::Coin, shelf.GetTransform());
    // This collider belongs to the item itself. Removing physics must not disable it when the item
    // was never made a physics body.
    auto& own = item->GetSceneObject().AddComponent<platform::BoxCollider>();
    ResourceObjectRigidBody::RemovePhysicsComponents(*item);
    t.Step();
    EXPECT_TRUE(own.IsEnabled());
}

}  // namespace
}  // namespace sw::game
