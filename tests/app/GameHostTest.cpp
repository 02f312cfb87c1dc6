// The game host: what its definition asks for is there, what it does not ask for is not, and what
// it installs goes back when it ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "app/GameHost.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveStore.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

// Notes every application pause and resume it is sent.
class PauseProbe : public platform::Behaviour {
  public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

// A fresh temporary folder of the test's own, removed with it.
struct Folder {
    explicit Folder(const char* name)
        : path(fs::temp_directory_path() / ("sw-host-test-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path path;
};

TEST(GameHost, WithoutTheConsoleTheWorldHasNoneAndWithItPauseAndResumeReachTheGame) {
    const Folder folder("console");
    {
        auto quiet = GameHost::Start({.assets = test::FixturesDir(), .saveFile = folder.path / "a.db"});
        ASSERT_TRUE(quiet) << quiet.ErrorMessage();
        EXPECT_EQ(quiet.Value()->Console(), nullptr);
        EXPECT_EQ(quiet.Value()->GetWorld().FindService<platform::DebugConsole>(), nullptr);
    }
    auto started =
        GameHost::Start({.assets = test::FixturesDir(), .saveFile = folder.path / "b.db", .console = true});
    ASSERT_TRUE(started) << started.ErrorMessage();
    GameHost& host = *started.Value();
    ASSERT_NE(host.Console(), nullptr);
    EXPECT_EQ(host.Console(), host.GetWorld().FindService<platform::DebugConsole>());
    auto& probe = host.GetWorld().CreateObject("Probe").AddComponent<PauseProbe>();
    (void)host.Console()->Execute("pause");
    (void)host.Console()->Execute("resume");
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}

TEST(GameHost, ASimulatedClockReadsItsStartPlusTheWorldsTimeAndGoesBackWithTheHost) {
    const Folder folder("clock");
    const platform::Clock* before = &platform::ActiveClock();
    {
        auto started = GameHost::Start({.assets = test::FixturesDir(),
                                        .saveFile = folder.path / "save.db",
                                        .simulatedClockStart = 1'000'000});
        ASSERT_TRUE(started) << started.ErrorMessage();
        GameHost& host = *started.Value();
        EXPECT_EQ(host.ClockStart(), 1'000'000);
        EXPECT_EQ(platform::ActiveClock().NowTicks(), 1'000'000 * platform::TICKS_PER_SECOND);
        for (int i = 0; i < 120; ++i)
            host.GetWorld().Step(1.0f / 60.0f);
        const double seconds = static_cast<double>(platform::ActiveClock().NowTicks()) /
                               static_cast<double>(platform::TICKS_PER_SECOND);
        EXPECT_NEAR(seconds, 1'000'002.0, 0.05);
    }
    EXPECT_EQ(&platform::ActiveClock(), before);
}

TEST(GameHost, ASaveFileThatCannotBeMadeFailsTheStartNamingIt) {
    const Folder folder("unwritable");
    // A plain file where the save's folder should be: nothing can be made under it.
    std::ofstream(folder.path / "not-a-folder") << "x";
    const fs::path file = folder.path / "not-a-folder" / "save.db";
    const platform::LogCapture log;  // the store says why too; the start's error is what counts here
    auto started = GameHost::Start({.assets = test::FixturesDir(), .saveFile = file});
    ASSERT_FALSE(started);
    EXPECT_NE(started.ErrorMessage().find("cannot open the save file " + file.string()), std::string::npos)
        << started.ErrorMessage();
}

// The window and the headless run each used to print the notices themselves; the host does it
// once, for whichever game asks, and keeps them for the window's title and the summary.
TEST(GameHost, TheSavesStartNoticesArePrintedOnceWhenAskedForAndKeptEitherWay) {
    const Folder folder("notices");
    struct Case {
        bool tell;
        std::size_t printed;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        const fs::path file = folder.path / (c.tell ? "told.db" : "quiet.db");
        std::ofstream(file) << "";  // a damaged (empty) file: the game starts over, and says so
        const platform::LogCapture log;
        testing::internal::CaptureStderr();
        std::string printed;
        {
            auto started =
                GameHost::Start({.assets = test::FixturesDir(), .saveFile = file, .tellStartNotices = c.tell});
            printed = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(started) << started.ErrorMessage();
            ASSERT_EQ(started.Value()->StartNotices().size(), 1u);
            const std::string& notice = started.Value()->StartNotices().front();
            EXPECT_NE(notice.find("starts from the beginning"), std::string::npos) << notice;
            std::size_t lines = 0;
            for (std::size_t at = printed.find(notice); at != std::string::npos; at = printed.find(notice, at + 1))
                ++lines;
            EXPECT_EQ(lines, c.printed) << printed;
        }
    }
}

TEST(GameHost, WithoutASaveStoreTheWorldReadsAssetsOnly) {
    auto started = GameHost::Start({.assets = test::FixturesDir(), .saves = false});
    ASSERT_TRUE(started) << started.ErrorMessage();
    EXPECT_FALSE(started.Value()->HasSaves());
    EXPECT_GT(started.Value()->Scenes().SceneCount(), 0);
    EXPECT_NE(started.Value()->ScriptedInput(), nullptr);
}

}  // namespace
}  // namespace sw::app
