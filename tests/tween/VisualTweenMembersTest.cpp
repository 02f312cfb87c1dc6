// Every shortcut of the shape, rendering, text, user-interface and shape-image collections
// writes its property: half way at half its default duration, the target at the end.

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

// Disc angles are expected in radians although the tweens are given degrees, so the rows state
// them as parts of PI.
constexpr float PI = std::numbers::pi_v<float>;
// A value the range forms must not read.
constexpr float UNRELATED = 9;

// ---- Float properties

struct FloatMember {
    // Also becomes part of the gtest name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    // In seconds. It is not passed to the tween but only decides how far the test steps, so a
    // member with another default misses the half-way value.
    float duration;  // the member's default
    // Given in the unit of the property and not of the call: an angle tween called with 90 has PI
    // / 2 here.
    float from, to;  // the property's values at the start and the end
    // Adds the component to the object, starts the tween and returns a reader of the property.
    std::function<std::function<float()>(SceneObject&)> start;
};

// A component whose float field holds `initial` when `tween` starts on it.
template <typename C, typename M, typename Owner>
std::function<float()> Field(SceneObject& object, M Owner::*field, float initial, void (*tween)(C&)) {
    // C is named at each call because it cannot be deduced from a lambda. The class of the field
    // is a parameter of its own, since a pointer to an inherited member has the type of the base
    // class that declares it.
    C& component = object.AddComponent<C>();
    // Set before the tween starts, because a form that is given only a target takes this value as
    // its start.
    component.*field = initial;
    tween(component);
    // The reader refers to the component itself and so sees each later write. It may only be
    // called while the object that owns the component exists.
    return [&component, field] { return static_cast<float>(component.*field); };
}

// The weight is reached through a setter and a getter, so Field, which needs a pointer to a data
// member, cannot serve here.
PostProcessVolume& Volume(SceneObject& object, float weight) {
    auto& volume = object.AddComponent<PostProcessVolume>();
    volume.SetWeight(weight);
    return volume;
}

template <typename C>
C& WithFill(SceneObject& object, float fill) {
    // A template because both UIImage and ShapeImage are filled through SetFillAmount.
    auto& image = object.AddComponent<C>();
    image.SetFillAmount(fill);
    return image;
}

using Shape = TweenExtShape;
using Image = TweenExtImage;
using Procedural = ShapeImage;

// Most members come in two forms. With a single target, the row's start is the value placed in the
// field beforehand. With a Vec2, the start is its x, and the field holds something else that must
// not show. A new row needs a start and an end that differ, or the half-way check proves nothing.
const FloatMember FLOAT_MEMBERS[] = {
    // Vector shapes
    {"ShapeAlphaRange", 0.5f, 0.2f, 0.8f,
     [](SceneObject& o) {
         auto& disc = o.AddComponent<Disc>();
         // Started from this alpha, the tween would be at (0.5 + 0.8) / 2 = 0.65 half way, where
         // the range gives 0.5. The row has its own reader because alpha is a part of the colour
         // and not a field of the disc.
         disc.color = {1, 1, 1, 0.5f};
         Shape::TweenAlpha(disc, Vec2{0.2f, 0.8f});
         return std::function<float()>([&disc] { return disc.color.a; });
     }},
    {"LineDashOffset", 0.5f, 1, 3,
     [](SceneObject& o) {
         return Field<Line>(o, &Line::dashOffset, 1, [](Line& c) { Shape::TweenDashOffset(c, 3); });
     }},
    {"LineDashOffsetRange", 0.5f, 1, 3,
     [](SceneObject& o) {
         // Half way from 1 to 3 is 2. Had the tween read the 9 in the field, it would be at (9 +
         // 3) / 2 = 6.
         return Field<Line>(o, &Line::dashOffset, UNRELATED, [](Line& c) {
             Shape::TweenDashOffset(c, Vec2{1, 3});
         });
     }},
    {"LineThick", 0.5f, 0.1f, 0.5f,
     [](SceneObject& o) {
         return Field<Line>(o, &Line::thickness, 0.1f, [](Line& c) { Shape::TweenThick(c, 0.5f); });
     }},
    {"LineThickRange", 0.5f, 0, 2,
     [](SceneObject& o) {
         return Field<Line>(o, &Line::thickness, UNRELATED, [](Line& c) {
             Shape::TweenThick(c, Vec2{0, 2});
         });
     }},
    {"DiscDashOffset", 0.5f, 0, 1,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::dashOffset, 0, [](Disc& c) { Shape::TweenDashOffset(c, 1); });
     }},
    {"DiscRadius", 0.5f, 1, 4,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::radius, 1, [](Disc& c) { Shape::TweenRadius(c, 4); });
     }},
    {"DiscRadiusRange", 0.5f, 5, 0,
     [](SceneObject& o) {
         // Ranges may run downwards: this one is at 2.5 half way and ends on 0.
         return Field<Disc>(o, &Disc::radius, UNRELATED, [](Disc& c) { Shape::TweenRadius(c, Vec2{5, 0}); });
     }},
    {"DiscThick", 0.5f, 0.5f, 0,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::thickness, 0.5f, [](Disc& c) { Shape::TweenThick(c, 0); });
     }},
    {"DiscThickRange", 0.5f, 0, 1,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::thickness, UNRELATED, [](Disc& c) {
             Shape::TweenThick(c, Vec2{0, 1});
         });
     }},
    // Angles run in degrees and are kept in radians.
    {"DiscAngleStart", 0.5f, 0, PI / 2,
     [](SceneObject& o) {
         // The 90 is in degrees and the field in radians, so half way is 45 degrees or PI / 4,
         // about 0.785.
         return Field<Disc>(o, &Disc::angleStart, 0, [](Disc& c) { Shape::TweenAngleStart(c, 90); });
     }},
    {"DiscAngleStartRange", 0.5f, PI / 6, PI,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::angleStart, UNRELATED, [](Disc& c) {
             // Both ends are converted: 30 and 180 degrees become PI / 6 and PI, with 105 degrees
             // or about 1.833 between them.
             Shape::TweenAngleStart(c, Vec2{30, 180});
         });
     }},
    {"DiscAngleStartFromTo", 0.5f, -PI / 2, PI / 2,
     [](SceneObject& o) {
         // The form with two plain numbers also brings its own start. From -90 to 90 the angle
         // passes through 0 half way, so a negative start has to keep its sign.
         return Field<Disc>(o, &Disc::angleStart, UNRELATED,
                            [](Disc& c) { Shape::TweenAngleStart(c, -90, 90); });
     }},
    {"DiscAngleEnd", 0.5f, 2 * PI, PI,
     [](SceneObject& o) {
         // The full turn in the field counts as 360 degrees and not as 0. Half way to 180 is then
         // 270 degrees, about 4.712; wrapped to 0 it would be 90.
         return Field<Disc>(o, &Disc::angleEnd, 2 * PI, [](Disc& c) { Shape::TweenAngleEnd(c, 180); });
     }},
    {"DiscAngleEndRange", 0.5f, 0, PI / 2,
     [](SceneObject& o) {
         return Field<Disc>(o, &Disc::angleEnd, UNRELATED, [](Disc& c) {
             Shape::TweenAngleEnd(c, Vec2{0, 90});
         });
     }},
    {"DiscAngleEndFromTo", 0.5f, PI, 2 * PI,
     [](SceneObject& o) {
         // An end of 360 degrees stays a full turn of 2 * PI and does not fold back to 0.
         return Field<Disc>(o, &Disc::angleEnd, UNRELATED,
                            [](Disc& c) { Shape::TweenAngleEnd(c, 180, 360); });
     }},
    {"RectangleThick", 0.5f, 0.1f, 0.3f,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::thickness, 0.1f,
                                 [](Rectangle& c) { Shape::TweenThick(c, 0.3f); });
     }},
    {"RectangleThickRange", 0.5f, 1, 0,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::thickness, UNRELATED, [](Rectangle& c) {
             Shape::TweenThick(c, Vec2{1, 0});
         });
     }},
    {"RectangleCornerRadius", 0.5f, 0, 0.5f,
     [](SceneObject& o) {
         // For a rectangle, TweenRadius works on the corner radius, while for the disc, sphere,
         // torus and cone it is the radius of the shape.
         return Field<Rectangle>(o, &Rectangle::cornerRadius, 0,
                                 [](Rectangle& c) { Shape::TweenRadius(c, 0.5f); });
     }},
    {"RectangleCornerRadiusRange", 0.5f, 0.2f, 0.4f,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::cornerRadius, UNRELATED, [](Rectangle& c) {
             Shape::TweenRadius(c, Vec2{0.2f, 0.4f});
         });
     }},
    {"RectangleWidth", 0.5f, 1, 3,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::width, 1, [](Rectangle& c) { Shape::TweenWidth(c, 3); });
     }},
    {"RectangleWidthRange", 0.5f, 2, 4,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::width, UNRELATED, [](Rectangle& c) {
             Shape::TweenWidth(c, Vec2{2, 4});
         });
     }},
    {"RectangleHeight", 0.5f, 1, 0,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::height, 1, [](Rectangle& c) { Shape::TweenHeight(c, 0); });
     }},
    {"RectangleHeightRange", 0.5f, 3, 1,
     [](SceneObject& o) {
         return Field<Rectangle>(o, &Rectangle::height, UNRELATED, [](Rectangle& c) {
             Shape::TweenHeight(c, Vec2{3, 1});
         });
     }},
    {"SphereRadius", 0.5f, 1, 2,
     [](SceneObject& o) {
         return Field<Sphere>(o, &Sphere::radius, 1, [](Sphere& c) { Shape::TweenRadius(c, 2); });
     }},
    {"SphereRadiusRange", 0.5f, 0, 1,
     [](SceneObject& o) {
         return Field<Sphere>(o, &Sphere::radius, UNRELATED, [](Sphere& c) {
             Shape::TweenRadius(c, Vec2{0, 1});
         });
     }},
    {"TorusThick", 0.5f, 0.25f, 0.75f,
     [](SceneObject& o) {
         return Field<Torus>(o, &Torus::thickness, 0.25f, [](Torus& c) { Shape::TweenThick(c, 0.75f); });
     }},
    {"TorusThickRange", 0.5f, 1, 2,
     [](SceneObject& o) {
         return Field<Torus>(o, &Torus::thickness, UNRELATED, [](Torus& c) {
             Shape::TweenThick(c, Vec2{1, 2});
         });
     }},
    {"TorusRadius", 0.5f, 1, 3,
     [](SceneObject& o) {
         return Field<Torus>(o, &Torus::radius, 1, [](Torus& c) { Shape::TweenRadius(c, 3); });
     }},
    {"TorusRadiusRange", 0.5f, 4, 2,
     [](SceneObject& o) {
         // Downwards again: 3 is expected half way, where a start from the 9 in the field would
         // give 5.5.
         return Field<Torus>(o, &Torus::radius, UNRELATED, [](Torus& c) {
             Shape::TweenRadius(c, Vec2{4, 2});
         });
     }},
    {"ConeRadius", 0.5f, 0.5f, 1.5f,
     [](SceneObject& o) {
         return Field<Cone>(o, &Cone::radius, 0.5f, [](Cone& c) { Shape::TweenRadius(c, 1.5f); });
     }},
    {"ConeRadiusRange", 0.5f, 0, 1,
     [](SceneObject& o) {
         return Field<Cone>(o, &Cone::radius, UNRELATED, [](Cone& c) { Shape::TweenRadius(c, Vec2{0, 1}); });
     }},
    {"ConeLength", 0.5f, 1, 5,
     [](SceneObject& o) {
         return Field<Cone>(o, &Cone::length, 1, [](Cone& c) { Shape::TweenLength(c, 5); });
     }},
    {"ConeLengthRange", 0.5f, 2, 0,
     [](SceneObject& o) {
         return Field<Cone>(o, &Cone::length, UNRELATED, [](Cone& c) { Shape::TweenLength(c, Vec2{2, 0}); });
     }},

    // Post-processing volume
    {"VolumeWeight", 0.5f, 0.2f, 0.8f,
     [](SceneObject& o) {
         // The volume is captured by reference and asked through its getter, so the test sees the
         // weight as the volume reports it.
         auto& volume = Volume(o, 0.2f);
         TweenExtRendering::TweenWeight(volume, 0.8f);
         return std::function<float()>([&volume] { return volume.Weight(); });
     }},
    {"VolumeWeightRange", 0.5f, 1, 0,
     [](SceneObject& o) {
         // Uses a weight between 0 and 1 in place of UNRELATED, since the weight is a bounded
         // property. From 0.3 the tween would be at 0.15 half way, and the range gives 0.5.
         auto& volume = Volume(o, 0.3f);
         TweenExtRendering::TweenWeight(volume, Vec2{1, 0});
         return std::function<float()>([&volume] { return volume.Weight(); });
     }},

    // User-interface image
    {"ImageFillRange", 1, 0.2f, 0.8f,
     [](SceneObject& o) {
         // The image begins full, so a tween that ignored the first bound would be at (1 + 0.8) /
         // 2 = 0.9 half way and not at 0.5. The fill rows have a default of 1 s, twice that of the
         // other float rows.
         auto& image = WithFill<UIImage>(o, 1);
         TweenExtUI::TweenFill(image, Vec2{0.2f, 0.8f});
         return std::function<float()>([&image] { return image.FillAmount(); });
     }},

    // Shape image
    {"ProceduralStroke", 0.5f, 10, 2,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::strokeWidth, 10,
                                  [](Procedural& c) { Image::TweenStroke(c, 2); });
     }},
    {"ProceduralStrokeRange", 0.5f, 0, 4,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::strokeWidth, UNRELATED, [](Procedural& c) {
             Image::TweenStroke(c, Vec2{0, 4});
         });
     }},
    {"ProceduralFallOff", 0.5f, 1, 9,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::falloffDistance, 1,
                                  [](Procedural& c) { Image::TweenFallOff(c, 9); });
     }},
    {"ProceduralFallOffRange", 0.5f, 6, 2,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::falloffDistance, UNRELATED, [](Procedural& c) {
             Image::TweenFallOff(c, Vec2{6, 2});
         });
     }},
    {"ProceduralOutline", 0.5f, 0, 3,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::outlineWidth, 0,
                                  [](Procedural& c) { Image::TweenOutline(c, 3); });
     }},
    {"ProceduralOutlineRange", 0.5f, 2, 0,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::outlineWidth, UNRELATED, [](Procedural& c) {
             Image::TweenOutline(c, Vec2{2, 0});
         });
     }},
    {"ProceduralCornerRadius", 0.5f, 0, 16,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::cornerRadius, 0,
                                  [](Procedural& c) { Image::TweenCornerRadius(c, 16); });
     }},
    {"ProceduralCornerRadiusRange", 0.5f, 8, 4,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::cornerRadius, UNRELATED, [](Procedural& c) {
             Image::TweenCornerRadius(c, Vec2{8, 4});
         });
     }},
    {"ProceduralTipSize", 0.5f, 0, 10,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::tipSize, 0,
                                  [](Procedural& c) { Image::TweenTipSize(c, 10); });
     }},
    {"ProceduralTipSizeRange", 0.5f, 10, 20,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::tipSize, UNRELATED, [](Procedural& c) {
             Image::TweenTipSize(c, Vec2{10, 20});
         });
     }},
    {"ProceduralTipRadius", 0.5f, 0, 2,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::tipRadius, 0,
                                  [](Procedural& c) { Image::TweenTipRadius(c, 2); });
     }},
    {"ProceduralTipRadiusRange", 0.5f, 3, 1,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::tipRadius, UNRELATED, [](Procedural& c) {
             Image::TweenTipRadius(c, Vec2{3, 1});
         });
     }},
    {"ProceduralOffset", 0.5f, 0, 0.5f,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::offset, 0,
                                  [](Procedural& c) { Image::TweenOffset(c, 0.5f); });
     }},
    {"ProceduralOffsetRange", 0.5f, -0.5f, 0.5f,
     [](SceneObject& o) {
         // The signs differ, so half way the offset must be 0, far from the 9 placed in the field.
         return Field<Procedural>(o, &Procedural::offset, UNRELATED, [](Procedural& c) {
             Image::TweenOffset(c, Vec2{-0.5f, 0.5f});
         });
     }},
    {"ProceduralRotation", 0.5f, 0, 180,
     [](SceneObject& o) {
         // Unlike the disc's angles, this rotation is stored in degrees: 180 goes in and 180 is
         // read back.
         return Field<Procedural>(o, &Procedural::rotation, 0,
                                  [](Procedural& c) { Image::TweenRotation(c, 180); });
     }},
    {"ProceduralRotationRange", 0.5f, 90, -90,
     [](SceneObject& o) {
         // The rotation runs straight down through 0 to -90 and keeps its negative end; it is not
         // turned into 270.
         return Field<Procedural>(o, &Procedural::rotation, UNRELATED, [](Procedural& c) {
             Image::TweenRotation(c, Vec2{90, -90});
         });
     }},
    {"ProceduralRadius", 0.5f, 10, 30,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::radius, 10,
                                  [](Procedural& c) { Image::TweenRadius(c, 30); });
     }},
    {"ProceduralRadiusRange", 0.5f, 0, 40,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::radius, UNRELATED, [](Procedural& c) {
             Image::TweenRadius(c, Vec2{0, 40});
         });
     }},
    {"ProceduralInset", 0.5f, 0, 0.5f,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::inset, 0,
                                  [](Procedural& c) { Image::TweenInset(c, 0.5f); });
     }},
    {"ProceduralInsetRange", 0.5f, 1, 0,
     [](SceneObject& o) {
         return Field<Procedural>(o, &Procedural::inset, UNRELATED, [](Procedural& c) {
             Image::TweenInset(c, Vec2{1, 0});
         });
     }},
    // Whole counts: 3 to 7 is 5 half way.
    {"ProceduralSideCount", 0.5f, 3, 7,
     [](SceneObject& o) {
         // The count is a whole number and the reader widens it to float, so that it fits the
         // common table.
         auto& image = o.AddComponent<Procedural>();
         image.sideCount = 3;
         Image::TweenSideCount(image, 7);
         return std::function<float()>([&image] { return static_cast<float>(image.sideCount); });
     }},
    {"ProceduralSideCountRange", 0.5f, 8, 4,
     [](SceneObject& o) {
         auto& image = o.AddComponent<Procedural>();
         // From 12 the tween would be at 8 sides half way; the range from 8 to 4 gives 6.
         image.sideCount = 12;
         Image::TweenSideCount(image, Vec2{8, 4});
         return std::function<float()>([&image] { return static_cast<float>(image.sideCount); });
     }},
    {"ProceduralFill", 1, 1, 0,
     [](SceneObject& o) {
         auto& image = WithFill<Procedural>(o, 1);
         Image::TweenFill(image, 0);
         return std::function<float()>([&image] { return image.FillAmount(); });
     }},
    {"ProceduralFillRange", 1, 0, 0.5f,
     [](SceneObject& o) {
         auto& image = WithFill<Procedural>(o, 1);
         // Half way from 0 to 0.5 is 0.25, while a start from the full image would give 0.75.
         Image::TweenFill(image, Vec2{0, 0.5f});
         return std::function<float()>([&image] { return image.FillAmount(); });
     }},
};

// Whole frames for `seconds`.
int Frames(float seconds) {
    // Rounds to the nearest frame, because the cast alone cuts off the fraction: a quotient that
    // lands just below 15 would lose a whole frame. A half of 0.5 s gives 15 frames and a half of
    // 1 s gives 30.
    return static_cast<int>(seconds / FRAME + 0.5f);
}

// Failures name the member rather than dump its bytes.
void PrintTo(const FloatMember& m, std::ostream* os) {
    *os << m.name;
}

// Joins the world fixture with the table row, so each row runs as a test of its own in a fresh
// world and no component or tween carries over.
class FloatMembers : public TweenLayerTest, public ::testing::WithParamInterface<FloatMember> {};

TEST_P(FloatMembers, WriteHalfWayAtHalfTimeAndTheTargetAtTheEnd) {
    const FloatMember& m = GetParam();
    // Starting the tween and reading it are separate: start() sets everything up once, and the
    // returned reader fetches the current value at each call.
    const std::function<float()> read = m.start(owner.GetSceneObject());
    Step(Frames(m.duration / 2));
    // Holds for a linear ease and for others that are symmetric about the middle. The tolerance
    // leaves room for the rounding of the summed frame times.
    EXPECT_NEAR(read(), (m.from + m.to) / 2, 1e-3f) << "half way";
    // The two halves add up to the default duration with no spare frame, so a longer default would
    // fail the check below.
    Step(Frames(m.duration / 2));
    EXPECT_NEAR(read(), m.to, 1e-5f) << "at the end";
}

// Uses the row's name as the suffix in place of an index, so a failing member can be run alone
// through the test filter.
INSTANTIATE_TEST_SUITE_P(Collections, FloatMembers, ::testing::ValuesIn(FLOAT_MEMBERS),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Colour properties

struct ColorMember {
    const char* name;
    // One second in each row of the colour table, where most float rows take half a second.
    float duration;
    // All four channels are compared, so the alpha rows also show that red, green and blue stay as
    // they were.
    Color from, to;
    // Works as in FloatMember, but its reader returns the whole colour.
    std::function<std::function<Color()>(SceneObject&)> start;
};

constexpr Color WHITE{1, 1, 1, 1};
// Three different channel values, so channels that were swapped on the way would be noticed.
constexpr Color ORANGE{1, 0.5f, 0, 1};
// Its alpha of 0 makes the colour tweens that use it show that they move alpha along with the
// other channels.
constexpr Color CLEAR_BLUE{0, 0, 1, 0};
// A colour the forms with a start colour of their own must not read.
constexpr Color UNRELATED_COLOR{0.3f, 0.3f, 0.3f, 0.3f};

template <typename C, typename Owner>
std::function<Color()> ColorField(SceneObject& object, Color Owner::*field, Color initial,
                                  void (*tween)(C&)) {
    // The counterpart of Field for a whole colour. The same rules hold: the colour is set before
    // the tween starts, and the reader is only good while the component lives.
    C& component = object.AddComponent<C>();
    component.*field = initial;
    tween(component);
    return [&component, field] { return component.*field; };
}

// Rows with a single target start from the colour in the field. The from-to and range rows put
// another colour or alpha there, which must not show up in the result.
const ColorMember COLOR_MEMBERS[] = {
    // Vector shapes
    {"ShapeColor", 1, WHITE, ORANGE,
     [](SceneObject& o) {
         return ColorField<Disc>(o, &Disc::color, WHITE, [](Disc& c) { Shape::TweenColor(c, ORANGE); });
     }},
    {"ShapeColorFromTo", 1, ORANGE, CLEAR_BLUE,
     [](SceneObject& o) {
         // Half way from ORANGE to CLEAR_BLUE is (0.5, 0.25, 0.5, 0.5). A start read from the
         // field would give (0.15, 0.15, 0.65, 0.15).
         return ColorField<Line>(o, &Line::color, UNRELATED_COLOR,
                                 [](Line& c) { Shape::TweenColor(c, ORANGE, CLEAR_BLUE); });
     }},
    {"ShapeAlpha",
     1,
     {1, 0.5f, 0, 0.2f},
     ORANGE,
     [](SceneObject& o) {
         // Only alpha moves, from 0.2 over 0.6 to 1, while the orange of the sphere must stay.
         return ColorField<Sphere>(o, &Sphere::color, {1, 0.5f, 0, 0.2f},
                                   [](Sphere& c) { Shape::TweenAlpha(c, 1); });
     }},
    {"RectangleFillStart", 1, WHITE, CLEAR_BLUE,
     [](SceneObject& o) {
         // The rectangle has a fill colour for either end. This row and the next check that each
         // tween writes the one it is meant for.
         return ColorField<Rectangle>(o, &Rectangle::fillColorStart, WHITE,
                                      [](Rectangle& c) { Shape::TweenFillStart(c, CLEAR_BLUE); });
     }},
    {"RectangleFillEnd", 1, CLEAR_BLUE, ORANGE,
     [](SceneObject& o) {
         return ColorField<Rectangle>(o, &Rectangle::fillColorEnd, CLEAR_BLUE,
                                      [](Rectangle& c) { Shape::TweenFillEnd(c, ORANGE); });
     }},

    // Texts
    {"WorldTextColor", 1, WHITE, CLEAR_BLUE,
     [](SceneObject& o) {
         return ColorField<WorldText>(o, &WorldText::color, WHITE,
                                      [](WorldText& c) { TweenExtText::TweenColor(c, CLEAR_BLUE); });
     }},
    {"WorldTextAlpha",
     1,
     ORANGE,
     {1, 0.5f, 0, 0},
     [](SceneObject& o) {
         return ColorField<WorldText>(o, &WorldText::color, ORANGE,
                                      [](WorldText& c) { TweenExtText::TweenAlpha(c, 0); });
     }},
    {"WorldTextAlphaRange",
     1,
     {1, 0.5f, 0, 0},
     {1, 0.5f, 0, 1},
     [](SceneObject& o) {
         // The 0.6 in the field must not be read: from there alpha would be 0.8 half way, and the
         // range gives 0.5.
         return ColorField<WorldText>(o, &WorldText::color, {1, 0.5f, 0, 0.6f}, [](WorldText& c) {
             TweenExtText::TweenAlpha(c, Vec2{0, 1});
         });
     }},
    {"UITextColor", 1, CLEAR_BLUE, WHITE,
     [](SceneObject& o) {
         return ColorField<UIText>(o, &UIText::color, CLEAR_BLUE,
                                   [](UIText& c) { TweenExtText::TweenColor(c, WHITE); });
     }},
    {"UITextAlpha",
     1,
     {0, 0, 1, 0},
     {0, 0, 1, 0.5f},
     [](SceneObject& o) {
         // Alpha rises from 0 to 0.5, so the text must show its blue at 0.25 half way. A starting
         // alpha of 0 does not lose the colour.
         return ColorField<UIText>(o, &UIText::color, CLEAR_BLUE,
                                   [](UIText& c) { TweenExtText::TweenAlpha(c, 0.5f); });
     }},
    {"UITextAlphaRange",
     1,
     {0, 0, 1, 1},
     {0, 0, 1, 0},
     [](SceneObject& o) {
         // Goes from 1 to 0 although the text holds 0.3; a start from there would give 0.15 half
         // way in place of 0.5.
         return ColorField<UIText>(o, &UIText::color, {0, 0, 1, 0.3f}, [](UIText& c) {
             TweenExtText::TweenAlpha(c, Vec2{1, 0});
         });
     }},

    // User-interface image
    {"ImageColor", 1, WHITE, ORANGE,
     [](SceneObject& o) {
         return ColorField<UIImage>(o, &UIImage::color, WHITE,
                                    [](UIImage& c) { TweenExtUI::TweenColor(c, ORANGE); });
     }},
    {"ImageAlpha",
     1,
     ORANGE,
     {1, 0.5f, 0, 0},
     [](SceneObject& o) {
         return ColorField<UIImage>(o, &UIImage::color, ORANGE,
                                    [](UIImage& c) { TweenExtUI::TweenAlpha(c, 0); });
     }},
    {"ImageAlphaRange",
     1,
     {0, 0, 0, 0},
     {0, 0, 0, 1},
     [](SceneObject& o) {
         // From the 0.7 in the field, alpha would be 0.85 half way and not 0.5. The black must
         // stay black while the alpha changes.
         return ColorField<UIImage>(o, &UIImage::color, {0, 0, 0, 0.7f}, [](UIImage& c) {
             TweenExtUI::TweenAlpha(c, Vec2{0, 1});
         });
     }},

    // Shape image
    {"ProceduralColor", 1, WHITE, CLEAR_BLUE,
     [](SceneObject& o) {
         return ColorField<Procedural>(o, &Procedural::color, WHITE,
                                       [](Procedural& c) { Image::TweenColor(c, CLEAR_BLUE); });
     }},
    {"ProceduralColorFromTo", 1, CLEAR_BLUE, ORANGE,
     [](SceneObject& o) {
         return ColorField<Procedural>(o, &Procedural::color, UNRELATED_COLOR,
                                       [](Procedural& c) { Image::TweenColor(c, CLEAR_BLUE, ORANGE); });
     }},
    {"ProceduralAlpha",
     1,
     ORANGE,
     {1, 0.5f, 0, 0.5f},
     [](SceneObject& o) {
         return ColorField<Procedural>(o, &Procedural::color, ORANGE,
                                       [](Procedural& c) { Image::TweenAlpha(c, 0.5f); });
     }},
    {"ProceduralAlphaRange",
     1,
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0},
     [](SceneObject& o) {
         // The range starts at 0.5, so alpha is 0.25 half way; the 0.9 in the field would make it
         // 0.45.
         return ColorField<Procedural>(o, &Procedural::color, {1, 1, 1, 0.9f}, [](Procedural& c) {
             Image::TweenAlpha(c, Vec2{0.5f, 0});
         });
     }},
    {"ProceduralGradient", 1, WHITE, ORANGE,
     [](SceneObject& o) {
         // Written to gradientColor, a field separate from the main colour that the rows above
         // check.
         return ColorField<Procedural>(o, &Procedural::gradientColor, WHITE,
                                       [](Procedural& c) { Image::TweenGradient(c, ORANGE); });
     }},
};

// Blends each channel on its own, alpha included and not multiplied into the others. From WHITE to
// ORANGE at 0.5 this gives (1, 0.75, 0.5, 1).
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Returns an AssertionResult rather than a bool, so that a failed EXPECT_TRUE prints both colours.
// A channel that is exactly the tolerance away still counts as near.
testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
    const bool near =
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") is not within " << tolerance << " of (" << expected.r << ", " << expected.g << ", "
           << expected.b << ", " << expected.a << ")";
}

// gtest finds this overload through the namespace of its argument, so it has to stay in the same
// namespace as ColorMember.
void PrintTo(const ColorMember& m, std::ostream* os) {
    *os << m.name;
}

// A separate fixture from FloatMembers, because a parameterised fixture is tied to one row type.
class ColorMembers : public TweenLayerTest, public ::testing::WithParamInterface<ColorMember> {};

TEST_P(ColorMembers, WriteHalfWayAtHalfTimeAndTheTargetAtTheEnd) {
    const ColorMember& m = GetParam();
    const std::function<Color()> read = m.start(owner.GetSceneObject());
    Step(Frames(m.duration / 2));
    // The expected colour is worked out from the row and not from the component, so a wrong start
    // shows here even when the end is right.
    EXPECT_TRUE(ColorNear(read(), Lerp(m.from, m.to, 0.5f), 1e-3f)) << "half way";
    Step(Frames(m.duration / 2));
    // Tighter than the half-way check, because a finished tween should rest on its target and not
    // merely close to it.
    EXPECT_TRUE(ColorNear(read(), m.to, 1e-5f)) << "at the end";
}

// May share the prefix Collections with the float rows, since the fixture's name is part of the
// full test name too.
INSTANTIATE_TEST_SUITE_P(Collections, ColorMembers, ::testing::ValuesIn(COLOR_MEMBERS),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sw::tween::test
