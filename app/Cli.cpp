#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/balance/BalanceSweep.h"
#include "app/CheckAssets.h"
#include "app/Runner.h"
#include "app/SaveCommand.h"
#include "app/WindowedPlay.h"
#include "platform/save/SaveStore.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

int WriteSummary(const nlohmann::json& summary, const std::optional<fs::path>& target) {
    if (!target) return 0;
    const std::string text = summary.dump(2) + "\n";
    if (*target == "-") {
        std::cout << text << std::flush;
        return 0;
    }
    std::ofstream out(*target);
    out << text;
    if (!out) {
        std::fprintf(stderr, "sugarworks: cannot write the summary to %s\n", target->c_str());
        return 1;
    }
    return 0;
}

int RunAndReport(const RunOptions& options) {
    platform::Result<nlohmann::json> result = RunHeadless(options);
    if (!result) {
        std::fprintf(stderr, "sugarworks: %s\n", result.ErrorMessage().c_str());
        return 1;
    }
    const int written = WriteSummary(result.Value(), options.summary);
    // A run that stopped short of its goal fails, so that scripts do not take it for a success.
    if (std::optional<std::string> missed = UntilMissed(result.Value())) {
        std::fprintf(stderr, "sugarworks: %s\n", missed->c_str());
        return 1;
    }
    if (std::optional<std::string> failed = ScreenshotFailed(result.Value())) {
        std::fprintf(stderr, "sugarworks: %s\n", failed->c_str());
        return 1;
    }
    if (std::optional<std::string> failed = FinalSaveFailed(result.Value())) {
        std::fprintf(stderr, "sugarworks: %s\n", failed->c_str());
        return 1;
    }
    return written;
}

// Turns the --console texts of `command` into the run's lines; false (with the reason on stderr)
// for a text whose frame part is not a number.
bool AddConsoleLines(const char* command, const std::vector<std::string>& texts, RunOptions& options) {
    for (const std::string& text : texts) {
        std::optional<ConsoleLine> line = ParseConsoleLine(text);
        if (!line) {
            std::fprintf(stderr,
                         "sugarworks %s: --console \"%s\": the part before ':' must be a frame number\n",
                         command, text.c_str());
            return false;
        }
        options.console.push_back(*line);
    }
    return true;
}

const CLI::Validator SIZE_CHECK(
    [](const std::string& text) {
        return ParseScreenSize(text) ? std::string() : "expected WIDTHxHEIGHT, e.g. 800x1000";
    },
    "WxH");

// The longest run the command line takes: thirty days of play. Beyond it a length is a typing
// mistake (1e20), and the frame count it makes would not fit.
constexpr double MAX_RUN_SECONDS = 30.0 * 24 * 3600;
constexpr std::int64_t MAX_RUN_FRAMES = 1'000'000'000;

// What is wrong with the run's length, or empty. --frames is read as a signed number so that -1
// is refused rather than wrapped round into a run that never ends.
std::string RunLengthProblem(const std::optional<std::int64_t>& frames, const std::optional<double>& seconds) {
    if (frames && (*frames < 1 || *frames > MAX_RUN_FRAMES)) {
        return "--frames must be a whole number from 1 to " + std::to_string(MAX_RUN_FRAMES);
    }
    if (seconds && !(std::isfinite(*seconds) && *seconds > 0 && *seconds <= MAX_RUN_SECONDS)) {
        return "--seconds must be a positive number of at most " +
               std::to_string(static_cast<std::int64_t>(MAX_RUN_SECONDS)) + " (thirty days)";
    }
    return {};
}

// The simulated clock counts 100-ns ticks in 64 bits, which ends in the year 31,000 or so; a start
// outside 1970 to 9999 is a typing mistake, and one far enough out would overflow the clock.
constexpr std::int64_t LAST_START_TIME = 253'402'300'799;  // 9999-12-31 23:59:59 UTC

std::string StartTimeProblem(const std::optional<std::int64_t>& startTime) {
    if (startTime && (*startTime < 0 || *startTime > LAST_START_TIME)) {
        return "--start-time must be a Unix time from 0 (1970) to " + std::to_string(LAST_START_TIME) +
               " (the end of 9999)";
    }
    return {};
}

// An assets folder is a folder with the build list in it; a wrong path is named as it was given.
// (Validators without a description of their own: the option's type name says DIR or FILE.)
const CLI::Validator ASSETS_CHECK(
    [](const std::string& text) -> std::string {
        std::error_code ignored;
        if (!fs::is_directory(text, ignored)) return "the folder " + text + " does not exist";
        if (!fs::exists(fs::path(text) / "build.json", ignored))
            return text + " is not an assets folder (it has no build.json)";
        return {};
    },
    "");

// A file to write at the end of a run: its folder must be there now, rather than found missing
// after the run (or made, typing mistakes and all). "-" is standard output.
const CLI::Validator WRITABLE_HERE(
    [](const std::string& text) -> std::string {
        if (text == "-") return {};
        return MissingFolderProblem(text).value_or("");
    },
    "");

// --assets and --save are the whole program's and may stand anywhere on the line: each command
// takes them too, so that its help lists them.
void AddPlaceOptions(CLI::App& app, std::optional<fs::path>& assetsDir, std::optional<fs::path>& saveFile) {
    app.add_option("--assets", assetsDir,
                   "Folder of the game's assets (default: ./assets, else the source tree's)")
        ->check(ASSETS_CHECK)
        ->type_name("DIR");
    app.add_option("--save", saveFile,
                   "The save file (default: " + platform::DefaultSaveFile().string() + ")")
        ->type_name("FILE");
}

constexpr const char* PLAY_KEYS =
    "\nIn the window: drag the mouse (or a finger) for the joystick, or walk with WASD or the arrows;\n"
    "  M        sound on / off\n"
    "  H        haptics on / off\n"
    "  `        (backquote) opens the debug console's line: type a command, Enter runs it\n"
    "  Esc      closes the console; outside it, starts the level again from its save\n"
    "Without a display the autopilot plays every level from where the save stands, headless.\n";

constexpr const char* CONSOLE_HELP =
    "A debug console line, e.g. \"coin 5\" or \"120:pause\" (at frame 120); repeatable. "
    "Without a frame it runs once a level is running";

}  // namespace

int Main(int argc, char** argv) {
    CLI::App cli{"sugarworks: harvest sugar cane, run factories, sell at the market, pay the door."};
    cli.require_subcommand(0, 1);
    cli.fallthrough();  // options of the whole program may follow the subcommand
    std::optional<fs::path> assetsDir;
    std::optional<fs::path> saveFile;
    AddPlaceOptions(cli, assetsDir, saveFile);

    RunOptions run;
    CLI::App* runCommand =
        cli.add_subcommand("run", "Play headless at a fixed time step and print a JSON summary");
    std::optional<std::int64_t> framesAsked;
    auto* framesOption = runCommand->add_option("--frames", framesAsked, "Number of frames to run");
    runCommand->add_option("--seconds", run.seconds, "Simulated seconds to run")->excludes(framesOption);
    runCommand->add_option("--dt", run.dt, "Seconds per frame (default 1/60)");
    runCommand->add_option("--summary", run.summary, "Write the summary to FILE, or - for standard output")
        ->check(WRITABLE_HERE)
        ->type_name("FILE");
    runCommand->add_flag("--progress", run.progress, "Show a progress line on standard error");
    std::string clockName = "sim";
    runCommand
        ->add_option("--clock", clockName,
                     "The wall clock the game reads: sim (start time + simulated time) or real")
        ->check(CLI::IsMember({"sim", "real"}));
    std::vector<std::string> consoleLines;
    runCommand->add_option("--console", consoleLines, CONSOLE_HELP);
    runCommand->add_flag("--autopilot", run.autopilot, "Let the autopilot play, through the input alone");
    std::string untilText;
    auto* untilOption =
        runCommand
            ->add_option("--until", untilText,
                         "Run until level-complete or levels:N are complete (and the next has "
                         "loaded); exits 1 if the run ends first")
            ->check([](const std::string& text) {
                return ParseUntil(text) ? std::string() : "expected level-complete or levels:N";
            });
    untilOption->excludes(framesOption);
    runCommand->add_option("--trace", run.trace, "Write the balance trace to FILE as JSON lines");
    std::string styleName = "efficient";
    runCommand->add_option("--style", styleName, "How the autopilot plays: efficient or human (human-paced)")
        ->check(CLI::IsMember({"efficient", "human"}));
    runCommand->add_option("--seed", run.seed, "Seed of the game's and the autopilot's randomness");
    runCommand->add_option("--start-time", run.startTime,
                           "Unix time at which the simulated clock starts (default: now)");
    runCommand
        ->add_option("--screenshot", run.screenshot,
                     "Write the last frame, drawn offscreen, to FILE as a PNG")
        ->check(WRITABLE_HERE)
        ->type_name("FILE");
    std::string runSize;
    runCommand
        ->add_option("--size", runSize,
                     "The screen in pixels, WIDTHxHEIGHT (default 1080x1920; the screenshot's size)")
        ->check(SIZE_CHECK);

    // The words are taken as they stand, not as an option's values: the parser reads a value in
    // square brackets as a list of its own and takes it apart, recursively, so `set KEY [5]` would
    // store 5 and a deeply nested array would run it out of stack.
    CLI::App* saveCommand = cli.add_subcommand(
        "save", "Look into or edit a save file: list | get KEY | set KEY JSON | delete KEY");
    saveCommand->allow_extras()->fallthrough(false);

    CLI::App* playCommand = cli.add_subcommand("play", "Play the game (headless where there is no display)");
    bool dev = false;
    playCommand->add_flag("--dev", dev,
                          "Turn the debug console on (it is always on in run and in development builds)");
    std::vector<std::string> playConsoleLines;
    playCommand->add_option("--console", playConsoleLines, CONSOLE_HELP);
    std::string playSize;
    playCommand->add_option("--size", playSize, "The window's size, WIDTHxHEIGHT (default 800x1000)")
        ->check(SIZE_CHECK);
    std::optional<fs::path> playSummary;
    playCommand
        ->add_option("--summary", playSummary,
                     "Headless: also write the JSON summary to FILE, or - for standard output")
        ->check(WRITABLE_HERE)
        ->type_name("FILE");
    std::optional<fs::path> playScreenshot;
    playCommand
        ->add_option("--screenshot", playScreenshot,
                     "Write the last frame to FILE as a PNG when the game ends")
        ->check(WRITABLE_HERE)
        ->type_name("FILE");
    playCommand->footer(PLAY_KEYS);

    CLI::App* checkCommand = cli.add_subcommand(
        "check-assets",
        "Load every scene of the build, with its templates and data assets, and list what is wrong");

    balance::SweepOptions sweep;
    CLI::App* balanceCommand = cli.add_subcommand(
        "balance",
        "Play many seeds and play styles in parallel and write a balance report (report.html, report.json)");
    balanceCommand->add_option("--seeds", sweep.seeds, "Seeds per style (default 8)")
        ->check(CLI::Range(1, 100000));
    balanceCommand->add_option("--first-seed", sweep.firstSeed,
                               "The first seed (default 1), for sweeps split over machines");
    std::string styleList = "efficient,human";
    balanceCommand->add_option("--styles", styleList, "Play styles, comma-separated: efficient,human");
    std::string levelRange;
    balanceCommand->add_option("--levels", levelRange, "Levels to report, e.g. 1-3 or 2 (default: all)");
    balanceCommand->add_option("--jobs", sweep.jobs, "Runs at a time (default: one per core)")
        ->check(CLI::Range(1, 1024));
    balanceCommand
        ->add_option("--limit", sweep.limitSeconds,
                     "Simulated seconds a run may take per level (default 1800)")
        ->check(CLI::Range(1.0, 86400.0));
    std::vector<fs::path> mergeDirs;
    balanceCommand->add_option("--merge", mergeDirs,
                               "Build one report from the runs of these folders instead");
    balanceCommand->add_option("--out", sweep.out, "The report's folder")->required();

    for (CLI::App* command : {runCommand, saveCommand, playCommand, checkCommand, balanceCommand})
        AddPlaceOptions(*command, assetsDir, saveFile);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = cli.exit(e);
        return status == 0 ? 0 : 2;
    }

    // An empty name would quietly mean the default save, the player's own.
    if (saveFile && saveFile->empty()) {
        std::fprintf(stderr, "sugarworks: --save needs a file name (leave it out for the default save)\n%s",
                     cli.help().c_str());
        return 2;
    }
    if (*checkCommand) return RunCheckAssets(FindAssets(assetsDir));
    if (*balanceCommand) {
        if (!mergeDirs.empty()) return balance::MergeSweeps(mergeDirs, sweep.out);
        sweep.styles.clear();
        for (std::size_t start = 0; start <= styleList.size();) {
            const std::size_t comma = std::min(styleList.find(',', start), styleList.size());
            const std::string style = styleList.substr(start, comma - start);
            if (!ParsePlayStyle(style)) {
                std::fprintf(stderr,
                             "sugarworks balance: --styles: \"%s\" is neither efficient nor human\n%s",
                             style.c_str(), balanceCommand->help().c_str());
                return 2;
            }
            sweep.styles.push_back(style);
            start = comma + 1;
        }
        if (!levelRange.empty()) {
            const std::optional<std::pair<int, int>> range = balance::ParseLevelRange(levelRange);
            if (!range) {
                std::fprintf(stderr, "sugarworks balance: --levels expects FIRST-LAST or one level\n%s",
                             balanceCommand->help().c_str());
                return 2;
            }
            sweep.firstLevel = range->first;
            sweep.lastLevel = range->second;
        }
        sweep.assets = fs::absolute(FindAssets(assetsDir));
        sweep.out = fs::absolute(sweep.out);
        return balance::RunSweep(sweep);
    }
    if (*saveCommand)
        return RunSaveCommand(saveFile ? *saveFile : platform::DefaultSaveFile(), saveCommand->remaining());

    if (*runCommand) {
        run.clock = clockName == "real" ? ClockMode::Real : ClockMode::Simulated;
        run.style = *ParsePlayStyle(styleName);
        if (!untilText.empty()) run.until = ParseUntil(untilText);
        run.consoleOn = ConsoleIsOn(CliCommand::Run, false);
        if (!AddConsoleLines("run", consoleLines, run)) return 2;
        if (saveFile) run.saveFile = *saveFile;
        if (!runSize.empty()) run.screenSize = ParseScreenSize(runSize);
        std::string problem = RunLengthProblem(framesAsked, run.seconds);
        if (problem.empty()) problem = StartTimeProblem(run.startTime);
        if (problem.empty() && !(run.dt >= 1e-4 && run.dt <= 1.0)) problem = "--dt must be between 0.0001 and 1";
        if (problem.empty() && run.startTime && run.clock == ClockMode::Real) {
            problem = "--start-time sets the simulated clock; --clock real has none";
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "sugarworks run: %s\n%s", problem.c_str(), runCommand->help().c_str());
            return 2;
        }
        if (framesAsked) run.frames = static_cast<std::uint64_t>(*framesAsked);
        run.assets = FindAssets(assetsDir);
        return RunAndReport(run);
    }
    // `sugarworks` and `sugarworks play`: a window where there is a display, else the autopilot
    // plays headless.
    RunOptions play;
    play.consoleOn = ConsoleIsOn(CliCommand::Play, dev);
    if (!playConsoleLines.empty() && !play.consoleOn) {
        std::fprintf(stderr, "sugarworks play: the debug console is off in a release build; add --dev\n%s",
                     playCommand->help().c_str());
        return 2;
    }
    if (!AddConsoleLines("play", playConsoleLines, play)) return 2;
    std::optional<std::string> reason = NoDisplayReason();
    if (!reason) {
        PlayOptions windowed;
        windowed.assets = FindAssets(assetsDir);
        if (saveFile) windowed.saveFile = *saveFile;
        windowed.consoleOn = play.consoleOn;
        windowed.console = play.console;
        if (!playSize.empty()) windowed.size = *ParseScreenSize(playSize);
        windowed.screenshot = playScreenshot;
        std::string whyNot;
        if (std::optional<int> status = RunWindowed(windowed, whyNot)) return *status;
        reason = whyNot;
    }
    // Without a window the autopilot plays on from where the save stands to the last level,
    // headless, and tells a person how it goes: a line per level, the JSON only when asked for.
    std::fprintf(stderr, "sugarworks: no display (%s); the autopilot plays headless\n", reason->c_str());
    play.assets = FindAssets(assetsDir);
    play.autopilot = true;
    play.until = RunUntil{.toLastLevel = true};
    play.progress = true;
    play.summary = playSummary;
    play.screenshot = playScreenshot;
    // Standard output is the JSON's when it goes there.
    play.report = playSummary == fs::path("-") ? stderr : stdout;
    if (saveFile) play.saveFile = *saveFile;
    return RunAndReport(play);
}

}  // namespace sw::app
