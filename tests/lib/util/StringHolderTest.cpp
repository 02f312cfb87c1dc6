/*
 * Checks a holder that gathers transforms under one object. AddString makes sure that a holder is
 * alive and moves the given transform beneath it; CheckInstance does the first half alone. The
 * holder belongs to the scene, so clearing the scene destroys it and the next CheckInstance makes
 * another.
 */
#include <gtest/gtest.h>

#include "lib/util/StringHolder.h"
#include "platform/core/SceneObject.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::SceneObject;

TEST(StringHolder, AddStringMovesTheTransformUnderOneHolderAtTheOrigin) {
    test::TestWorld t;
    SceneObject& maker = t.world.CreateObject("Maker");
    maker.GetTransform().SetPosition({3, 1, 0});
    SceneObject& line = t.world.CreateObject("Line", &maker.GetTransform());
    SceneObject& trail = t.world.CreateObject("Trail", &maker.GetTransform());
    line.GetTransform().SetLocalPosition({0, 2, 0});

    StringHolder::AddString(line.GetTransform());
    ASSERT_TRUE(StringHolder::instance.IsAlive());
    const SceneObject& holder = StringHolder::instance->GetSceneObject();
    EXPECT_EQ(holder.GetName(), "StringHolder");
    test::ExpectNear(holder.GetTransform().Position(), {0, 0, 0});
    EXPECT_EQ(line.GetTransform().Parent(), &holder.GetTransform());
    // The line stood at world (3, 3, 0), its maker's (3, 1, 0) plus a local (0, 2, 0). Neither its
    // world nor its local position survives the move.
    test::ExpectNear(line.GetTransform().Position(), {0, 0, 0});

    StringHolder::AddString(trail.GetTransform());
    EXPECT_EQ(trail.GetTransform().Parent(), &holder.GetTransform()) << "one holder for all";
    EXPECT_EQ(holder.GetTransform().ChildCount(), 2);
    EXPECT_EQ(maker.GetTransform().ChildCount(), 0);
}

TEST(StringHolder, AHolderThatWentWithItsSceneIsMadeAnew) {
    test::TestWorld t;
    StringHolder::CheckInstance();
    SceneObject* first = &StringHolder::instance->GetSceneObject();
    StringHolder::CheckInstance();
    // A holder that is still alive is kept, so the second call must not replace it.
    EXPECT_EQ(&StringHolder::instance->GetSceneObject(), first);
    t.world.DestroySceneObjects();
    EXPECT_FALSE(StringHolder::instance.IsAlive());
    StringHolder::CheckInstance();
    EXPECT_TRUE(StringHolder::instance.IsAlive());
}

}  // namespace
}  // namespace sw::lib
