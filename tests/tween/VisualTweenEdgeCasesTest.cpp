// The shape, rendering, text, user-interface and shape-image shortcuts where they differ from
// a plain property tween: angle units, alpha forms, start alphas, bounds, and what they are bound
// to.

#include <cmath>
#include <functional>
#include <numbers>

#include "tests/tween/TweenLayerTestWorld.h"
#include "tween/TweenExtImage.h"
#include "tween/TweenExtRendering.h"
#include "tween/TweenExtShape.h"
#include "tween/TweenExtText.h"
#include "tween/TweenExtUI.h"

namespace sw::tween::test {
namespace {

using namespace platform;

constexpr float HALF_PI = std::numbers::pi_v<float> / 2;

using VisualTweens = TweenLayerTest;

TEST_F(VisualTweens, AnAngleTweenToTheCurrentAngleLeavesItWhereItIs) {
    Disc& disc = owner.GetSceneObject().AddComponent<Disc>();
    disc.angleStart = HALF_PI;
    TweenDescriptor& d = TweenExtShape::TweenAngleStart(disc, 90);
    // The disc keeps radians while the descriptor runs in degrees. Taken over unconverted, the
    // start would be 1.57 here, and the disc would jump on the first frame.
    EXPECT_NEAR(d.From().x, 90, 1e-4f) << "radians read as degrees";
    EXPECT_FLOAT_EQ(d.To().x, 90);
    // The default duration is 30 frames, so the loop also covers the final write and one frame
    // after it.
    for (int frame = 0; frame < 31; ++frame) {
        Step();
        ASSERT_NEAR(disc.angleStart, HALF_PI, 1e-6f) << "frame " << frame;
    }
}

TEST_F(VisualTweens, TheRangeAlphaKeepsOthersColourChangesAndTheTargetAlphaDoesNot) {
    SceneObject& object = owner.GetSceneObject();
    Disc& fading = object.AddComponent<Disc>();
    Disc& toOpaque = object.AddComponent<Disc>();
    fading.color = toOpaque.color = {1, 1, 1, 0};
    TweenExtShape::TweenAlpha(fading, Vec2{0, 1});
    // The two forms differ in default duration as well: the range form takes 0.5 s and the target
    // form 1 s, hence the division by 30 and by 60 below.
    TweenExtShape::TweenAlpha(toOpaque, 1.0f);
    Step(10);
    // Someone else turns both red during the fades.
    fading.color = {1, 0, 0, fading.color.a};
    // Alpha is passed through unchanged, so the outside change touches only red, green and blue
    // and does not disturb either fade.
    toOpaque.color = {1, 0, 0, toOpaque.color.a};
    Step(5);
    EXPECT_EQ(fading.color.g, 0) << "the range form rereads red, green and blue";
    EXPECT_NEAR(fading.color.a, 15.0f / 30, 1e-3f);
    EXPECT_EQ(toOpaque.color.g, 1) << "the target form writes the colour it started from";
    EXPECT_NEAR(toOpaque.color.a, 15.0f / 60, 1e-3f);
    Step(60);
    EXPECT_EQ(fading.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(toOpaque.color, (Color{1, 1, 1, 1}));
}

TEST_F(VisualTweens, AnImageFadeOverARangeStartsAtItsFirstAlphaWhateverTheImageHad) {
    // Alpha 0 is the telling case: it already equals the end of the range, so a fade that started
    // from the current alpha would show nothing at all.
    for (const float alpha : {0.0f, 0.3f, 1.0f}) {
        UIImage& cover = world.CreateObject("cover").AddComponent<UIImage>();
        cover.color = {0.2f, 0.4f, 0.6f, alpha};
        TweenExtUI::TweenAlpha(cover, Vec2{1, 0}).SetDuration(0.5f);
        Step();
        // One frame out of 0.5 s is 1/30 of the way, which gives 0.967 for each of the three start
        // alphas.
        EXPECT_NEAR(cover.color.a, 1 - FRAME / 0.5f, 1e-4f) << "from alpha " << alpha;
        EXPECT_NEAR(cover.color.b, 0.6f, 1e-6f) << "the colour is kept";
        Step(30);
        EXPECT_EQ(cover.color.a, 0) << "from alpha " << alpha;
    }
}

TEST_F(VisualTweens, BoundedPropertiesStayInBoundsWhateverTheEase) {
    auto& volume = owner.GetSceneObject().AddComponent<PostProcessVolume>();
    volume.SetWeight(0);
    auto& image = owner.GetSceneObject().AddComponent<ShapeImage>();
    image.sideCount = 6;
    // The Back eases leave the range between start and end: OutBack runs past the target, InBack
    // first dips below the start, and InOutBack does both. Each is paired with a property that has
    // to hold at that side.
    TweenExtRendering::TweenWeight(volume, 1).SetEase(TweenEase::OutBack);
    TweenExtImage::TweenFill(image, Vec2{0, 1}).SetEase(TweenEase::InBack);
    TweenExtImage::TweenSideCount(image, Vec2{6, 3}).SetEase(TweenEase::InOutBack);
    // The trackers begin at the opposite extreme, so the checks below can only pass if the
    // properties really reached their bounds.
    float highestWeight = 0, lowestFill = 1;
    int fewestSides = 6;
    // Sampled on each frame, because the end values alone would hide an excursion on the way.
    // Sixty frames also cover the fill, whose default of 1 s is the longest of the three.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        highestWeight = std::max(highestWeight, volume.Weight());
        lowestFill = std::min(lowestFill, image.FillAmount());
        fewestSides = std::min(fewestSides, image.sideCount);
    }
    EXPECT_FLOAT_EQ(highestWeight, 1) << "the overshoot is held at full weight";
    EXPECT_FLOAT_EQ(lowestFill, 0);
    EXPECT_EQ(fewestSides, 3);
    EXPECT_FLOAT_EQ(volume.Weight(), 1);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    EXPECT_EQ(image.sideCount, 3);
}

// One member of each collection, started on a component of a fresh object.
struct Started {
    const char* name;
    // Returns the running tween's descriptor by reference, so that the caller can still attach a
    // completion callback before the first step.
    std::function<TweenDescriptor&(SceneObject&)> start;
};

// The lambdas spell out their return type because a deduced one would drop the reference. Each of
// them adds exactly one component, which the component test relies on to find it again.
const Started ONE_OF_EACH[] = {
    {"shape radius",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtShape::TweenRadius(o.AddComponent<Disc>(), 3);
     }},
    {"shape colour",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtShape::TweenColor(o.AddComponent<Line>(), {1, 0, 0, 1});
     }},
    {"volume weight",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtRendering::TweenWeight(o.AddComponent<PostProcessVolume>(), 0);
     }},
    {"text alpha",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtText::TweenAlpha(o.AddComponent<WorldText>(), Vec2{0, 1});
     }},
    {"image fill",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtUI::TweenFill(o.AddComponent<UIImage>(), Vec2{0, 1});
     }},
    {"procedural stroke",
     [](SceneObject& o) -> TweenDescriptor& {
         return TweenExtImage::TweenStroke(o.AddComponent<ShapeImage>(), 5);
     }},
};

TEST_F(VisualTweens, TweensEndSilentlyWhenTheirObjectIsDestroyed) {
    for (const Started& s : ONE_OF_EACH) {
        SceneObject& object = world.CreateObject("shown");
        int completions = 0;
        TweenID id;
        TweenExt::setTweenId(s.start(object).SetOnComplete([&completions] { ++completions; }), id);
        Step(3);
        // Shows that the tween was alive until the object went; otherwise the checks after it
        // would hold for the wrong reason.
        ASSERT_TRUE(id.isTweening()) << s.name;
        world.Destroy(object);
        // Sixty more frames outlast the longest default of 1 s, so a tween that survived would
        // have completed and been counted.
        Step(60);
        EXPECT_FALSE(id.isTweening()) << s.name;
        EXPECT_EQ(completions, 0) << s.name;
    }
}

TEST_F(VisualTweens, TweensEndSilentlyWhenTheirComponentAloneIsDestroyed) {
    for (const Started& s : ONE_OF_EACH) {
        SceneObject& object = world.CreateObject("shown");
        int completions = 0;
        TweenID id;
        TweenExt::setTweenId(s.start(object).SetOnComplete([&completions] { ++completions; }), id);
        Step(3);
        // The component that start() has just added is the last one in the list.
        world.Destroy(*object.Components().back());
        Step(60);
        EXPECT_FALSE(id.isTweening()) << s.name;
        EXPECT_EQ(completions, 0) << s.name << ": nothing was shown to the end";
        EXPECT_NE(world.FindRoot("shown"), nullptr) << "the object lives on";
        // Removed at once, so that in the next round FindRoot("shown") cannot find the object of
        // this one.
        world.DestroyImmediate(object);
    }
}

TEST_F(VisualTweens, TextTweensWriteOnlyTheTextGiven) {
    SceneObject& object = owner.GetSceneObject();
    auto& faded = object.AddComponent<UIText>();
    auto& other = object.AddComponent<UIText>();
    TweenExtText::TweenAlpha(faded, 0.0f);
    // Seventy frames run past the one second of the fade. Both texts sit on the same object, so a
    // tween that worked on the whole object would have faded the second one too.
    Step(70);
    EXPECT_EQ(faded.color.a, 0);
    EXPECT_EQ(other.color.a, 1) << "unlike the object-wide text alpha tween";
}

}  // namespace
}  // namespace sw::tween::test
