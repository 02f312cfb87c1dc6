// Tweens that drive transforms, UI components and materials, paths and follows.

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/tween_engine/SmoothStep.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tests/platform/tween_engine/TweenTestWorld.h"
#include "tests/support/Expect.h"

namespace sw::platform::test {
namespace {

using TweenProperties = TweenTest;

using sw::test::ExpectNear;

TEST_F(TweenProperties, MovesReadTheirStartWhenTheyStartAndEndOnTheTarget) {
    SceneObject& parent = Make("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    Transform& t = child.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    // The target is a world position. With the parent at x = 10, ending at x = 20 means a local x
    // of 10.
    engine.TransformTween(child, TweenKind::Position, {20, 0, 0}, 0.1f).SetDelay(0.05f);
    t.SetLocalPosition({0, 0, 0});  // moved during the delay: the tween starts from here
    // Four frames of 1/60 s are about 0.067 s, so the delay is over and the move is under way. A
    // start read when the tween was made would still show in y, on its way down from 2.
    Step(4);
    EXPECT_GT(t.Position().x, 10.0f);
    EXPECT_LT(t.Position().x, 20.0f);
    EXPECT_NEAR(t.Position().y, 0.0f, 1e-5f);
    Step(10);
    ExpectNear(t.Position(), {20, 0, 0});
    ExpectNear(t.LocalPosition(), {10, 0, 0});
}

TEST_F(TweenProperties, OneCoordinateKindsLeaveTheOthersAlone) {
    struct Case {
        TweenKind kind;
        Vec3 expectedWorld;
    };
    // The parent at (10, 0, 0) separates world from local coordinates.
    const Case cases[] = {
        {TweenKind::PositionX, {5, 2, 3}},       {TweenKind::PositionY, {11, 5, 3}},
        {TweenKind::PositionZ, {11, 2, 5}},      {TweenKind::LocalPositionX, {15, 2, 3}},
        {TweenKind::LocalPositionY, {11, 5, 3}}, {TweenKind::LocalPositionZ, {11, 2, 5}},
        {TweenKind::LocalPosition, {15, 0, 0}},
    };
    // The child starts at (11, 2, 3) in the world. PositionX brings its world x to 5, while
    // LocalPositionX brings its local x to 5, which is 10 + 5 = 15 in the world.
    for (const Case& c : cases) {
        SceneObject& parent = Make("parent");
        parent.GetTransform().SetPosition({10, 0, 0});
        SceneObject& child = world.CreateObject("child", &parent.GetTransform());
        child.GetTransform().SetLocalPosition({1, 2, 3});
        // The one-coordinate kinds take their target from x of the vector, whichever axis they
        // drive: PositionY with {5, 0, 0} moves y to 5.
        engine.TransformTween(child, c.kind, {5, 0, 0}, 0.05f);
        Step(4);
        ExpectNear(child.GetTransform().Position(), c.expectedWorld);
        world.DestroyImmediate(parent);
    }
}

TEST_F(TweenProperties, RotationsAndScale) {
    SceneObject& object = Make();
    Transform& t = object.GetTransform();
    engine.TransformTween(object, TweenKind::Rotation, {0, 90, 0}, 0.05f);
    Step(4);
    ExpectNear(t.Forward(), {1, 0, 0});

    // The angle goes into x here too, although the turn is about y. Half a turn from the unrotated
    // forward (0, 0, 1) gives (0, 0, -1).
    engine.TransformTween(object, TweenKind::RotationY, 180.0f * Vec3{1, 0, 0}, 0.05f);
    Step(4);
    ExpectNear(t.Forward(), {0, 0, -1});

    // Turning about an axis adds to whatever rotation the object has.
    t.SetRotation(Quat{1, 0, 0, 0});
    // 450 degrees is a full turn and a quarter, so from the identity set above the object ends
    // facing +x, as after 90 degrees.
    engine.RotateAround(object, TweenKind::RotateAround, {0, 1, 0}, 450, 0.1f).SetEase(TweenEase::InOutQuad);
    Step(10);
    ExpectNear(t.Forward(), {1, 0, 0});

    t.SetLocalScale({1, 2, 1});
    engine.TransformTween(object, TweenKind::Scale, {2, 2, 2}, 0.05f);
    Step(4);
    ExpectNear(t.LocalScale(), {2, 2, 2});
    // Only z may change, so x and y must keep the 2 left by the scale tween before.
    engine.TransformTween(object, TweenKind::ScaleZ, {5, 0, 0}, 0.05f);
    Step(4);
    ExpectNear(t.LocalScale(), {2, 2, 5});
}

TEST_F(TweenProperties, PathsPassThroughTheirEnds) {
    SceneObject& object = Make();
    // Points are used in sets of four, so the fifth cannot form a curve. At 0.5 a cubic Bezier
    // weighs its points 1, 3, 3, 1 over 8: x = (3 + 1) / 8 = 0.5 and y = (3 + 3) / 8 = 0.75.
    auto curve = TweenPath::CurvePath({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    ASSERT_EQ(curve->Points().size(), 4u);  // a partial set is dropped
    ExpectNear(curve->PointAt(0.5f), {0.5f, 0.75f, 0});
    // Unlike the inner points of the Bezier, the middle point of the spline lies on the path, here
    // at half way.
    auto spline = TweenPath::Spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ExpectNear(spline->PointAt(0.5f), {1, 1, 0});
    engine.Move(object, spline, false, 0.05f);
    Step(4);
    ExpectNear(object.GetTransform().Position(), {2, 0, 0});
}

TEST_F(TweenProperties, SpringStepFollowsItsFormula) {
    // The step functions take the velocity by reference and write the new one back, so it is set
    // again before each case that needs another start.
    float velocity = 0.5f;
    // v = (0.5 + (10 - 2) * 0.1 / 2 * 0.5) * (1 - 0.1 * 2) = 0.56; x = 2 + 0.56
    const float x = SpringStep(2.0f, 10.0f, velocity, 2.0f, -1.0f, 0.1f, 2.0f, 0.5f);
    EXPECT_NEAR(velocity, 0.56f, 1e-6f);
    EXPECT_NEAR(x, 2.56f, 1e-6f);
    velocity = 5;
    // Without the limit the velocity would be (5 + 10 * 0.1 * 0.5) * 0.8 = 4.4. It is cut to 1.5,
    // and the position moves by the cut value.
    EXPECT_FLOAT_EQ(SpringStep(0.0f, 10.0f, velocity, 1.0f, 1.5f, 0.1f, 2.0f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(velocity, 1.5f);  // the speed limit keeps the sign
    velocity = -5;
    EXPECT_FLOAT_EQ(SpringStep(0.0f, -10.0f, velocity, 1.0f, 1.5f, 0.1f, 2.0f, 0.5f), -1.5f);
    EXPECT_FLOAT_EQ(velocity, -1.5f);
    // Bounce-out turns back instead of passing the target.
    velocity = 3;
    // With friction 0 the velocity grows to 3 + 0.05 = 3.05, which would carry 9 past the target
    // 10. It is turned round and halved to -1.525, so the position becomes 7.475. The limit of -1
    // does not cap it.
    const float bounced = BounceOutStep(9.0f, 10.0f, velocity, 1.0f, -1.0f, 0.1f, 0.0f, 0.5f, 0.5f);
    EXPECT_NEAR(velocity, -(3.0f + 0.05f) * 0.5f, 1e-5f);
    EXPECT_NEAR(bounced, 9.0f + velocity, 1e-5f);
}

TEST_F(TweenProperties, FollowsApproachTheTargetAndNeverEnd) {
    struct Case {
        FollowKind kind;
        FollowProperty property;
    };
    const Case cases[] = {{FollowKind::Damp, FollowProperty::Position},
                          {FollowKind::Linear, FollowProperty::Position},
                          {FollowKind::Spring, FollowProperty::Position},
                          {FollowKind::BounceOut, FollowProperty::Position},
                          {FollowKind::Damp, FollowProperty::Y}};
    // The target differs from the follower in y only, so checking y serves both the Position and
    // the Y follows.
    for (const Case& c : cases) {
        SceneObject& follower = Make("follower");
        SceneObject& target = Make("target");
        target.GetTransform().SetPosition({0, 4, 0});
        const int id =
            engine
                .Follow(follower, target.GetTransform(), c.property, c.kind, 0.2f, -1, 8.0f, 2.0f, 0.5f, 0.5f)
                .Id();
        // Six seconds let each kind settle to within 0.05, the spring and the bounce included.
        Step(60 * 6);
        EXPECT_TRUE(engine.IsTweening(id));
        EXPECT_NEAR(follower.GetTransform().Position().y, 4.0f, 0.05f) << static_cast<int>(c.kind);
        // It ends with its target.
        world.DestroyImmediate(target);
        // The follow is checked one step after its target went, not straight after the destroy
        // call.
        Step();
        EXPECT_FALSE(engine.IsTweening(id));
        world.DestroyImmediate(follower);
    }
}

TEST_F(TweenProperties, UserInterfaceAndMaterialTweens) {
    SceneObject& object = Make();
    UIRect& rect = object.AddComponent<UIRect>();
    UIText& text = object.AddComponent<UIText>();
    UIGroup& group = object.AddComponent<UIGroup>();
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.GetMaterial().SetColor({1, 0, 0, 1});
    text.color.a = 0.2f;
    engine.ComponentTween(object, TweenKind::RectPosition, {10, 20, 0}, 0.05f);
    engine.ComponentTween(object, TweenKind::RectSize, {3, 4, 0}, 0.05f);
    engine.ComponentTween(object, TweenKind::GroupAlpha, {0.5f, 0, 0}, 0.05f);
    // Runs twice as long as the three tweens before it, so it is still half way when they are
    // done.
    engine.ComponentTween(object, TweenKind::TextAlpha, {1, 0, 0}, 0.1f);
    engine.ColorTween(object, Color{0, 0, 1, 0.5f}, 0.1f);
    // Three frames are 0.05 s, half of the 0.1 s tweens. The material's red falls from 1 to 0.5,
    // blue rises from 0 to 0.5, and alpha goes from 1 towards 0.5 and stands at 0.75.
    Step(3);
    EXPECT_NEAR(text.color.a, 0.6f, 1e-4f);  // from 0.2 half way to 1
    EXPECT_NEAR(renderer.GetMaterial().GetColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer.GetMaterial().GetColor().b, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer.GetMaterial().GetColor().a, 0.75f, 1e-4f);
    // Seven frames in all, about 0.117 s, take the longer tweens past their end. The exact
    // comparisons below need the end value itself, with no rounding left over.
    Step(4);
    EXPECT_EQ(rect.anchoredPosition, Vec2(10, 20));
    EXPECT_EQ(rect.sizeDelta, Vec2(3, 4));
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    EXPECT_EQ(renderer.GetMaterial().GetColor(), (Color{0, 0, 1, 0.5f}));
    engine.ComponentTween(object, TweenKind::GraphicAlpha, {0, 0, 0}, 0.05f);
    Step(4);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f);  // a text is a graphic too
}

TEST_F(TweenProperties, ValueTweensHandTheirValueToCallbacks) {
    Vec3 vector{};
    Vec2 pair{};
    Color colour{};
    std::any param;
    // One value tween feeds both callbacks: the Vec2 one gets x and y of the same value that the
    // Vec3 one gets whole.
    TweenDescriptor& v = engine.Value({}, Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.1f)
                             .SetEase(TweenEase::OutQuad)
                             .SetOnUpdateVector2([&](Vec2 value) { pair = value; })
                             .SetOnUpdateVector3([&](Vec3 value, const std::any& p) {
                                 vector = value;
                                 param = p;
                             });
    // The descriptor can be its own parameter only once the chain has returned it. The any then
    // holds a TweenDescriptor*, and the cast below must name exactly that type, without const, or
    // it throws.
    v.SetOnUpdateParam(&v);
    const TweenDescriptor* self = &v;
    engine.Value({}, Color{1, 0, 0, 1}, Color{0, 1, 0, 0}, 0.1f).SetOnUpdateColor([&](Color c) {
        colour = c;
    });
    Step(3);
    // Half way in time, OutQuad is at 1 - 0.5 * 0.5 = 0.75, so the vector is (1.5, 3, 4.5). The
    // colour tween sets no ease and stands at 0.5.
    ExpectNear(vector, Vec3{2, 4, 6} * 0.75f);
    EXPECT_FLOAT_EQ(pair.y, vector.y);
    EXPECT_EQ(std::any_cast<TweenDescriptor*>(param), self);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
}

TEST_F(TweenProperties, ColourTweenRecomputesItsDifferenceWhenItStarts) {
    Color colour{};
    TweenDescriptor& d =
        engine.Value({}, Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, 0.1f).SetOnUpdateColor([&](Color c) {
            colour = c;
        });
    // The start alpha written straight into the start vector, as the alpha ranges do.
    d.ReplaceFrom(Vec3{0, 0, 0});
    // Both colours were given alpha 1, so a difference kept from creation would be 0 and alpha
    // would stay at the replaced start of 0. Taken at the start it is 1 - 0 = 1, which gives 0.5
    // half way.
    Step(3);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace sw::platform::test
