// World labels as the frame builder draws them: inline icons made of their parts (or a token for
// an icon the set lacks), ground texts lying flat, plates behind texts, labels over the world.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/IconSet.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/View.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;
using platform::gl::DrawList;
using platform::gl::QuadKind;

// Looks north and down, as the game's camera does.
constexpr const char* CAMERA =
    R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 20, -14],
    "rotation": [55, 0, 0]}, "components": [{"type": "Camera"}]})";

IconSet TwoPartCoin() {
    auto set = IconSet::Parse(Json::parse(R"({"icons": {"coin": [
        {"shape": "Circle", "size": [0.9, 0.9], "color": "#ffd23f", "outlineWidth": 0.05},
        {"shape": "Rectangle", "at": [0.1, 0], "size": [0.2, 0.4], "color": "#000000", "cornerRadius": 0.05}]}})"));
    EXPECT_TRUE(set.Ok()) << set.ErrorMessage();
    return set.Ok() ? std::move(set.Value()) : IconSet{};
}

struct Drawn {
    TestWorld t;
    DrawList list;
    std::unique_ptr<gl::GlyphAtlas> atlas;
    IconSet icons = TwoPartCoin();

    explicit Drawn(const std::string& objects) {
        EXPECT_TRUE(t.LoadScene(std::string(R"({"objects": [)") + CAMERA + "," + objects + "]}").Ok());
        t.Step();
        auto opened = gl::GlyphAtlas::Open(gl::GlyphAtlas::DefaultFontPath());
        if (opened) atlas = std::move(opened.Value());
        const gl::View view = gl::MakeView(*gl::FindMainCamera(t.world), 1080.0f / 1920);
        gl::FrameBuilder builder(atlas.get());
        builder.SetIcons(&icons);
        builder.Build(t.world, &view, {1080, 1920}, list);
    }
};

int Kind(const gl::QuadDraw& draw) {
    return static_cast<int>(draw.instance.shape.x);
}

TEST(WorldLabelDraw, AnInlineIconIsDrawnAsItsPartsAndAnUnknownOneAsAToken) {
    Drawn d(
        R"({"name": "Price", "components": [{"type": "WorldText", "text": "5<sprite=coin>", "fontSize": 2}]},
      {"name": "Odd", "transform": {"position": [0, 0, 20]},
       "components": [{"type": "WorldText", "text": "<sprite=\"mystery\">", "fontSize": 2}]})");
    ASSERT_TRUE(d.atlas) << "the font is missing";
    // Far first: the unknown icon's token, then the digit and the coin's two parts in order.
    ASSERT_EQ(d.list.world.size(), 4u);
    EXPECT_EQ(Kind(d.list.world[0]), static_cast<int>(QuadKind::Disc));
    EXPECT_EQ(Kind(d.list.world[1]), static_cast<int>(QuadKind::Glyph));
    const gl::QuadInstance& disc = d.list.world[2].instance;
    const gl::QuadInstance& bar = d.list.world[3].instance;
    EXPECT_EQ(static_cast<int>(disc.shape.x), static_cast<int>(QuadKind::Disc));
    EXPECT_EQ(static_cast<int>(bar.shape.x), static_cast<int>(QuadKind::Rectangle));
    // Line heights become world units at the text's size: the disc 0.9 lines across, its outline
    // outside it; the bar's corner radius scaled alike.
    EXPECT_NEAR(disc.p0.x, 0.9f, 1e-4);
    EXPECT_NEAR(disc.p1.y, 0.1f, 1e-4);
    EXPECT_NEAR(disc.shape.y, 1.8f + 0.2f, 1e-4);
    EXPECT_NEAR(bar.p0.z, 0.1f, 1e-4);
    EXPECT_NEAR(disc.c0.x, 1.0f, 1e-3);
    // The icon follows the digit on its line; the bar stands 0.2 units right of the disc's centre.
    const Vec3 digit = Vec3(d.list.world[1].instance.model[3]);
    const Vec3 coin = Vec3(disc.model[3]);
    const Vec3 right = gl::FindMainCamera(d.t.world)->GetTransform().Right();
    EXPECT_GT(glm::dot(coin - digit, right), 0.5f);
    EXPECT_NEAR(glm::dot(Vec3(bar.model[3]) - coin, right), 0.2f, 1e-3);
}

TEST(WorldLabelDraw, AGroundTextLiesFlatAndReadsFromTheCamerasSide) {
    Drawn d(R"({"name": "Word", "transform": {"rotation": [0, 130, 0]},
        "components": [{"type": "WorldText", "text": "FEED", "facing": "Ground"}]})");
    ASSERT_TRUE(d.atlas) << "the font is missing";
    ASSERT_EQ(d.list.world.size(), 4u);
    for (const gl::QuadDraw& glyph : d.list.world) {
        const Vec3 right = glm::normalize(Vec3(glyph.instance.model[0]));
        const Vec3 up = glm::normalize(Vec3(glyph.instance.model[1]));
        // Whatever the object's turn: east to the right, north up, on the ground.
        EXPECT_NEAR(right.x, 1, 1e-4);
        EXPECT_NEAR(up.z, 1, 1e-4);
    }
    // Letters run east.
    EXPECT_LT(d.list.world[0].instance.model[3].x, d.list.world[3].instance.model[3].x);
}

TEST(WorldLabelDraw, APlateGoesBehindItsTextAndOnTopTextsSkipTheDepthTest) {
    Drawn d(R"({"name": "Max", "components": [{"type": "WorldText", "text": "MAX", "drawOnTop": true,
        "plateColor": "#e03030", "platePadding": 0.25, "alignment": "Left"}]},
      {"name": "Plain", "components": [{"type": "WorldText", "text": "A", "plateColor": "#00000000"}]})");
    ASSERT_TRUE(d.atlas) << "the font is missing";
    ASSERT_EQ(d.list.world.size(), 1u) << "an invisible plate is not drawn";
    ASSERT_EQ(d.list.worldOnTop.size(), 4u);
    const gl::QuadInstance& plate = d.list.worldOnTop[0].instance;
    ASSERT_EQ(static_cast<int>(plate.shape.x), static_cast<int>(QuadKind::Rectangle));
    EXPECT_NEAR(plate.c0.x, 0xe0 / 255.0f, 1e-3);
    // A line high plus the padding above and below; wider than the word, which starts at the
    // anchor, so the plate's centre lies right of it.
    EXPECT_NEAR(plate.shape.z, 1.5f, 1e-3);
    EXPECT_GT(plate.shape.y, 1.5f);
    const Vec3 right = gl::FindMainCamera(d.t.world)->GetTransform().Right();
    EXPECT_GT(glm::dot(Vec3(plate.model[3]), right), 0.5f);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(Kind(d.list.worldOnTop[i]), static_cast<int>(QuadKind::Glyph));
}

TEST(IconSet, ReadsPartsAndNamesTheFaultyOne) {
    const IconSet set = TwoPartCoin();
    ASSERT_NE(set.Find("coin"), nullptr);
    EXPECT_EQ(set.Find("coin")->size(), 2u);
    EXPECT_EQ(set.Find("cane"), nullptr);
    EXPECT_EQ((*set.Find("coin"))[1].look.shape, ImageShape::Rectangle);

    struct Case {
        const char* document;
        const char* error;
    };
    const Case cases[] = {
        {R"([])", "expected an object with an \"icons\" object"},
        {R"({"icons": {"coin": {}}})", "icon 'coin': expected an array of parts"},
        {R"({"icons": {"coin": [{"shape": "Circle"}, {"shape": "Blob"}]}})", "icon 'coin', part 1: shape:"},
        {R"({"icons": {"coin": [{"colour": "#ffffff"}]}})", "icon 'coin', part 0: unknown member 'colour'"},
        {R"({"icons": {"coin": [{"color": "gold"}]}})", "icon 'coin', part 0: color:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const Result<IconSet> parsed = IconSet::Parse(Json::parse(c.document));
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.ErrorMessage().find(c.error), std::string::npos) << parsed.ErrorMessage();
    }
}

TEST(IconSet, InlineIconNamesAreReadFromMarkup) {
    EXPECT_EQ(InlineIconNames("12 <sprite=coin> and <sprite=\"cane\">"),
              (std::vector<std::string>{"coin", "cane"}));
    EXPECT_TRUE(InlineIconNames("12 coins <sprite=coin").empty());
    EXPECT_TRUE(InlineIconNames("").empty());
}

}  // namespace
}  // namespace sw::test
