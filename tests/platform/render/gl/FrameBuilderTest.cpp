// What the frame builder makes of a world, without GL: which draws, in which pass, with what.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/View.h"
#include "platform/ui/OnScreenJoystick.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;
using platform::gl::DrawList;
using platform::gl::QuadKind;

// Built puts this camera first in each scene. Its turn of 20 degrees about X gives it a plane that
// no unrotated object shares.
constexpr const char* CAMERA =
    R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 5, -10],
    "rotation": [20, 0, 0]}, "components": [{"type": "Camera"}]})";

// The constructor loads the scene, steps the world once and builds one frame, so a test mostly
// just reads `list`. World and atlas stay alive as members because a test may step again and build
// a second frame from them.
struct Built {
    TestWorld t;
    DrawList list;
    std::unique_ptr<gl::GlyphAtlas> atlas;

    // `objects` is one or more JSON objects separated by commas; an empty string would leave a
    // comma before the closing bracket.
    explicit Built(const std::string& objects, Vec2 target = {1080, 1920}) {
        EXPECT_TRUE(t.LoadScene(std::string(R"({"objects": [)") + CAMERA + "," + objects + "]}").Ok());
        t.Step();
        // A font that cannot be opened leaves `atlas` null and the frame is still built, so tests
        // that count glyphs assert `atlas` first.
        auto opened = gl::GlyphAtlas::Open(gl::GlyphAtlas::DefaultFontPath());
        if (opened) atlas = std::move(opened.Value());
        const Camera* camera = gl::FindMainCamera(t.world);
        EXPECT_NE(camera, nullptr);
        const gl::View view = gl::MakeView(*camera, target.x / target.y);
        gl::FrameBuilder(atlas.get()).Build(t.world, &view, target, list);
    }
};

// The kind is stored as a float in shape.x, beside the quad's sizes, and is cast back here to
// compare with QuadKind.
int Kind(const gl::QuadDraw& draw) {
    return static_cast<int>(draw.instance.shape.x);
}

TEST(FrameBuilder, GroupsFadeEverythingBelowThemAndInactiveObjectsAreLeftOut) {
    Built b(R"({"name": "Canvas", "components": [{"type": "UIGroup", "alpha": 0.5}], "children": [
        {"name": "Panel", "components": [{"type": "UIGroup", "alpha": 0.5},
                                         {"type": "UIRect"}, {"type": "UIImage", "color": [1, 1, 1, 0.8]}],
         "children": [
           {"name": "Icon", "components": [{"type": "UIRect"}, {"type": "UIImage", "color": [1, 0, 0, 1]}]},
           {"name": "Hidden", "active": false, "components": [{"type": "UIRect"}, {"type": "UIImage"}]}]}]},
      {"name": "Crate", "active": false, "components": [{"type": "MeshRenderer"}]})");
    ASSERT_EQ(b.list.ui.size(), 2u);
    // The panel's own group counts for the panel too; the order is the hierarchy's.
    EXPECT_FLOAT_EQ(b.list.ui[0].instance.c0.w, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(b.list.ui[1].instance.c0.w, 0.25f);
    EXPECT_FLOAT_EQ(b.list.ui[1].instance.c0.x, 1);
    EXPECT_TRUE(b.list.opaque.empty());
}

// The target is half the screen each way, so 200 x 100 becomes 100 x 50 and the centre moves from
// (100, 50) to (50, 25). The fill amount is a fraction and stays unscaled.
TEST(FrameBuilder, UserInterfaceRectanglesScaleFromTheScreenToTheTarget) {
    // A 200 x 100 rectangle at the bottom-left of a 1080 x 1920 screen, drawn into half that size.
    Built b(R"({"name": "Box", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
        {"type": "UIImage", "fill": "Vertical", "fillAmount": 0.25}]})",
            {540, 960});
    ASSERT_EQ(b.list.ui.size(), 1u);
    const gl::QuadInstance& q = b.list.ui[0].instance;
    EXPECT_FLOAT_EQ(q.shape.y, 100);
    EXPECT_FLOAT_EQ(q.shape.z, 50);
    EXPECT_FLOAT_EQ(q.model[3].x, 50);  // the centre
    EXPECT_FLOAT_EQ(q.model[3].y, 25);
    EXPECT_FLOAT_EQ(q.p0.x, 2);  // vertical fill
    EXPECT_FLOAT_EQ(q.p0.y, 0.25f);
}

// The alpha of _BaseColor picks the pass here: 1 puts the belt in `opaque`, 0.5 puts the glass in
// `transparent`.
TEST(FrameBuilder, MaterialsGiveColourEmissionTextureAndSeeThroughPass) {
    Built b(R"({"name": "Belt", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": {
        "colors": {"_BaseColor": [0.2, 0.4, 0.6, 1], "_EmissionColor": [1, 0.5, 0, 1]},
        "textures": {"_BaseMap": {"texture": "textures/belt.png", "tiling": [1, 4], "offset": [0, 0.5]}}}}]},
      {"name": "Glass", "components": [{"type": "MeshRenderer", "material": {"colors": {"_BaseColor": [1, 1, 1, 0.5]}}}]})");
    ASSERT_EQ(b.list.opaque.size(), 1u);
    ASSERT_EQ(b.list.transparent.size(), 1u);
    const gl::MeshDraw& belt = b.list.opaque[0];
    EXPECT_EQ(belt.mesh.shape, gl::MeshShape::Cylinder);
    EXPECT_EQ(belt.texture.kind, gl::TextureKey::Kind::File);
    EXPECT_EQ(belt.texture.path, "textures/belt.png");
    EXPECT_EQ(belt.instance.color, Vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(belt.instance.emission, Vec4(1, 0.5f, 0, 1));
    // Tiling fills x and y, offset fills z and w.
    EXPECT_EQ(belt.instance.uvTransform, Vec4(1, 4, 0, 0.5f));
    EXPECT_EQ(b.list.transparent[0].texture.kind, gl::TextureKey::Kind::White);
}

// The floor plane is 10 wide, so it spans x from -5 to 5 at height 1. OnFloor, at x 1, gets its
// shadow at 1.01; OffFloor, at x 8, is past the edge and falls back to height 0, hence 0.01. High
// is 8 above the floor and gets none, NoShadow opts out and the floor adds none, so two remain.
TEST(FrameBuilder, ShadowsLieOnTheGroundUnderCastersThatAreNotTooHigh) {
    Built b(
        R"({"name": "Floor", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
      {"name": "OnFloor", "transform": {"position": [1, 1.5, 1]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "OffFloor", "transform": {"position": [8, 0.5, 0]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "High", "transform": {"position": [-1, 9, 0]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "NoShadow", "transform": {"position": [2, 1.5, 2]}, "components": [{"type": "MeshRenderer", "castShadows": false}]})");
    ASSERT_EQ(b.list.shadows.size(), 2u);
    EXPECT_NEAR(b.list.shadows[0].instance.model[3].y, 1.01f, 1e-4);  // on the floor
    EXPECT_NEAR(b.list.shadows[0].instance.model[3].x, 1, 1e-4);
    EXPECT_NEAR(b.list.shadows[1].instance.model[3].y, 0.01f, 1e-4);  // beside it: the world's ground
    EXPECT_NEAR(b.list.shadows[1].instance.model[3].x, 8, 1e-4);
}

// Flat shapes become quads in `world`: ring, pie, box and path make four. Solid ones become
// meshes: cone and torus are opaque, while the ball's alpha of 0.5 sends it to `transparent`.
TEST(FrameBuilder, ShapesBecomeTheirQuadsAndSolids) {
    Built b(
        R"({"name": "Ring", "components": [{"type": "Disc", "kind": "Ring", "radius": 2, "thickness": 0.5}]},
      {"name": "Pie", "components": [{"type": "Disc", "kind": "Pie", "radius": 1, "angleEnd": 1.5}]},
      {"name": "Box", "components": [{"type": "Rectangle", "width": 3, "height": 1, "border": true, "thickness": 0.2}]},
      {"name": "Path", "components": [{"type": "Line", "start": [0, 0, 0], "end": [4, 0, 0], "thickness": 0.1}]},
      {"name": "Ball", "components": [{"type": "Sphere", "radius": 0.25, "color": [1, 1, 1, 0.5]}]},
      {"name": "Tip", "components": [{"type": "Cone", "radius": 0.5, "length": 2}]},
      {"name": "Hoop", "components": [{"type": "Torus", "radius": 2, "thickness": 0.5}]})");
    ASSERT_EQ(b.list.world.size(), 4u);
    // The map keeps one entry per kind, so the second disc replaces the first. It serves for the
    // rectangle and the line; the discs are checked one by one in the loop below.
    std::map<int, const gl::QuadInstance*> byKind;
    for (const auto& draw : b.list.world)
        byKind[Kind(draw)] = &draw.instance;
    ASSERT_EQ(byKind.count(static_cast<int>(QuadKind::Disc)), 1u);  // ring and pie are both discs
    int discs = 0;
    for (const auto& draw : b.list.world) {
        if (Kind(draw) != static_cast<int>(QuadKind::Disc)) continue;
        ++discs;
        const Vec4 p0 = draw.instance.p0;
        // A 2 here tells the ring from the pie. The ring's radius 2 less its thickness 0.5 gives
        // the 1.5 expected next; the pie has no hole, hence 0.
        if (p0.x == 2) {
            EXPECT_FLOAT_EQ(p0.y, 1.5f);  // a ring's inner radius
        } else {
            EXPECT_FLOAT_EQ(p0.y, 0);
            EXPECT_FLOAT_EQ(p0.w, 1.5f);  // a pie's end angle
        }
    }
    EXPECT_EQ(discs, 2);
    EXPECT_FLOAT_EQ(byKind.at(static_cast<int>(QuadKind::Rectangle))->p1.x, 0.2f);  // border
    EXPECT_FLOAT_EQ(byKind.at(static_cast<int>(QuadKind::Line))->shape.y, 4);       // length
    ASSERT_EQ(b.list.opaque.size(), 2u);
    ASSERT_EQ(b.list.transparent.size(), 1u);
    EXPECT_EQ(b.list.transparent[0].mesh.shape, gl::MeshShape::Sphere);
    EXPECT_FLOAT_EQ(b.list.transparent[0].instance.model[0].x, 0.5f);  // a unit-wide sphere at radius 0.25
    bool torus = false;
    for (const auto& draw : b.list.opaque) {
        if (draw.mesh.shape != gl::MeshShape::Torus) continue;
        torus = true;
        // Half the thickness is 0.25, which over the radius 2 is 0.125, and 0.125 x 64 = 8. The
        // variant thus follows the torus's proportions, not its size.
        EXPECT_EQ(draw.mesh.variant, 8);  // a tube of 0.25 round a ring of 2, in 64ths
    }
    EXPECT_TRUE(torus);
}

// The label's own turn of 90 degrees about Y must not show in its glyphs. The sprite sets no
// sorting order and must come before the label's 1, followed by one quad per letter.
TEST(FrameBuilder, WorldTextsFaceTheCameraAndDrawAfterLowerSortingOrders) {
    Built b(R"({"name": "Label", "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0]},
        "components": [{"type": "WorldText", "text": "AB", "fontSize": 2, "sortingOrder": 1}]},
      {"name": "Far", "transform": {"position": [0, 0, 30]},
        "components": [{"type": "SpriteRenderer", "sprite": "sprites/coin.png"}]})");
    ASSERT_TRUE(b.atlas) << "the font is missing";
    ASSERT_EQ(b.list.world.size(), 3u);
    EXPECT_EQ(b.list.world[0].texture.path, "sprites/coin.png");
    const Mat4 camera = b.t.world.FindRoot("Main Camera")->GetTransform().LocalToWorldMatrix();
    for (int i = 1; i < 3; ++i) {
        const gl::QuadInstance& glyph = b.list.world[static_cast<std::size_t>(i)].instance;
        EXPECT_EQ(Kind(b.list.world[static_cast<std::size_t>(i)]), static_cast<int>(QuadKind::Glyph));
        // The glyph's plane is the camera's: its normal is the camera's forward.
        const Vec3 normal = glm::normalize(Vec3(glyph.model[2]));
        // The absolute value accepts a normal pointing towards the camera or away from it, since
        // only the plane matters.
        EXPECT_NEAR(std::abs(glm::dot(normal, glm::normalize(Vec3(camera[2])))), 1, 1e-4);
    }
}

TEST(FrameBuilder, TheJoystickIsDrawnWhereThePointerHoldsIt) {
    Built b(R"({"name": "Stick", "components": [{"type": "OnScreenJoystick", "radius": 0.1}]},
      {"name": "Coins", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "sizeDelta": [400, 100]},
                                       {"type": "UIText", "text": "12", "alignment": "Left"}]})");
    ASSERT_TRUE(b.atlas) << "the font is missing";
    // Not held: only the text's two glyphs, from the rectangle's left edge.
    ASSERT_EQ(b.list.ui.size(), 2u);
    EXPECT_EQ(Kind(b.list.ui[0]), static_cast<int>(QuadKind::Glyph));
    // The first glyph's centre must lie within 40 pixels of the left edge; text centred in the 400
    // wide rectangle would start far beyond that.
    EXPECT_GT(b.list.ui[0].instance.model[3].x, 0);
    EXPECT_LT(b.list.ui[0].instance.model[3].x, 40);
    EXPECT_NEAR(b.list.ui[0].instance.model[3].y, 50, 20);

    // Press and move each get their own Step. The press fixes the ring at (300, 400), and the move
    // of 50 to the right shifts only the handle.
    b.t.input.PointerDown({300, 400});
    b.t.Step();
    // Read on the press's frame, as the game's movement does every frame.
    EXPECT_TRUE(b.t.world.FindObjectOfType<OnScreenJoystick>()->IsHeld());
    b.t.input.PointerMove({350, 400});
    b.t.Step();
    const gl::View view = gl::MakeView(*gl::FindMainCamera(b.t.world), 1080.0f / 1920);
    // The list still holds the first frame's two glyphs, and Build must replace them: appending
    // the four new quads would make six.
    gl::FrameBuilder(b.atlas.get()).Build(b.t.world, &view, {1080, 1920}, b.list);
    // The stick comes first in the hierarchy, so it is drawn first.
    ASSERT_EQ(b.list.ui.size(), 4u);
    const gl::QuadInstance& ring = b.list.ui[0].instance;
    const gl::QuadInstance& handle = b.list.ui[1].instance;
    EXPECT_EQ(Vec2(ring.model[3]), Vec2(300, 400));
    EXPECT_GT(handle.model[3].x, 300);
    EXPECT_FLOAT_EQ(ring.p0.x, 108);  // a tenth of the shorter side
}

}  // namespace
}  // namespace sw::test
