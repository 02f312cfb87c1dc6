/*
 * Checks how a PlaceOnSpline lays out the children of its object along a Spline: their spacing,
 * the rounding of the counts, the order of the grid and when a layout happens. The fixture gives a
 * test a world with a path and an empty row. Placer fills the row and sets the fields, and the new
 * settings take effect once the test calls OnValidate or UpdateChildren. The last test does
 * without the fixture and gets its layout from scene data alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/motion/PlaceOnSpline.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/Spline.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Ref;
using platform::Spline;
using platform::Transform;
using platform::Vec3;
using test::ExpectNear;

class PlaceOnSplineTest : public ::testing::Test {
  protected:
    // The world comes first because path and row are references into it, and members are
    // initialised in the order they are declared.
    sw::test::TestWorld t;
    Spline& path = t.world.CreateObject("Path").AddComponent<Spline>();
    platform::SceneObject& row = t.world.CreateObject("Row");

    // A placer over `children` empty children of the row (added dormant, configured, then run).
    PlaceOnSpline& Placer(int children, Vec3 count, bool fill) {
        for (int i = 0; i < children; ++i)
            t.world.CreateObject("Item " + std::to_string(i)).GetTransform().SetParent(&row.GetTransform());
        auto& placer = row.AddComponent<PlaceOnSpline>();  // lays out once with the defaults
        placer.tracer = Ref<Spline>(path);
        placer.count = count;
        placer.fillSpline = fill;
        return placer;
    }

    // The index is sibling order, which is the order Placer created the items in; the position is
    // in world space.
    [[nodiscard]] Vec3 At(int i) const { return row.GetTransform().GetChild(i)->Position(); }
};

TEST_F(PlaceOnSplineTest, AFilledRowSpreadsOverTheWholeLengthOfACurve) {
    path.SetPoints({{0, 0, 0}, {4, 0, 3}, {8, 0, 0}, {12, 0, 4}});
    PlaceOnSpline& placer = Placer(3, {1, 1, 3}, true);
    placer.OnValidate();
    const double length = path.CalculateLength(0, 1);
    // Three items leave two gaps, so the gap is the length over count.z - 1.
    EXPECT_NEAR(placer.gap.z, length / 2, 1e-4);
    ExpectNear(At(0), path.Evaluate(0).position, 1e-4f);
    ExpectNear(At(2), path.Evaluate(1).position, 1e-3f);
    // The middle one is half way by length, not by control point.
    EXPECT_NEAR(path.CalculateLength(0, path.Project(At(1))), length / 2, 1e-2);
    // Each faces along the curve.
    ExpectNear(row.GetTransform().GetChild(1)->Forward(), path.Evaluate(path.Project(At(1))).tangent, 1e-3f);
}

TEST_F(PlaceOnSplineTest, CountsBecomeWholeNumbersOfAtLeastOne) {
    path.SetPoints({{0, 0, 0}, {10, 0, 0}});
    PlaceOnSpline& placer = Placer(0, {2.5f, 3.5f, 0}, true);
    placer.OnValidate();
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4, and the 0 is then
    // raised to 1.
    ExpectNear(placer.count, {2, 4, 1}, 0);
    EXPECT_NEAR(placer.gap.z, 10, 1e-4);  // one item a row: the gap is the whole length
    placer.count = {-2, 1.49f, 0.5f};
    placer.OnValidate();
    // -2 is raised to 1, 1.49 rounds to 1, and 0.5 rounds to 0 before it is raised too.
    ExpectNear(placer.count, {1, 1, 1}, 0);
}

TEST_F(PlaceOnSplineTest, AGridStepsAlongThenAcrossThenUpAndSurplusRepeatsTheLastLayer) {
    path.SetPoints({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});  // straight along +x
    // The grid has 2 * 2 * 3 = 12 cells for 14 children. Without fillSpline the step along the
    // path is gapVec3.z and not a share of the length.
    PlaceOnSpline& placer = Placer(14, {2, 2, 3}, false);
    placer.gapVec3 = {1, 0.5f, 2};
    placer.positionOffset = {0, 0.25f};
    placer.OnValidate();
    const Transform& first = *row.GetTransform().GetChild(0);
    const Vec3 across = first.Right();  // the child's own x and y
    const Vec3 up = first.Up();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The z count runs fastest, then y, then x. Child 11 has k 2, rowIndex 1 and layer 1, so
        // it sits 4 along the path, 1 to the right and 0.5 + 0.25 up.
        const int k = i % 3, rowIndex = (i / 3) % 2, layer = i / 6;
        const Vec3 expected = Vec3{2.0f * static_cast<float>(k), 0, 0} + across * static_cast<float>(layer) +
                              up * (0.5f * static_cast<float>(rowIndex) + 0.25f);
        ExpectNear(At(i), expected, 1e-4f);
    }
    // Past the 12 cells the last layer, which starts at child 6, is handed out again from its
    // beginning.
    ExpectNear(At(12), At(6), 1e-5f);
    ExpectNear(At(13), At(7), 1e-5f);
}

TEST_F(PlaceOnSplineTest, UpdateChildrenLaysOutAfterTheSplineMoved) {
    path.SetPoints({{0, 0, 0}, {10, 0, 0}});
    PlaceOnSpline& placer = Placer(2, {1, 1, 2}, true);
    placer.OnValidate();
    path.GetTransform().SetPosition({0, 0, 5});
    ExpectNear(At(1), {10, 0, 0}, 1e-4f);  // nothing follows by itself
    t.Step(2);
    ExpectNear(At(1), {10, 0, 0}, 1e-4f);
    placer.UpdateChildren();
    ExpectNear(At(1), {10, 0, 5}, 1e-4f);
}

TEST(PlaceOnSplineScene, LoadingMakesTheChildrenTheGridNeedsAndLaysThemOut) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
        {"name": "Path", "components": [{"type": "Spline", "points": [[0, 0, 0], [6, 0, 0]]}]},
        {"name": "Row", "components": [
            {"type": "InstantiateChildren", "template": "asset:templates/crate.json"},
            {"type": "PlaceOnSpline", "tracer": "Path", "count": [1, 2, 3], "gapVec2": [1, 2]}]}]})"));
    const Transform& row = t.world.FindRoot("Row")->GetTransform();
    ASSERT_EQ(row.ChildCount(), 6);
    // Three items over a path 6 long stand 3 apart, so child 2 ends the first row at x 6 and child
    // 4, the middle of the second row, is at x 3.
    ExpectNear(row.GetChild(2)->Position(), {6, 0, 0}, 1e-4f);
    ExpectNear(row.GetChild(4)->Position(), {3, 2, 0}, 1e-4f);  // second row, raised by its gap
}

}  // namespace
}  // namespace sw::lib
