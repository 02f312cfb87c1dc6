// The highlight effects over time: a blip's open, hold and close, a focus ring closing in, the
// shine band's two edges, a scrolling texture and a line kept between two points.

#include <gtest/gtest.h>

#include "lib/feedback/Blip.h"
#include "lib/feedback/MovingTexture.h"
#include "lib/feedback/ShapeLine.h"
#include "lib/feedback/ShinyShader.h"
#include "lib/feedback/VisualFocus.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/View.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec3;
using test::ExpectNear;

// Runs each highlight component in a small stepped world and reads back what it wrote to its disc,
// material or line. The blip cases share this fixture: the world is built first, then the object,
// disc and blip taken from it, so the member order matters. StepTo drives the world on the
// fixture's own clock, which direct calls to Step or StepSeconds leave behind. The other cases
// build a world of their own and probe between the times at which a phase starts and ends.
class BlipTest : public ::testing::Test {
  protected:
    BlipTest() {
        t.dt = 0.01f;
        disc.kind = platform::DiscKind::Ring;
    }
    // Steps to `seconds` after the blip started (it plays on its first frame).
    void StepTo(double seconds) {
        // The margin absorbs float rounding. 0.01f lies slightly below 0.01, so 11 frames from
        // -0.01 end just short of 0.1, and without the margin a twelfth would run. StepTo(0) runs
        // exactly one frame.
        while (clock + 1e-6 < seconds) {
            t.Step();
            clock += t.dt;
        }
    }
    test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Blip");
    platform::Disc& disc = object.AddComponent<platform::Disc>();
    Blip& blip = object.AddComponent<Blip>();
    double clock = -0.01;  // the first frame runs Start, which plays
};

TEST_F(BlipTest, ItOpensHoldsAndClosesOnItsTimes) {
    StepTo(0.1);
    EXPECT_NEAR(disc.radius, 1, 1e-4f);
    EXPECT_NEAR(disc.thickness, 0.5f, 1e-4f);
    StepTo(0.29);
    EXPECT_NEAR(disc.radius, 1, 1e-4f);
    EXPECT_NEAR(disc.thickness, 0.5f, 1e-4f);
    StepTo(0.45);
    EXPECT_GT(disc.radius, 1.05f);
    EXPECT_LT(disc.thickness, 0.45f);
    StepTo(0.6);
    EXPECT_NEAR(disc.radius, 1.5f, 1e-4f);
    EXPECT_NEAR(disc.thickness, 0, 1e-4f);
    EXPECT_TRUE(object.IsActiveSelf());  // only a clone removes itself
}

// Hide zeroes the disc and stops the radius tween, but it does not cancel the close that follows
// the hold. That is why the radius still ends at 1.5.
TEST_F(BlipTest, HideDuringTheHoldClearsItButTheCloseStillRuns) {
    StepTo(0.2);
    blip.Hide();
    EXPECT_EQ(disc.radius, 0);
    EXPECT_EQ(disc.thickness, 0);
    EXPECT_TRUE(blip.radiusTween.isNotTweening());
    // Still within the hold, so nothing has written the radius again and the zero from Hide
    // stands.
    StepTo(0.25);
    EXPECT_EQ(disc.radius, 0);
    StepTo(0.6);
    EXPECT_NEAR(disc.radius, 1.5f, 1e-4f);
}

TEST_F(BlipTest, ACloneAtAPlaceRemovesItselfWhenClosed) {
    // The original has finished closing before it is cloned, so the copy has to run its own full
    // cycle from the start.
    StepTo(0.6);
    Blip& copy = static_cast<Blip&>(blip.PlayClone({4, 0, 2}));
    // The plain reference must not be used once the object is gone, so a Ref is taken while the
    // copy lives and is asked about it afterwards.
    const platform::Ref<platform::SceneObject> copyObject(copy.GetSceneObject());
    ExpectNear(copy.GetTransform().Position(), Vec3{4, 0, 2});
    EXPECT_TRUE(copy.destroyOnComplete);
    // 0.5 s falls short of the 0.6 s cycle, and the further 0.2 s takes the copy past it.
    t.StepSeconds(0.5);
    EXPECT_TRUE(copyObject.IsAlive());
    t.StepSeconds(0.2);
    EXPECT_FALSE(copyObject.IsAlive());
}

// The preview poses the ring without tweens; drawn, it is a ring quad of that radius.
TEST_F(BlipTest, ThePreviewPoseIsWhatTheRingDraws) {
    struct Case {
        float preview, radius, thickness;
    };
    // Preview 0 to 0.5 covers the opening and 0.5 to 1 the close. At 0.25 the opening is half
    // done, which gives radius 0.5 and thickness 0.25.
    for (const Case& c : {Case{0, 0, 0}, Case{0.25f, 0.5f, 0.25f}, Case{0.5f, 1, 0.5f}, Case{1, 1.5f, 0}}) {
        blip.preview = c.preview;
        blip.ShowPreview();
        EXPECT_NEAR(disc.radius, c.radius, 1e-5f) << c.preview;
        EXPECT_NEAR(disc.thickness, c.thickness, 1e-5f) << c.preview;
    }
    // Halfway through the close the radius is 1.25 and the thickness 0.25. The ring lies inside
    // its radius, so the outer edge is 1.25 and the inner one 1.25 - 0.25 = 1.
    blip.preview = 0.75f;
    blip.ShowPreview();
    platform::SceneObject& cam = t.world.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 5, -10});
    const platform::Camera& camera = cam.AddComponent<platform::Camera>();
    platform::gl::DrawList list;
    const platform::gl::View view = platform::gl::MakeView(camera, 1);
    platform::gl::FrameBuilder(nullptr).Build(t.world, &view, {100, 100}, list);
    // The blip's ring is the one thing in the world to draw, so the checks below can read entry 0.
    ASSERT_EQ(list.world.size(), 1u);
    EXPECT_EQ(static_cast<int>(list.world[0].instance.shape.x),
              static_cast<int>(platform::gl::QuadKind::Disc));
    EXPECT_NEAR(list.world[0].instance.p0.x, 1.25f, 1e-5f);  // outer radius
    EXPECT_NEAR(list.world[0].instance.p0.y, 1.0f, 1e-5f);   // inner radius
}

// Two frames of 0.05 s leave the ring partway, so both radius and alpha must lie strictly between
// their ends. The range runs from x to y, here inwards from 5 to 1.5.
TEST(VisualFocus, TheRingClosesInAndFadesInOverItsTime) {
    test::TestWorld t;
    t.dt = 0.05f;
    platform::SceneObject& object = t.world.CreateObject("Focus");
    platform::Disc& disc = object.AddComponent<platform::Disc>();
    VisualFocus& focus = object.AddComponent<VisualFocus>();
    focus.radiusRange = {5, 1.5f};
    t.Step(2);
    EXPECT_GT(disc.radius, 1.5f);
    EXPECT_LT(disc.radius, 5);
    EXPECT_GT(disc.color.a, 0);
    EXPECT_LT(disc.color.a, 1);
    // Unlike the blip's Hide, this one jumps to the finished pose: the end radius, thickness 1 and
    // full alpha, with the tween stopped.
    focus.Hide();
    EXPECT_NEAR(disc.radius, 1.5f, 1e-5f);
    EXPECT_NEAR(disc.thickness, 1, 1e-5f);
    EXPECT_NEAR(disc.color.a, 1, 1e-5f);
    EXPECT_TRUE(focus.radiusTween.isNotTweening());
}

TEST(ShinyShader, ShineAndBlinkMovesTheEdgesOnTheirTimesThenHides) {
    test::TestWorld t;
    t.dt = 0.01f;
    platform::SceneObject& object = t.world.CreateObject("Shine");
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    ShinyShader& shiny = object.AddComponent<ShinyShader>();
    // The first frame lets the component start and hide its object. The shine is requested only
    // after that, or the start could hide it again.
    t.Step();
    EXPECT_FALSE(object.IsActiveSelf());  // hidden until it shines
    // This one reference is read through the whole run, so the component has to keep writing to
    // the same material.
    const platform::Material& mat = renderer.GetMaterial();
    shiny.ShinyAndBlink();
    EXPECT_TRUE(object.IsActiveSelf());
    t.StepSeconds(0.15);
    // The leading edge runs ahead of the trailing one: a band is open.
    EXPECT_GT(mat.GetFloat(ShinyShaderBase::EDGE_2), mat.GetFloat(ShinyShaderBase::EDGE_1) + 0.2f);
    t.StepSeconds(0.4);  // 0.55 s: the shine is done, the blink not yet moving
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_NEAR(mat.GetFloat(ShinyShaderBase::EDGE_1), 0, 1e-4f);
    EXPECT_NEAR(mat.GetFloat(ShinyShaderBase::EDGE_2), 1, 1e-4f);
    t.StepSeconds(0.1);  // 0.65 s: both edges closing onto the middle
    EXPECT_GT(mat.GetFloat(ShinyShaderBase::EDGE_1), 0.05f);
    EXPECT_LT(mat.GetFloat(ShinyShaderBase::EDGE_2), 0.95f);
    EXPECT_TRUE(object.IsActiveSelf());
    // The edges meet at 0.5, which leaves a band of no width, and only then is the object hidden.
    t.StepSeconds(0.4);  // 1.05 s
    EXPECT_NEAR(mat.GetFloat(ShinyShaderBase::EDGE_1), 0.5f, 1e-4f);
    EXPECT_NEAR(mat.GetFloat(ShinyShaderBase::EDGE_2), 0.5f, 1e-4f);
    EXPECT_FALSE(object.IsActiveSelf());
}

// The offset is a speed per second: at {0, 1}, 120 frames of 1/60 s and 40 frames of 1/20 s both
// add 2. An offset added per frame would give different sums.
TEST(MovingTexture, TheOffsetGrowsWithGameTimeWhateverTheStep) {
    for (const float dt : {1.0f / 60, 1.0f / 20}) {
        test::TestWorld t;
        t.dt = dt;
        platform::SceneObject& object = t.world.CreateObject("Belt");
        auto& renderer = object.AddComponent<platform::MeshRenderer>();
        MovingTexture& moving = object.AddComponent<MovingTexture>();
        moving.mainRenderer = platform::Ref<platform::Renderer>(renderer);
        moving.offset = {0, 1};
        t.Step();
        // The start is read after the first frame, so whatever that frame added does not count
        // towards the two seconds.
        const float start = renderer.GetMaterial().GetTextureOffset("_BaseMap").y;
        t.StepSeconds(2);
        // The tolerance of 0.06 is just over one long frame (1/20 s adds 0.05), so one frame more
        // or less still passes.
        EXPECT_NEAR(renderer.GetMaterial().GetTextureOffset("_BaseMap").y - start, 2, 0.06f) << dt;
        EXPECT_EQ(renderer.GetMaterial().GetTextureOffset("_BaseMap").x, 0);
    }
}

// The line's ends are stored relative to its holder, which stands at x = 1. A at (0, 1, 0)
// therefore becomes (-1, 1, 0), and B at (3, 1, 2) becomes (2, 1, 2).
TEST(ShapeLine, TheLineFollowsBothEndsInTheWorld) {
    test::TestWorld t;
    platform::SceneObject& a = t.world.CreateObject("A");
    platform::SceneObject& b = t.world.CreateObject("B");
    platform::SceneObject& holder = t.world.CreateObject("Line");
    holder.GetTransform().SetPosition({1, 0, 0});
    platform::Line& line = holder.AddComponent<platform::Line>();
    ShapeLine& shapeLine = holder.AddComponent<ShapeLine>();
    shapeLine.line = platform::Ref<platform::Line>(line);
    shapeLine.pointA = platform::Ref<platform::Transform>(a.GetTransform());
    shapeLine.pointB = platform::Ref<platform::Transform>(b.GetTransform());
    a.GetTransform().SetPosition({0, 1, 0});
    b.GetTransform().SetPosition({3, 1, 2});
    t.Step();
    ExpectNear(line.start, Vec3{-1, 1, 0});
    ExpectNear(line.end, Vec3{2, 1, 2});
    // Moving one end after the first frame shows that the line is worked out again as the points
    // move, not just once at the start.
    b.GetTransform().SetPosition({5, 0, 0});
    t.Step();
    ExpectNear(line.end, Vec3{4, 0, 0});
}

}  // namespace
}  // namespace sw::lib
