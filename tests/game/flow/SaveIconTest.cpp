/*
 * Renders the main camera's view to a PNG through the SaveIcon tool and checks the file, the log
 * and the camera afterwards. The fixture needs an OpenGL context and skips its tests where none
 * can be made. It swaps in a manual clock, because the file is named after the current second and
 * the tests have to know that name. The other tests make the tool fail, through a folder that
 * cannot be created and through sizes that are no picture, and check that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/flow/SaveIcon.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Image.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/save/Clock.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// A camera looking at a red cube on a grey floor, and the tool.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -6], "rotation": [25, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 50}]},
  {"name": "Floor", "transform": {"scale": [10, 1, 10]},
   "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": {"colors": {"_BaseColor": [0.5, 0.5, 0.5, 1]}}}]},
  {"name": "Cube", "transform": {"position": [0, 0.5, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"colors": {"_BaseColor": [0.9, 0.1, 0.1, 1]}}}]},
  {"name": "Tools", "components": [{"type": "SaveIcon", "iconSize": [96, 64]}]}
]})";

// Whether a GL context can be had here, asked once per test binary.
bool GlAvailable(std::string& whyNot) {
    // A static local runs its initialiser once, so a tiny 4 by 4 renderer is tried a single time
    // and later calls reuse the answer. An empty reason means that a context was made.
    static const std::string reason = [] {
        auto made = gl::SceneRenderer::CreateOffscreen(4, 4);
        return made ? std::string() : made.ErrorMessage();
    }();
    whyNot = reason;
    return reason.empty();
}

struct SaveIconWorld : ::testing::Test {
    void SetUp() override {
        std::string whyNot;
        if (!GlAvailable(whyNot)) GTEST_SKIP() << "no OpenGL context here: " << whyNot;
        // The active clock is shared state beyond this fixture, so the old one is kept for
        // TearDown to put back.
        previousClock = SetActiveClock(clock);
        ASSERT_TRUE(t.LoadScene(SCENE).Ok());
        t.Step();
        tool = t.world.FindObjectOfType<SaveIcon>();
        ASSERT_NE(tool, nullptr);
        // The path is only worked out here, not created, since the tests check whether the tool
        // makes the folder.
        folder = fs::path(t.saveFile).parent_path() / "inbox";
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp. No clock was replaced then, and previousClock
        // is still null.
        if (previousClock) SetActiveClock(previousClock);
    }

    // The clock counts ticks, so the seconds are multiplied up; 1,700,000,000 seconds gives the
    // file name 1700000000.png.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1'700'000'000LL * TICKS_PER_SECOND);
    std::shared_ptr<const Clock> previousClock;
    test::TestWorld t;
    SaveIcon* tool = nullptr;
    fs::path folder;
};

TEST_F(SaveIconWorld, WritesThePictureNamedByTheTimestampAndLeavesTheCameraAsItWas) {
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 position = camera->GetTransform().Position();
    const Lens lens = camera->GetLens();
    const LogCapture logs;

    ASSERT_TRUE(tool->SaveInto(folder));  // the folder does not exist yet: it is made

    const fs::path file = folder / "1700000000.png";
    Result<gl::Image> read = gl::ReadPng(file);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value().width, 96);
    EXPECT_EQ(read.Value().height, 64);
    // The cube and the floor are in the picture, not just the background.
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number and ignores alpha, so pixels that differ in
    // transparency alone count as one colour.
    for (const gl::Rgba& p : read.Value().pixels)
        colours.insert(p.r << 16 | p.g << 8 | p.b);
    // One flat colour each for background, floor and cube would make three, so the picture must
    // hold more than that.
    EXPECT_GT(colours.size(), 3u);
    EXPECT_TRUE(logs.Contains("Save!"));

    // Taking the picture must leave the same camera as the main one, with its place, field of view
    // and enabled state unchanged.
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(camera->GetTransform().Position(), position);
    EXPECT_EQ(camera->GetLens().fieldOfView, lens.fieldOfView);
    EXPECT_TRUE(camera->IsEnabled());

    // A second picture a second later is a second file; the first stays.
    clock->AdvanceSeconds(1);
    ASSERT_TRUE(tool->SaveInto(folder));
    EXPECT_TRUE(fs::exists(folder / "1700000001.png"));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(SaveIconWorld, AFolderThatCannotBeWrittenIsLoggedAndChangesNothing) {
    // A folder inside a plain file can never be made, whoever runs the test.
    const fs::path blocker = folder.parent_path() / "not-a-folder";
    // The temporary stream closes at the end of the statement, so the plain file is on disk before
    // the tool tries to make a folder inside it.
    std::ofstream(blocker) << "x";
    Camera* camera = Camera::Main();
    const LogCapture logs;

    EXPECT_FALSE(tool->SaveInto(blocker / "inbox"));

    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains("not-a-folder"));
    EXPECT_FALSE(logs.Contains("Save!"));
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(SaveIconWorld, RefusesASizeThatIsNoPicture) {
    const LogCapture logs;
    // A width of zero, a negative height, and a width too large to accept: each must be refused
    // with one error, which gives the three counted below.
    for (const std::array<std::int32_t, 2> size :
         {std::array{0, 64}, std::array{64, -1}, std::array{100000, 8}}) {
        tool->iconSize = size;
        EXPECT_FALSE(tool->SaveInto(folder)) << size[0] << "x" << size[1];
    }
    EXPECT_EQ(logs.Count(LogLevel::Error), 3);
    // The folder is still absent, so a refused size leaves no trace on disk.
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace sw::game
