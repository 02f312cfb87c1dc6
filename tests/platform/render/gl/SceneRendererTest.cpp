// The renderer end to end, offscreen: scenes loaded from JSON, drawn, read back and checked
// loosely (regions and colour dominance, never exact bytes).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Image.h"
#include "tests/platform/render/gl/GlTestSupport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::gl::Image;
using platform::gl::Rgba;

// The bounds are loose so that cube faces shaded differently by the light still pass: (150, 40,
// 40) counts, while a grey of (150, 150, 150) fails on green and blue.
bool Reddish(const Rgba& p) {
    return p.r > 120 && p.g < 80 && p.b < 80;
}
// All three channels must be under 8, so a dark side of the red cube with a red of 40 is not taken
// for black. The tests that expect no black pixel at all rely on this.
bool Black(const Rgba& p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

// A camera at the origin looking along +Z (a screen of the renderer's size, so the world's
// layout and the picture agree), then `objects`.
std::string Scene(const std::string& objects, int width = 160, int height = 200) {
    // `objects` is a comma-separated list of JSON objects without a leading comma. The joining
    // comma is left out for an empty list, because a trailing comma would make the JSON invalid.
    // The camera has no transform of its own, so the positions in the tests can be read as
    // distances in front of it.
    return R"({"objects": [
      {"name": "Screen", "components": []},
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]})" +
           std::string(objects.empty() ? "" : ",") + objects + "]}" +
           std::string(width < 0 || height < 0 ? "" : "");
}

// Call it after LoadScene and before Render. The size is set before the step so that the step
// already runs with it; the other way round, the first picture would follow a layout made for
// another size.
void Prepare(TestWorld& t, int width, int height) {
    t.input.SetScreenSize(width, height);
    t.Step();
}

// With a field of view of 60 degrees, the view is 2 * 4 * tan(30) = 4.62 units high at 4 units. In
// a picture 200 pixels high, one unit is then about 43 pixels, so the 20-pixel block checked in
// the middle stays well inside the cube despite its rotation.
const std::string RED_CUBE =
    R"({"name": "Cube", "transform": {"position": [0, 0, 4], "rotation": [20, 30, 0]},
    "components": [{"type": "MeshRenderer", "mesh": "Cube",
                    "material": {"colors": {"_BaseColor": [1, 0, 0, 1]}}}]})";

TEST(SceneRenderer, ARedCubeInFrontOfTheCameraCoversTheCentre) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(RED_CUBE)).Ok());
    Prepare(t, 160, 200);
    renderer->Render(t.world);
    const Image image = renderer->ReadPixels();
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 200);
    // The middle is red; the corners show the background.
    EXPECT_EQ(CountPixels(image, 70, 90, 90, 110, Reddish), 400);
    // The probes lie two pixels in from each edge: 157 is 160 - 3 and 197 is 200 - 3, mirroring
    // index 2 on the far sides.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{157, 2}, std::pair{2, 197}, std::pair{157, 197}})
        EXPECT_FALSE(Reddish(image.At(x, y))) << x << "," << y;
    EXPECT_GT(renderer->LastFrame().drawCalls, 0);
    EXPECT_EQ(renderer->LastFrame().glErrors, 0);
}

TEST(SceneRenderer, ACubeBehindTheCameraOrOnAnInactiveObjectIsNotDrawn) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    // The two objects fail for different reasons: one is active but at z = -4, the other stands
    // where the red cube is visible in the test above but is inactive. Since both are red, a
    // single red pixel anywhere shows that one of them was drawn.
    const std::string behind = R"({"name": "Behind", "transform": {"position": [0, 0, -4]},
        "components": [{"type": "MeshRenderer", "material": {"colors": {"_BaseColor": [1, 0, 0, 1]}}}]},
      {"name": "Off", "active": false, "transform": {"position": [0, 0, 4]},
        "components": [{"type": "MeshRenderer", "material": {"colors": {"_BaseColor": [1, 0, 0, 1]}}}]})";
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(behind)).Ok());
    Prepare(t, 160, 200);
    renderer->Render(t.world);
    EXPECT_EQ(CountPixels(renderer->ReadPixels(), 0, 0, 160, 200, Reddish), 0);
}

TEST(SceneRenderer, AFullScreenImageHidesTheSceneAtAlphaOneAndShowsItAtAlphaZero) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    // `alpha` is the image's own and `groupAlpha` that of the UIGroup above it; `black` tells
    // whether the cover should hide everything.
    struct Case {
        float alpha;
        float groupAlpha;
        bool black;
    };
    // The last two cases set one of the alphas to 0 and leave the other at 1, so each has to be
    // able to hide the cover alone. The black case runs first on the shared renderer: a picture
    // left over from it would break the later count of 0.
    for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        // Anchors from 0 to 1 with a sizeDelta of 0 stretch the cover over the whole screen, which
        // is why the opaque case expects all 160 * 200 = 32000 pixels to be black.
        const std::string cover = R"({"name": "Canvas", "components": [{"type": "UIGroup", "alpha": )" +
                                  std::to_string(c.groupAlpha) + R"(}], "children": [
            {"name": "Cover", "components": [
              {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "UIImage", "color": [0, 0, 0, )" +
                                  std::to_string(c.alpha) + "]}]}]}";
        TestWorld t;
        ASSERT_TRUE(t.LoadScene(Scene(RED_CUBE + "," + cover)).Ok());
        Prepare(t, 160, 200);
        renderer->Render(t.world);
        const Image image = renderer->ReadPixels();
        const int black = CountPixels(image, 0, 0, 160, 200, Black);
        if (c.black) {
            EXPECT_EQ(black, 160 * 200) << c.alpha << " " << c.groupAlpha;
        } else {
            EXPECT_EQ(black, 0) << c.alpha << " " << c.groupAlpha;
            // 400 is every pixel of a block of 20 by 20, as the upper bounds are exclusive. The
            // cube must show through untouched, not merely tinted by the cover.
            EXPECT_EQ(CountPixels(image, 70, 90, 90, 110, Reddish), 400);
        }
    }
}

TEST(SceneRenderer, AGlobalVolumeDarkensTheEdgesByItsWeight) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    // Each call loads a fresh world but draws with the same renderer, so the pictures differ only
    // by the volume. `volume` is appended right after the cube and therefore has to bring its own
    // leading comma. Loading is checked with EXPECT because ASSERT returns without a value, which
    // a lambda returning a pair cannot do.
    auto cornerAndCentre = [&](const std::string& volume) {
        TestWorld t;
        EXPECT_TRUE(t.LoadScene(Scene(RED_CUBE + volume)).Ok());
        Prepare(t, 160, 200);
        renderer->Render(t.world);
        const Image image = renderer->ReadPixels();
        return std::pair{image.At(1, 1), image.At(80, 100)};
    };
    const auto [plainCorner, plainCentre] = cornerAndCentre("");
    // Neither volume may have an effect: the first is global but has weight 0, the second has full
    // weight but is not global.
    const auto [offCorner, offCentre] = cornerAndCentre(
        R"(, {"name": "Off", "components": [{"type": "PostProcessVolume", "weight": 0}]},
             {"name": "Local", "components": [{"type": "PostProcessVolume", "weight": 1, "isGlobal": false}]})");
    const auto [onCorner, onCentre] =
        cornerAndCentre(R"(, {"name": "On", "components": [{"type": "PostProcessVolume", "weight": 1}]})");
    EXPECT_EQ(offCorner, plainCorner);
    // Blue is compared because the background fills the corner. The drop has to exceed 60 of 255
    // levels, so the plain corner needs a blue of at least 61 for this to hold at all.
    EXPECT_LT(onCorner.b, plainCorner.b - 60);
    // Even at full weight the middle keeps its exact colour, so the effect is confined to the
    // edges. Exact comparison works here because both pixels come from the same renderer and the
    // same scene.
    EXPECT_EQ(onCentre, plainCentre);
    EXPECT_EQ(offCentre, plainCentre);
}

TEST(SceneRenderer, AHalfFilledBarCoversHalfItsRectangle) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    for (const char* fill : {"Horizontal", "Vertical", "Radial"}) {
        const std::string bar = std::string(R"({"name": "Bar", "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIImage", "color": [0, 0, 0, 1], "fill": ")") +
                                fill + R"(", "fillAmount": 0.5}]})";
        TestWorld t;
        ASSERT_TRUE(t.LoadScene(Scene(bar)).Ok());
        Prepare(t, 160, 200);
        renderer->Render(t.world);
        const Image image = renderer->ReadPixels();
        const int black = CountPixels(image, 0, 0, 160, 200, Black);
        // Half of 32000 pixels is 16000. The tolerance of 400 allows two columns of 200 pixels, or
        // two and a half rows of 160, for the edge of the fill.
        EXPECT_NEAR(black, 160 * 100, 400) << fill;
        // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
        const std::string which = fill;
        // The count alone cannot tell which half is filled: horizontal covers the left half and
        // radial the right, both with the same area. Rows count from the top, so y = 180 is near
        // the bottom, where a vertical fill begins.
        const Rgba probe = which == "Horizontal" ? image.At(20, 100)
                           : which == "Vertical" ? image.At(80, 180)
                                                 : image.At(120, 100);
        EXPECT_TRUE(Black(probe)) << fill;
    }
}

TEST(SceneRenderer, ABubblesTextIsDrawnFacingTheCamera) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    ASSERT_NE(renderer->Glyphs(), nullptr) << "the font is missing (fonts-dejavu-core)";
    // The bubble is turned away from the camera: its text still faces it.
    const std::string bubble =
        R"({"name": "Bubble", "transform": {"position": [0, 0, 5], "rotation": [0, 80, 0]},
        "children": [
          {"name": "Main", "components": [{"type": "WorldText", "text": "12 <sprite=coin>", "fontSize": 0.8,
                                           "color": [0, 0, 0, 1]}]}]})";
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(bubble)).Ok());
    Prepare(t, 160, 200);
    renderer->Render(t.world);
    const Image image = renderer->ReadPixels();
    // The line is about 0.8 units high at 5 units: about 40 pixels of a 200-pixel view 5.77 units high.
    const int dark =
        CountPixels(image, 30, 75, 130, 125, [](const Rgba& p) { return p.r < 60 && p.g < 60 && p.b < 60; });
    // Gold pixels come from the coin icon and dark ones from the digits. One test needs red above
    // 200 and the other below 60, so no pixel counts for both, and losing either the icon or the
    // text fails its own check.
    const int gold = CountPixels(image, 30, 75, 130, 125,
                                 [](const Rgba& p) { return p.r > 200 && p.g > 170 && p.b < 150; });
    EXPECT_GT(dark, 80);
    EXPECT_GT(gold, 80);
    // Nothing is drawn far from the text.
    EXPECT_EQ(CountPixels(image, 0, 0, 160, 50, [](const Rgba& p) { return p.r < 60; }), 0);
}

// An assets folder of its own holding only an icons.json, removed afterwards.
class IconsFolder {
  public:
    // The process id keeps test processes running side by side out of each other's folders, and
    // `name` separates the folders made within one process.
    IconsFolder(const std::string& name, const std::string& icons)
        : root_(std::filesystem::temp_directory_path() /
                ("sw-icons-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what an earlier run with the same process id may have left, so that icons.json is
        // the only file.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // file is complete before a world or the renderer opens it.
        std::ofstream(root_ / "icons.json") << icons;
    }
    ~IconsFolder() { std::filesystem::remove_all(root_); }
    // The reference is valid only as long as this object lives.
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

TEST(SceneRenderer, AnInlineIconIsDrawnFromTheAssetsIconsAndATokenWhenTheyAreBroken) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    ASSERT_NE(renderer->Glyphs(), nullptr) << "the font is missing (fonts-dejavu-core)";
    const std::string mark = R"({"name": "Mark", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "WorldText", "text": "<sprite=mark>", "fontSize": 2}]})";
    const auto blue = [](const Rgba& p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    {
        // The square is 0.8 of a line wide and the text size is 2, hence 1.6 units. About 55
        // pixels a side gives some 3000 blue pixels, so the limit of 2000 leaves room for soft
        // edges.
        const IconsFolder folder("sound", R"({"icons": {"mark": [{"shape": "Rectangle", "size": [0.8, 0.8],
                                                         "color": "#0000ff"}]}})");
        // Declared after the folder, so the world is destroyed first, while its assets still exist
        // on disk.
        TestWorld t(folder.Root());
        ASSERT_TRUE(t.LoadScene(Scene(mark)).Ok());
        Prepare(t, 160, 200);
        renderer->Render(t.world);
        // A square 1.6 units wide at 5 units: about 55 pixels a side.
        EXPECT_GT(CountPixels(renderer->ReadPixels(), 0, 0, 160, 200, blue), 2000);
    }
    {
        // Another folder: the renderer reads a folder's icons once.
        const IconsFolder folder("broken", R"({"icons": {"mark": [{"shape": "Square"}]}})");
        TestWorld t(folder.Root());
        ASSERT_TRUE(t.LoadScene(Scene(mark)).Ok());
        Prepare(t, 160, 200);
        // The capture starts after loading and stepping, so the one error counted below is logged
        // while Render runs.
        const platform::LogCapture log;
        renderer->Render(t.world);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "the broken file is named once";
        const Image image = renderer->ReadPixels();
        EXPECT_EQ(CountPixels(image, 0, 0, 160, 200, blue), 0);
        // The token stands in its place: the middle is not the background.
        const Rgba ground = image.At(2, 2);
        // Sums the differences of the three channels from a background pixel. A pixel off by 20 in
        // each channel gives 60 and still counts as background; 61 does not. The token's own
        // colour therefore need not be known here.
        const auto other = [&](const Rgba& p) {
            return std::abs(int(p.r) - int(ground.r)) + std::abs(int(p.g) - int(ground.g)) +
                       std::abs(int(p.b) - int(ground.b)) >
                   60;
        };
        // No pixel of the top 30 rows differs from the background, so the hits in the middle
        // belong to the token and not to a change across the background. The middle block has 1600
        // pixels, of which more than a quarter must differ.
        EXPECT_EQ(CountPixels(image, 0, 0, 160, 30, other), 0);
        EXPECT_GT(CountPixels(image, 60, 80, 100, 120, other), 400);
    }
}

TEST(SceneRenderer, TheWrittenPngHasTheFramesSizeAndDecodes) {
    SW_REQUIRE_RENDERER(renderer, 120, 90);
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(RED_CUBE)).Ok());
    Prepare(t, 120, 90);
    renderer->Render(t.world);
    // The test does not create the "shots" folder itself, so WritePng has to cope with a parent
    // folder that is not there yet.
    const std::filesystem::path file = t.saveFile.parent_path() / "shots" / "frame.png";
    ASSERT_TRUE(renderer->WritePng(file).Ok());
    const auto decoded = platform::gl::ReadPng(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    EXPECT_EQ(decoded.Value().width, 120);
    EXPECT_EQ(decoded.Value().height, 90);
    // PNG is lossless, so exact equality is fair here; swapped channels or flipped rows would
    // fail. ReadPixels is called after the write, which must leave the frame readable.
    EXPECT_EQ(decoded.Value().pixels, renderer->ReadPixels().pixels);
}

TEST(SceneRenderer, AScreenshotHasTheWorldsScreenSize) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(RED_CUBE)).Ok());
    // Deliberately not the 160 by 200 of the renderer above. WriteScreenshot is given only the
    // world and a path, so 90 by 160 can come only from the world's screen.
    Prepare(t, 90, 160);
    const std::filesystem::path file = t.saveFile.parent_path() / "screenshot.png";
    ASSERT_TRUE(platform::gl::WriteScreenshot(t.world, file).Ok());
    const auto decoded = platform::gl::ReadPng(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    EXPECT_EQ(decoded.Value().width, 90);
    EXPECT_EQ(decoded.Value().height, 160);
    EXPECT_TRUE(Reddish(decoded.Value().At(45, 80)));
    // A path that cannot be written is an error naming it.
    std::filesystem::create_directories(t.saveFile.parent_path() / "taken.png");
    // A folder already has this name, so no file can be written there, whatever the user's
    // permissions.
    const auto blocked = platform::gl::WriteScreenshot(t.world, t.saveFile.parent_path() / "taken.png");
    ASSERT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.ErrorMessage().find("taken.png"), std::string::npos);
}

TEST(SceneRenderer, ACameraSnapshotHasTheAskedSizeAndTheCamerasView) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(RED_CUBE)).Ok());
    Prepare(t, 160, 200);
    const platform::Camera* camera = t.world.FindObjectOfType<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    // The size is independent of the screen's 160 by 200, and the square shape changes the aspect
    // too. The cube is straight ahead, so it stays at the centre, (32, 32).
    const auto snapshot = renderer->Snapshot(t.world, *camera, 64, 64);
    ASSERT_TRUE(snapshot.Ok()) << snapshot.ErrorMessage();
    EXPECT_EQ(snapshot.Value().width, 64);
    EXPECT_EQ(snapshot.Value().height, 64);
    EXPECT_TRUE(Reddish(snapshot.Value().At(32, 32)));
    // A width of 0 must come back as an error, not as an empty image.
    EXPECT_FALSE(renderer->Snapshot(t.world, *camera, 0, 64).Ok());
}

TEST(SceneRenderer, ManyItemsOfOneKindAreOneDrawCall) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    std::string items;
    // A grid of 50 columns by 40 rows: i = 0 gives (-25, -20) and i = 1999 gives (24, 19), or x
    // from -7.5 to 7.2 and y from -6 to 5.7 after scaling. At 20 units the view reaches about 9.2
    // units sideways and 11.5 up and down, so all 2000 items are in sight. They share one material
    // and cast no shadows, which leaves the transforms as the only difference.
    for (int i = 0; i < 2000; ++i) {
        const int x = i % 50 - 25;
        const int y = i / 50 - 20;
        if (!items.empty()) items += ",";
        items += R"({"name": "Item", "transform": {"position": [)" + std::to_string(x * 0.3) + "," +
                 std::to_string(y * 0.3) + R"(, 20], "scale": [0.2, 0.2, 0.2]},
            "components": [{"type": "MeshRenderer", "castShadows": false,
                            "material": {"colors": {"_BaseColor": [1, 0, 0, 1]}}}]})";
    }
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(Scene(items)).Ok());
    Prepare(t, 160, 200);
    renderer->Render(t.world);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrame().instances, 2000);
    EXPECT_EQ(renderer->LastFrame().glErrors, 0);
    EXPECT_GT(CountPixels(renderer->ReadPixels(), 0, 0, 160, 200, Reddish), 160 * 200 / 5);
}

TEST(SceneRenderer, TheSandboxSceneDrawsEveryKindWithoutGlErrorsAndLogsMissingPicturesOnce) {
    SW_REQUIRE_RENDERER(renderer, 270, 480);
    std::ifstream file(FixturesDir() / ".." / ".." / "tools" / "sandbox" / "scenes" / "shapes.json");
    ASSERT_TRUE(file) << "the sandbox's demo scene is missing";
    std::stringstream text;
    text << file.rdbuf();
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(text.str(), "shapes.json").Ok());
    t.input.SetScreenSize(270, 480);
    // Ten steps let the scene settle before the capture starts, so only messages from the frames
    // below are counted.
    t.Step(10);
    platform::LogCapture log;
    // Three frames are drawn to catch repeated logging: two missing pictures reported every frame
    // would give 6 warnings instead of 2.
    for (int frame = 0; frame < 3; ++frame) {
        t.Step();
        renderer->Render(t.world);
        EXPECT_EQ(renderer->LastFrame().glErrors, 0);
    }
    // Two pictures are missing: each is logged once and drawn as a checkerboard.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("missing-crate.png"));
    const Image image = renderer->ReadPixels();
    // The user interface's bar is green, the ground is green; the background shows at the top.
    const int colours =
        CountPixels(image, 0, 0, 270, 480, [](const Rgba& p) { return p.r > 200 && p.g < 100; });
    EXPECT_GT(colours, 100);  // red cube, pink rectangle, red pie
}

}  // namespace
}  // namespace sw::test
