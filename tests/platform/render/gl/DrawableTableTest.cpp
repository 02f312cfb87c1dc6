// Which draw function the frame builder picks for a component, and that a new kind of drawable
// is one added function.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/ui/ShapeImage.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace sw::test {
namespace {

using namespace platform;
using platform::gl::DrawableTable;
using platform::gl::DrawSpace;

// An image kind the table has never heard of.
class BadgeImage : public UIImage {};

// A component that is no drawable, and one drawn by a function added below.
class Marker : public Component {};
class Beacon : public Component {
  public:
    float strength = 0.25f;
};

void DrawBeacon(const Beacon& beacon, const gl::ObjectPlacement& at, gl::FrameContext& frame) {
    gl::QuadInstance q;
    q.c0 = {1, 1, 0, beacon.strength};
    frame.out->world.push_back({{}, q, 0, at.depth});
}

TEST(DrawableTable, ATypeUsesItsOwnEntryElseItsBasesAndOthersHaveNone) {
    World world;
    SceneObject& object = world.CreateObject("Canvas");
    const auto& image = object.AddComponent<UIImage>();
    const auto& shaped = world.CreateObject("Shaped").AddComponent<ShapeImage>();
    const auto& badge = world.CreateObject("Badge").AddComponent<BadgeImage>();
    const auto& marker = world.CreateObject("Marker").AddComponent<Marker>();
    const auto& mesh = world.CreateObject("Mesh").AddComponent<MeshRenderer>();

    const DrawableTable table = DrawableTable::Standard();
    const DrawableTable::Entry* imageEntry = table.Find(image);
    ASSERT_NE(imageEntry, nullptr);
    EXPECT_EQ(imageEntry->space, DrawSpace::Screen);
    // The shape image is added after the plain image, and still gets its own drawing.
    ASSERT_NE(table.Find(shaped), nullptr);
    EXPECT_NE(table.Find(shaped)->draw, imageEntry->draw);
    EXPECT_EQ(table.Find(badge), imageEntry);
    EXPECT_EQ(table.Find(badge), imageEntry);  // the second look-up comes from what the first found
    EXPECT_EQ(table.Find(marker), nullptr);
    ASSERT_NE(table.Find(mesh), nullptr);
    EXPECT_EQ(table.Find(mesh)->space, DrawSpace::World);
}

TEST(DrawableTable, ANewDrawableIsOneAddedFunction) {
    World world;
    SceneObject& object = world.CreateObject("Beacon");
    const auto& beacon = object.AddComponent<Beacon>();

    DrawableTable table = DrawableTable::Standard();
    EXPECT_EQ(table.Find(beacon), nullptr);
    table.AddDraw<Beacon, DrawBeacon>(DrawSpace::World);
    const DrawableTable::Entry* entry = table.Find(beacon);
    ASSERT_NE(entry, nullptr);

    gl::DrawList list;
    gl::FrameContext frame;
    frame.out = &list;
    const gl::ObjectPlacement at{object, object.GetTransform(), Mat4(1), {}, 7.0f, {}, {}, 1};
    entry->draw(beacon, at, frame);
    ASSERT_EQ(list.world.size(), 1u);
    EXPECT_FLOAT_EQ(list.world[0].instance.c0.w, 0.25f);
    EXPECT_FLOAT_EQ(list.world[0].depth, 7.0f);
}

}  // namespace
}  // namespace sw::test
