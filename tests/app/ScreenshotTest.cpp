// `run --screenshot`: the last frame of a headless run, drawn offscreen at the screen size asked
// for. Skipped, with the reason, where the machine has no GL at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/Runner.h"
#include "platform/render/gl/Image.h"
#include "platform/render/gl/SceneRenderer.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

// Draws headless runs offscreen and checks the picture they leave, along with the parser of the
// screen size. GlMissing tries a tiny offscreen renderer once and keeps the error text, which is
// empty when GL works; SetUp skips a fixture test on any other answer. The tests start from common
// options, call RunHeadless and read the outcome from the summary or, when the run is refused,
// from its error.
std::string GlMissing() {
    static const std::string reason = [] {
        auto made = platform::gl::SceneRenderer::CreateOffscreen(4, 4);
        return made ? std::string() : made.ErrorMessage();
    }();
    return reason;
}

class Screenshot : public testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("sw-shot-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run. TearDown still does, and
        // remove_all on a folder that was never made is no error.
        if (!GlMissing().empty()) GTEST_SKIP() << "no OpenGL context here: " << GlMissing();
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    [[nodiscard]] RunOptions Options() const {
        RunOptions options;
        options.assets = SW_SOURCE_ASSETS;
        options.saveFile = dir / "save.db";
        options.autopilot = true;
        options.seed = 7;
        options.startTime = 1'700'000'000;
        return options;
    }
};

// A plain TEST and not one of the fixture, so it runs without GL too. The cases pin the limits
// from both sides: a width of 16 passes and 15 does not, a height of 8192 passes and 9000 does
// not. The separator is a small x, with no space or sign allowed.
TEST(ParseScreenSize, WidthByHeightWithinSaneSides) {
    struct Case {
        const char* text;
        int width;  // 0: refused
        int height;
    };
    for (const Case& c : {Case{"800x1000", 800, 1000}, Case{"16x8192", 16, 8192}, Case{"15x100", 0, 0},
                          Case{"100x9000", 0, 0}, Case{"800", 0, 0}, Case{"x100", 0, 0}, Case{"100x", 0, 0},
                          Case{"-800x100", 0, 0}, Case{"80 0x100", 0, 0}, Case{"800X1000", 0, 0}}) {
        const std::optional<ScreenSize> size = ParseScreenSize(c.text);
        EXPECT_EQ(size.has_value(), c.width != 0) << c.text;
        if (size && c.width) {
            EXPECT_EQ(size->width, c.width) << c.text;
            EXPECT_EQ(size->height, c.height) << c.text;
        }
    }
}

TEST_F(Screenshot, LevelOneAfterTenSecondsIsAPictureOfTheSizeAskedFor) {
    RunOptions options = Options();
    options.seconds = 10;
    options.screenSize = ScreenSize{240, 300};
    // The run refuses a folder that does not exist, so it has to be made first.
    fs::create_directories(dir / "shots");
    options.screenshot = dir / "shots" / "level1.png";

    platform::Result<nlohmann::json> run = RunHeadless(options);
    ASSERT_TRUE(run) << run.ErrorMessage();
    EXPECT_EQ(run.Value()["levelIndex"], 0);
    const nlohmann::json& shot = run.Value()["screenshot"];
    // The fallback is false, so a summary without this field fails the check.
    EXPECT_TRUE(shot.value("written", false)) << shot.dump();
    EXPECT_EQ(ScreenshotFailed(run.Value()), std::nullopt);

    platform::Result<platform::gl::Image> read = platform::gl::ReadPng(*options.screenshot);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value().width, 240);
    EXPECT_EQ(read.Value().height, 300);
    // A level, not a cleared frame: ground, buildings, the character and the interface.
    std::set<std::uint32_t> colours;
    // Packs the three channels into one number to count distinct colours: 255, 128, 0 becomes
    // 0xFF8000. Alpha stays out, so it cannot add to the count.
    for (const platform::gl::Rgba& p : read.Value().pixels)
        colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(Screenshot, AFileThatCannotBeWrittenFailsTheRun) {
    RunOptions options = Options();
    options.frames = 2;
    options.screenSize = ScreenSize{64, 64};
    // A folder stands where the picture should go.
    const fs::path blocker = dir / "a-folder";
    fs::create_directories(blocker);
    options.screenshot = blocker;

    platform::Result<nlohmann::json> run = RunHeadless(options);
    // The run itself still succeeds; the unwritten picture shows only in the summary, from which
    // ScreenshotFailed makes the message.
    ASSERT_TRUE(run) << run.ErrorMessage();
    // Here the fallback is true, so a missing field cannot pass for a failed write.
    EXPECT_FALSE(run.Value()["screenshot"].value("written", true));
    const std::optional<std::string> failed = ScreenshotFailed(run.Value());
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find("a-folder"), std::string::npos) << *failed;
}

// A folder that is not there is a typing mistake more often than a wish: it is not made, and the
// run does not start (rather than find out at its end).
TEST_F(Screenshot, IntoAMissingFolderTheRunFailsBeforeItStarts) {
    RunOptions options = Options();
    options.frames = 2;
    const fs::path plainFile = dir / "plain-file";
    { std::ofstream(plainFile) << "x"; }
    // Two ways to have no folder: a path with nothing there, and a plain file standing where the
    // folder should be. The error has to name the folder in both.
    for (const fs::path& folder : {dir / "no" / "such", plainFile}) {
        options.screenshot = folder / "shot.png";
        platform::Result<nlohmann::json> run = RunHeadless(options);
        ASSERT_FALSE(run) << folder;
        EXPECT_NE(run.ErrorMessage().find(folder.string()), std::string::npos) << run.ErrorMessage();
    }
    EXPECT_FALSE(fs::exists(dir / "no")) << "no folder was made";
    EXPECT_FALSE(fs::exists(options.saveFile)) << "nothing ran";
}

}  // namespace
}  // namespace sw::app
