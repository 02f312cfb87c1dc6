/*
 * Runs the program's command line inside the test process: a helper turns a list of words into an
 * argument vector, calls Main and returns the exit status. The tests then judge a run by that
 * status, by captured standard output and error, by the summary JSON it wrote, and by what the
 * save file holds afterwards. The fixture gives each test its own temporary folder, so saves and
 * summaries are shared between commands of one test but not between tests. Where a test needs a
 * signal or another user's rights, it forks and runs the command line in the child, which leaves
 * through _exit.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/Runner.h"
#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

// Takes the words by value because it changes them: the program name goes in front, and Main
// receives writable pointers into these strings.
int RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "sugarworks");
    // The pointers are gathered after the insertion above, which may move the strings. From here
    // on args must not change until Main returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return Main(static_cast<int>(argv.size()), argv.data());
}

class Cli : public testing::Test {
  protected:
    // The process id keeps test processes that run at the same time apart, and the test's name
    // keeps the tests of one process apart.
    fs::path dir =
        fs::temp_directory_path() / ("sw-cli-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        test::RegisterTestTypes();  // the fixture scenes use them
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, so a test that stops early leaves no folder behind.
    void TearDown() override { fs::remove_all(dir); }
    // A missing or malformed file makes parse throw, which fails the test, so callers need no
    // check of their own.
    nlohmann::json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
};

TEST_F(Cli, RunWritesASummaryOfTheFramesRun) {
    const fs::path summary = dir / "summary.json";
    ASSERT_EQ(RunCli({"run", "--frames", "30", "--dt", "0.02", "--summary", summary.string(), "--save",
                      (dir / "s.db").string(), "--assets", test::FixturesDir().string()}),
              0);
    const nlohmann::json s = ReadJson(summary);
    EXPECT_EQ(s["frames"], 30);
    // 30 frames of 0.02 s make 0.6 s. The tolerance is there because 0.02 has no exact binary form
    // and the error adds up over the frames.
    EXPECT_NEAR(s["simSeconds"].get<double>(), 0.6, 1e-5);
    EXPECT_EQ(s["scene"]["name"], "first");
}

TEST_F(Cli, SecondsTurnIntoWholeFrames) {
    const fs::path summary = dir / "summary.json";
    ASSERT_EQ(RunCli({"run", "--seconds", "1", "--dt", "0.3", "--summary", summary.string(), "--save",
                      (dir / "s.db").string(), "--assets", test::FixturesDir().string()}),
              0);
    EXPECT_EQ(ReadJson(summary)["frames"], 4) << "0.9 s is short of 1 s, so a fourth frame runs";
}

// Status 2 means that the arguments were refused, status 1 that they were accepted but the work
// failed.
TEST_F(Cli, BadArgumentsExitTwoAndFailedRunsExitOne) {
    EXPECT_EQ(RunCli({"run", "--frames", "0"}), 2);
    EXPECT_EQ(RunCli({"run", "--dt", "5"}), 2);
    // A length in frames and a length in seconds exclude each other, even though each is valid
    // alone.
    EXPECT_EQ(RunCli({"run", "--frames", "3", "--seconds", "2"}), 2);
    EXPECT_EQ(RunCli({"run", "--bogus"}), 2);
    EXPECT_EQ(RunCli({"fly"}), 2);

    // A scene that does not load fails the run with its reason.
    fs::create_directories(dir / "assets/scenes");
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the run reads it. The same goes for the scene below.
    std::ofstream(dir / "assets/build.json") << R"({"scenes": ["scenes/broken.json"]})";
    std::ofstream(dir / "assets/scenes/broken.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"run", "--frames", "1", "--save", (dir / "s.db").string(), "--assets",
                      (dir / "assets").string()}),
              1);
    const std::string error = testing::internal::GetCapturedStderr();
    // The reason must lead to the spot: the scene's path as the build lists it, then the object's
    // name, then the unknown type.
    EXPECT_NE(error.find("scenes/broken.json: A: unknown component type 'Nope'"), std::string::npos) << error;
}

// Lengths that would run no frame, run for ever or overflow the frame count, a start time that
// would overflow the clock, and an empty save name that would quietly mean the player's own save:
// each is refused before anything runs.
TEST_F(Cli, RunLengthsAndSaveNamesThatMakeNoSenseAreRefused) {
    // The cases that name a save share this path, and none may create it. The check after the loop
    // relies on that.
    const std::string save = (dir / "s.db").string();
    const std::vector<std::vector<std::string>> cases = {
        {"run", "--seconds", "1e20", "--save", save},
        {"run", "--seconds", "inf", "--save", save},
        {"run", "--seconds", "nan", "--save", save},
        {"run", "--seconds", "-5", "--save", save},
        {"run", "--frames", "-1", "--save", save},
        {"run", "--frames", "1", "--save", ""},
        {"save", "list", "--save", ""},
        {"run", "--frames", "1", "--start-time", "99999999999999999", "--save", save},
        {"run", "--frames", "1", "--start-time", "-99999999999999", "--save", save},
    };
    for (const std::vector<std::string>& args : cases) {
        testing::internal::CaptureStderr();
        const int status = RunCli(args);
        const std::string error = testing::internal::GetCapturedStderr();
        std::string line;
        for (const std::string& arg : args)
            line += arg + " ";
        EXPECT_EQ(status, 2) << line;
        // A refusal has to name an option the user can correct, so a bare status 2 is not enough.
        const bool named =
            error.find("--seconds") != std::string::npos || error.find("--frames") != std::string::npos ||
            error.find("--save") != std::string::npos || error.find("--start-time") != std::string::npos;
        EXPECT_TRUE(named) << line << ": " << error.substr(0, 200);
    }
    // Looks at the side effect as well as the status: a run that opened its save before checking
    // its arguments would leave the file here.
    EXPECT_FALSE(fs::exists(save)) << "nothing ran";
}

}  // namespace
}  // namespace sw::app

namespace sw::app {
namespace {

// The commands build on each other through one file, so their order matters: what one sets, the
// next lists, reads or deletes.
TEST_F(Cli, SaveCommandListsGetsSetsAndDeletes) {
    const std::string save = (dir / "s.db").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCli({"save", "set", "GameLauncher/LevelIndex", "2", "--save", save}), 0);
    EXPECT_EQ(RunCli({"save", "set", "Tutorial/x", R"({"a": [1, 2]})", "--save", save}), 0);
    EXPECT_EQ(RunCli({"save", "list", "--save", save}), 0);
    EXPECT_EQ(RunCli({"save", "get", "Tutorial/x", "--save", save}), 0);
    EXPECT_EQ(RunCli({"save", "delete", "Tutorial/x", "--save", save}), 0);
    EXPECT_EQ(RunCli({"save", "list", "--save", save}), 0);
    // Setting and deleting print nothing, so this is the first list (two keys), the value, and the
    // second list (one key). The value was typed with spaces and comes back in compact form.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GameLauncher/LevelIndex\nTutorial/x\n{\"a\":[1,2]}\nGameLauncher/LevelIndex\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"save", "set", "Tutorial/x", "{not json", "--save", save}), 1);
    // The key was deleted above, so status 1 here means that it is still absent. Had the malformed
    // text been stored, the read would find something.
    EXPECT_EQ(RunCli({"save", "get", "Tutorial/x", "--save", save}), 1) << "the bad value was not written";
    // Leaving out the key is a wrong command line and gives 2, unlike a key that is not in the
    // file, which gives 1.
    EXPECT_EQ(RunCli({"save", "get", "--save", save}), 2);
    EXPECT_EQ(RunCli({"save", "list", "--save", (dir / "none.db").string()}), 1);
    // Ends the capture and drops the text. Google Test allows one capture of a stream at a time,
    // so each must be ended before the next begins.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(dir / "none.db")) << "reading a missing file does not create it";
}

// A value is stored as it was typed, arrays too: the command line's parser would take a bracketed
// word apart as a list of its own (and recurse once per bracket on a deep one).
TEST_F(Cli, SaveCommandStoresArraysAsTypedAndRefusesDeepOnes) {
    const std::string save = (dir / "s.db").string();
    // The values are already in compact form, so what is read back can be compared character for
    // character. "-5" could be taken for an option, and the last one is a JSON string that merely
    // looks like an array.
    const std::vector<std::string> values = {"[5]", "[1,2]", "[[7],[]]", "-5", "\"[x]\""};
    for (const std::string& value : values) {
        ASSERT_EQ(RunCli({"save", "set", "Tutorial/x", value, "--save", save}), 0) << value;
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunCli({"save", "get", "Tutorial/x", "--save", save}), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), value + "\n");
    }

    // The brackets balance, so this is valid JSON and its depth of 70,000 is the sole ground for
    // refusing it.
    const std::string deep = std::string(70'000, '[') + std::string(70'000, ']');
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"save", "set", "Tutorial/x", deep, "--save", save}), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    // The failure text is cut to 200 characters in case the error repeats the 140,000 character
    // value.
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error.substr(0, 200);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCli({"save", "get", "Tutorial/x", "--save", save}), 0);
    // The last value of the loop above is still stored, so a refused write leaves the old value in
    // place.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), values.back() + "\n")
        << "the refused value changed nothing";
}

// While a game holds the file, the save command refuses (after a short wait) rather than write a
// value that the game's next save would overwrite.
TEST_F(Cli, SaveCommandRefusesAFileAGameIsPlayingOn) {
    const fs::path save = dir / "s.db";
    // Opened with the options a game uses, and kept open across the command below: this is what
    // makes the file count as in use.
    auto game = platform::SaveStore::Open(save, platform::SaveService::GameOptions());
    ASSERT_TRUE(game->IsOpen());
    ASSERT_TRUE(game->SaveJson("Tutorial/x", 1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"save", "set", "Tutorial/x", "5", "--save", save.string()}), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(save.string() + " is in use by another running game"), std::string::npos) << error;
    EXPECT_EQ(game->LoadInt("Tutorial/x", 0), 1);
    // Destroying the store lets go of the file. The same command then succeeds, which shows that
    // the open game was the reason for the refusal.
    game.reset();
    EXPECT_EQ(RunCli({"save", "set", "Tutorial/x", "5", "--save", save.string()}), 0);
}

// Runs the command line in a child process that cannot write the save (not root, where root
// would write anyway); returns the exit status and what it wrote to stderr.
std::pair<int, std::string> RunCliUnprivileged(std::vector<std::string> args) {
    int err[2];
    if (pipe(err) != 0) return {-1, "no pipe"};
    // Empties the stdio buffers before the fork. Otherwise the child would inherit pending output
    // and could write it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(err[0]);
        // From here on the child's standard error goes into the pipe. Its standard output goes to
        // /dev/null, so a summary written to "-" does not mix with the test's output.
        dup2(err[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // The group is dropped before the user, because without root the process may no longer
        // change its group. Status 77 tells the caller that dropping root failed and that the test
        // should be skipped.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        // _exit ends the child at once. A normal return would carry on with the test in a second
        // process, whose TearDown would delete the folder under the parent.
        _exit(RunCli(std::move(args)));
    }
    // The parent must close its own copy of the write end, or the read loop below would never see
    // the end of the pipe.
    close(err[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a child that filled the
    // pipe would block on writing while the parent blocked on waiting.
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal yields 100 plus the signal's number, so SIGSEGV (11) gives 111
    // and cannot pass for the statuses 0, 1, 2 or 77.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status), text};
}

// A read-only save plays, but nothing of the run is kept: the player hears so at the start, and
// the run's exit status says that its last save failed.
TEST_F(Cli, AReadOnlySaveIsToldAtStartAndTheRunExitsOne) {
    const fs::path save = dir / "s.db";
    { ASSERT_TRUE(platform::SaveStore::Open(save)->SaveJson("GameLauncher/LevelIndex", 0)); }
    // The folder is opened to everyone so that the unprivileged child can reach the save. What
    // stops the write is then the mode of the file itself, set next.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto [status, error] =
        RunCliUnprivileged({"run", "--frames", "20", "--summary", "-", "--save", save.string()});
    if (status == 77) GTEST_SKIP() << "running as root and could not drop to an unprivileged user";
    EXPECT_EQ(status, 1) << error;
    EXPECT_NE(error.find("is read-only: this game's progress will not be kept"), std::string::npos) << error;
    EXPECT_NE(error.find("the last save did not reach the file"), std::string::npos) << error;
    // Compares positions in the text to prove the order. It relies on the two checks above: a
    // missing second message would give npos, the largest value, and pass here.
    EXPECT_LT(error.find("read-only: this game's"), error.find("the last save did not")) << "said at start";
}

TEST_F(Cli, StopSignalEndsTheRunLikeItsLastFrame) {
    const fs::path summary = dir / "summary.json";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run far longer than the test; the signal ends it.
        const int status = RunCli({"run", "--frames", "100000000", "--summary", summary.string(), "--save",
                                   (dir / "s.db").string(), "--assets", test::FixturesDir().string()});
        // Leaves without returning into Google Test, so that the parent alone reports the result
        // and removes the folder.
        _exit(status);
    }
    // Wait until the run is under way (its save file exists), then stop it.
    for (int i = 0; i < 500 && !fs::exists(dir / "s.db"); ++i)
        usleep(10'000);
    // The loop above polls every 10 ms for at most about 5 s. The save appears while the run is
    // still starting, so this pause gives it time to get into its frames before the signal.
    usleep(50'000);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Unhandled, SIGTERM would kill the process and this would be false. A normal exit shows that
    // the run caught the signal and finished by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The summary is written after the loop ends, so its presence shows that the stopped run still
    // went through its ordinary ending.
    const nlohmann::json s = ReadJson(summary);
    EXPECT_TRUE(s["stoppedBySignal"].get<bool>());
    EXPECT_LT(s["frames"].get<long long>(), 100000000);
}

}  // namespace
}  // namespace sw::app

namespace sw::app {
namespace {

// Uses the game's own assets rather than the fixtures, since the test needs a level with a wallet.
TEST_F(Cli, CoinFiveOnTheLevelShowsFiveCoinsInTheSummaryWallet) {
    const fs::path summary = dir / "summary.json";
    ASSERT_EQ(RunCli({"run", "--frames", "30", "--console", "coin 5", "--summary", summary.string(), "--save",
                      (dir / "s.db").string(), "--assets", SW_SOURCE_ASSETS}),
              0);
    const nlohmann::json s = ReadJson(summary);
    EXPECT_EQ(s["scene"]["index"], 1) << "the level ran";
    // Compares the whole object, so the currencies that were not given must be listed as zero and
    // no further one may appear.
    EXPECT_EQ(s["wallet"], (nlohmann::json{{"Coin", 5}, {"RawSugar", 0}, {"Lolipop01", 0}}));
}

TEST_F(Cli, ASceneWithoutAWalletReportsNone) {
    const fs::path summary = dir / "summary.json";
    ASSERT_EQ(RunCli({"run", "--frames", "3", "--summary", summary.string(), "--save",
                      (dir / "s.db").string(), "--assets", test::FixturesDir().string()}),
              0);
    // Null keeps a scene without a wallet apart from one whose wallet is empty, which would list
    // zeros.
    EXPECT_TRUE(ReadJson(summary)["wallet"].is_null());
}

// One row of the switch's truth table: three inputs and the expected answer.
struct ConsoleCase {
    CliCommand command;
    bool dev;
    bool developmentBuild;
    bool on;
};

// The kind of build is passed in as a value, so one test binary can check both development and
// release behaviour.
TEST(ConsoleSwitch, OnInRunAndInDevelopmentBuildsOffInReleasePlayUnlessAskedFor) {
    const ConsoleCase cases[] = {
        {CliCommand::Run, false, false, true}, {CliCommand::Run, false, true, true},
        {CliCommand::Play, false, true, true}, {CliCommand::Play, false, false, false},
        {CliCommand::Play, true, false, true},
    };
    for (const ConsoleCase& c : cases) {
        EXPECT_EQ(ConsoleIsOn(c.command, c.dev, c.developmentBuild), c.on)
            << "play: " << (c.command == CliCommand::Play) << " --dev: " << c.dev
            << " development build: " << c.developmentBuild;
    }
}

TEST_F(Cli, AnOffConsoleRunsNoLines) {
    RunOptions options;
    options.assets = test::FixturesDir();
    options.saveFile = dir / "s.db";
    options.frames = 1;
    options.consoleOn = false;
    // No frame is given for this line. On the command line a frame stands before a colon, as in
    // the "x:coin" refused below.
    options.console.push_back({std::nullopt, "coin 5"});
    // Calls the run directly because the command line cannot produce this state: for the run
    // command the console is on in both kinds of build.
    const platform::Result<nlohmann::json> result = RunHeadless(options);
    // Console lines given to a run whose console is off make it fail with a reason, rather than
    // being dropped silently.
    ASSERT_FALSE(result);
    EXPECT_NE(result.ErrorMessage().find("console is off"), std::string::npos) << result.ErrorMessage();

    EXPECT_EQ(RunCli({"play", "--console", "x:coin"}), 2) << "a frame that is not a number";
}

}  // namespace
}  // namespace sw::app

namespace sw::app {
namespace {

TEST_F(Cli, UntilTakesALevelGoalAndNoFrameCount) {
    // The captures keep the refusals' messages out of the test log. Their text is not checked,
    // just the statuses.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCli({"run", "--until", "levels:zero"}), 2);
    // A goal and a frame count would both decide when the run ends, so giving the two together is
    // refused.
    EXPECT_EQ(RunCli({"run", "--until", "level-complete", "--frames", "5"}), 2);
    EXPECT_EQ(RunCli({"run", "--seed", "-1"}), 2);
    EXPECT_EQ(RunCli({"run", "--start-time", "1700000000", "--clock", "real"}), 2)
        << "the real clock has no start";
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

// Moves on by one character after each hit, so overlapping hits count: "aa" in "aaa" is found at 0
// and at 1, which gives 2.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(Cli, PlayWithoutADisplayLetsTheAutopilotPlayEveryLevel) {
    const fs::path summary = dir / "summary.json";
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = RunCli({"play", "--summary", summary.string(), "--save", (dir / "s.db").string(),
                               "--assets", (test::FixturesDir() / "autopilot").string()});
    // Both captures are ended before the first ASSERT, so a failed run can show its errors and
    // leaves no capture open for the next test.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(Occurrences(err, "no display"), 1u) << err;
    EXPECT_GE(Occurrences(err, "level 1/2"), 1u) << "plain progress lines: standard error is not a terminal here";
    EXPECT_GE(Occurrences(err, "level 2/2"), 1u);
    // A carriage return would mean a progress line redrawn in place, which suits a terminal but
    // garbles a log.
    EXPECT_EQ(err.find('\r'), std::string::npos);
    // A person reads the run on standard output: where it starts and a line per level.
    EXPECT_EQ(out.rfind("the autopilot plays levels 1 to 2\n", 0), 0u) << out;
    // The text stops before the time, which is not fixed here. Exactly one such line per level is
    // expected, while progress lines may repeat.
    EXPECT_EQ(Occurrences(out, "level 1/2 done: door paid after "), 1u) << out;
    EXPECT_EQ(Occurrences(out, "level 2/2 done: door paid after "), 1u) << out;
    EXPECT_EQ(out.find('{'), std::string::npos) << "no JSON without --summary -";
    const nlohmann::json s = ReadJson(summary);
    EXPECT_EQ(s["levelsCompleted"].size(), 2u) << "both levels of the build";
    EXPECT_EQ(s["until"]["reached"], true);
}

// The JSON is written only when asked for; on standard output the person's lines move to
// standard error, so that the JSON can be read as it is.
TEST_F(Cli, PlayWritesTheJsonOnlyWithSummary) {
    // The two runs share this save on purpose: the second one's expectations depend on the first
    // having played through to the last level.
    const std::string save = (dir / "s.db").string();
    const std::string assets = (test::FixturesDir() / "autopilot").string();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunCli({"play", "--save", save, "--assets", assets}), 0);
    const std::string plain = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(nlohmann::json::accept(plain)) << plain;
    // The save is new, so this run starts at the first level and reports both.
    EXPECT_EQ(Occurrences(plain, " done: door paid after "), 2u) << plain;

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunCli({"play", "--summary", "-", "--save", save, "--assets", assets}), 0);
    const std::string json = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The whole of standard output must parse as one JSON value, so a single stray line for the
    // person would fail this.
    ASSERT_TRUE(nlohmann::json::accept(json)) << json;
    // The first run left the save at the last level: this one plays it once, and says so.
    EXPECT_EQ(nlohmann::json::parse(json)["levelsCompleted"].size(), 1u);
    EXPECT_NE(err.find("the save stands at level 2/2, the last: the autopilot plays it"), std::string::npos) << err;
    EXPECT_NE(err.find("level 2/2 done: door paid after "), std::string::npos) << err;
}

}  // namespace
}  // namespace sw::app
