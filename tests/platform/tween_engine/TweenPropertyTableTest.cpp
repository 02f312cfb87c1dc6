// Every kind that both reads and writes a property reads back what it wrote: the two halves of a
// table entry name the same property.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "platform/tween_engine/TweenProperty.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform::test {
namespace {

TEST(TweenPropertyTable, WhatAKindWritesItReadsBack) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({3, -2, 1});
    parent.GetTransform().SetEulerAngles({0, 30, 0});
    SceneObject& object = world.CreateObject("object", &parent.GetTransform());
    object.AddComponent<UIRect>();
    object.AddComponent<UIGroup>();
    object.AddComponent<UIText>();

    int checked = 0;
    for (int k = 0; k < TWEEN_KIND_COUNT; ++k) {
        const TweenProperty& property = TweenProperty::Of(static_cast<TweenKind>(k));
        if (!property.read || !property.write) continue;
        ++checked;
        // Two values in turn, so that a read that ignores the write cannot pass by luck; both fit
        // every kind (alphas in 0..1, angles clear of the Euler angles' wrap).
        for (const Vec3& value : {Vec3{0.25f, 0.5f, 0.75f}, Vec3{0.625f, 0.125f, 0.375f}}) {
            TweenDescriptor d;
            property.write(object, d, value);
            const std::optional<Vec3> read = property.read(object);
            ASSERT_TRUE(read.has_value()) << "kind " << k;
            EXPECT_NEAR(read->x, value.x, 1e-4f) << "kind " << k;
        }
    }
    EXPECT_GE(checked, 20);
}

TEST(TweenPropertyTable, AKindReadsNothingWhereItsComponentIsMissing) {
    World world;
    SceneObject& bare = world.CreateObject("bare");
    for (const TweenKind kind : {TweenKind::RectPosition, TweenKind::RectSize, TweenKind::GraphicAlpha,
                                 TweenKind::GroupAlpha, TweenKind::TextAlpha}) {
        const TweenProperty& property = TweenProperty::Of(kind);
        ASSERT_NE(property.read, nullptr);
        EXPECT_FALSE(property.read(bare).has_value()) << static_cast<int>(kind);
        TweenDescriptor d;
        property.write(bare, d, {1, 1, 1});  // nothing to write to: nothing happens
    }
    for (const TweenKind kind : {TweenKind::Callback, TweenKind::Float, TweenKind::Vector, TweenKind::Color})
        EXPECT_EQ(TweenProperty::Of(kind).write, nullptr) << static_cast<int>(kind);
}

}  // namespace
}  // namespace sw::platform::test
