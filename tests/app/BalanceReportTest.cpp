// The balance report's figures on small hand-made traces, the split of a run into its levels, a
// failed run shown rather than dropped, and the merge of sweeps made elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/balance/BalanceFigures.h"
#include "app/balance/BalancePage.h"
#include "app/balance/BalanceSweep.h"

namespace sw::app::balance {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class TempDir {
  public:
    // The random number in the name keeps the folders of tests running at the same moment apart.
    TempDir() {
        path_ = fs::temp_directory_path() / ("sw-balance-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload taking an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    // A copy would remove the same folder a second time, perhaps while the first owner still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The folders are made first because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before a test reads it
// back.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The trace counts levels from 0 while a LevelRun counts from 1, so the default here stands for
// the level the figures call 1. The facilities carry what the figures' sentences speak of, such as
// the factory and the sugar it consumes.
Json LevelLine(double t, int level = 0) {
    return {{"t", t},
            {"event", "level"},
            {"level", level},
            {"facilities",
             {{{"name", "Factory"}, {"kind", "factory"}, {"consumes", "RawSugar"}, {"makes", "Lolipop01"}},
              {{"name", "Market"}, {"kind", "market"}, {"consumes", "Lolipop01"}, {"makes", "Coin"}}}}};
}

// The factory is in every sample, the market only when a queue length is given. A sample without
// the market stands for a time when it is still locked, which the test of the state shares counts
// on.
Json Sample(double t, int coins, const std::string& factoryState,
            std::optional<int> marketQueue = std::nullopt) {
    Json facilities = {{"Factory", {{"state", factoryState}, {"raw", 0}, {"product", 0}}}};
    if (marketQueue)
        facilities["Market"] = {
            {"state", "working"}, {"raw", *marketQueue}, {"product", 0}, {"queue", *marketQueue}};
    return {{"t", t}, {"event", "sample"}, {"wallet", {{"Coin", coins}}}, {"facilities", facilities}};
}

// Adds only the fields that belong to the kind of event: a level for upgrades and research, an
// amount for payments. The level is ignored for other kinds, so "door-paid" carries none.
Json Event(double t, const std::string& event, const std::string& facility, int level = 0) {
    Json line = {{"t", t}, {"event", event}, {"facility", facility}};
    if (event == "upgrade" || event == "research") line["level"] = level;
    if (event == "payment") line["amount"] = 1;
    return line;
}

// Two runs of level 1, starting at run times 100 and 0: the figures count from each level's load.
std::vector<LevelRun> TwoRuns() {
    // Counted from the load at 100, the first research ends at 2, the first upgrade at 4 and the
    // door is paid at 10. Four samples give the coins 0, 10, 20 and 30; only the last of them has
    // a market.
    LevelRun a{1, "efficient", 1, COMPLETED, "", {}};
    a.trace = {LevelLine(100),
               Sample(100, 0, "starved"),
               Sample(101, 10, "starved"),
               Event(101.5, "payment", "Research"),
               Event(102, "research", "Research", 1),
               Sample(102, 20, "working"),
               Event(104, "payment", "SugarCaneField"),
               Event(104, "upgrade", "SugarCaneField", 1),
               Sample(103, 30, "starved", 4),
               Event(110, "door-paid", "LevelDoor")};
    // The load is at 0, so run times and level times agree: research at 4, upgrade at 8, door at
    // 30. With run a this gives the medians 3, 6 and 20.
    LevelRun b{1, "efficient", 2, COMPLETED, "", {}};
    b.trace = {LevelLine(0),
               Sample(0, 0, "starved"),
               Sample(1, 30, "blocked"),
               Event(2, "payment", "Research"),
               Event(4, "research", "Research", 1),
               Sample(2, 40, "starved", 2),
               Event(8, "payment", "SugarCaneField"),
               Event(8, "upgrade", "SugarCaneField", 1),
               Event(30, "door-paid", "LevelDoor")};
    return {a, b};
}

// Returns a reference into the given figures, so the caller must keep them in a variable for as
// long as the result is used. A missing entry is recorded as a failure that does not stop the
// test, since gtest's fatal assertions need a function returning void.
const Json& StyleOf(const Json& figures, int level, const std::string& style) {
    for (const Json& l : figures["levels"]) {
        if (l["level"] != level) continue;
        for (const Json& s : l["styles"]) {
            if (s["style"] == style) return s;
        }
    }
    // Static, so that the reference handed back outlives the call.
    static const Json NONE;
    ADD_FAILURE() << "no level " << level << " " << style;
    return NONE;
}

// Finds a milestone by its displayed name, with the same rule as StyleOf: the result lives only as
// long as the style it was taken from.
const Json& Milestone(const Json& style, const std::string& name) {
    for (const Json& m : style["milestones"]) {
        if (m["name"] == name) return m;
    }
    static const Json NONE = Json::object();
    ADD_FAILURE() << "no milestone " << name;
    return NONE;
}

// With two runs the median is the mean of both values, so each expected median lies halfway
// between its minimum and maximum.
TEST(BalanceFigures, StepTimesAreMediansAndSpreadsFromEachLevelsLoad) {
    const Json figures = Figures(TwoRuns());
    const Json& style = StyleOf(figures, 1, "efficient");
    EXPECT_EQ(style["runs"], 2);
    EXPECT_EQ(style["completed"], 2);
    struct Case {
        const char* name;
        double median, min, max;
    };
    // The first purchase is the finished research, at 2 and 4, and not the first payment, which at
    // 1.5 and 2 would give a median of 1.75. The upgrade event with level 1 is shown as level 2,
    // because events count levels from 0.
    for (const Case& c :
         {Case{"research step 1", 3, 2, 4}, Case{"first purchase", 3, 2, 4}, Case{"first upgrade", 6, 4, 8},
          Case{"SugarCaneField level 2", 6, 4, 8}, Case{"door paid", 20, 10, 30}}) {
        // Adds the milestone's name to any failure below, as the loop would otherwise leave it
        // unclear which case failed.
        SCOPED_TRACE(c.name);
        const Json& m = Milestone(style, c.name);
        EXPECT_EQ(m["n"], 2);
        EXPECT_DOUBLE_EQ(m["median"].get<double>(), c.median);
        EXPECT_DOUBLE_EQ(m["min"].get<double>(), c.min);
        EXPECT_DOUBLE_EQ(m["max"].get<double>(), c.max);
    }
    // In the order their medians come.
    double last = -1;
    // Equal medians may stand in either order, as "research step 1" and "first purchase" both have
    // 3; only a step backwards fails. Starting at -1 lets a first median of 0 pass.
    for (const Json& m : style["milestones"]) {
        EXPECT_GE(m["median"].get<double>(), last);
        last = m["median"];
    }
    // Run a: payments at 1.5 and 4, door at 10: 6 s; run b: at 2 and 8, door at 30: 22 s.
    EXPECT_DOUBLE_EQ(style["longestWithoutPayment"]["median"].get<double>(), 14);
    // The median above is (6 + 22) / 2 = 14, while the maximum keeps the longer wait of run b by
    // itself.
    EXPECT_DOUBLE_EQ(style["longestWithoutPayment"]["max"].get<double>(), 22);
}

// Checks both views of the same samples: a line for each run, and a median taken second by second
// over the runs that have a sample there.
TEST(BalanceFigures, CoinsHaveEveryRunsLineAndTheMedianOfEachSecond) {
    const Json figures = Figures(TwoRuns());
    const Json& coins = StyleOf(figures, 1, "efficient")["coins"];
    ASSERT_EQ(coins["runs"].size(), 2u);
    // One point for each of run a's four samples; its payments and upgrades add none.
    EXPECT_EQ(coins["runs"][0].size(), 4u);
    // Second 0: both 0; second 1: 10 and 30; second 2: 20 and 40; second 3: run a's 30 alone.
    EXPECT_EQ(coins["median"], Json::parse("[[0, 0.0], [1, 20.0], [2, 30.0], [3, 30.0]]"));
}

// Samples of both runs are pooled before the shares are taken. Run a gives the factory starved,
// starved, working, starved, and run b starved, blocked, starved.
TEST(BalanceFigures, StateSharesCountTheWholeLevelAndNameTheTopBottleneck) {
    const Json figures = Figures(TwoRuns());
    const Json& style = StyleOf(figures, 1, "efficient");
    // Seven samples in all: the factory starved in five, working in one, blocked in one.
    const Json& factory = style["states"]["Factory"];
    // The shares are fractions of 7 that have no exact binary form, hence a tolerance in place of
    // equality.
    EXPECT_NEAR(factory["starved"].get<double>(), 5.0 / 7, 1e-9);
    EXPECT_NEAR(factory["working"].get<double>(), 1.0 / 7, 1e-9);
    EXPECT_NEAR(factory["blocked"].get<double>(), 1.0 / 7, 1e-9);
    // The factory is in every sample, so none of them counts as locked.
    EXPECT_NEAR(factory["locked"].get<double>(), 0, 1e-9);
    // The market shows in two samples only: locked the rest of the level.
    EXPECT_NEAR(style["states"]["Market"]["locked"].get<double>(), 5.0 / 7, 1e-9);
    // 5 / 7 is 0.714, shown as 71%. The market's locked share is just as large, yet the sentence
    // is about the factory.
    EXPECT_EQ(style["bottleneck"], "the factory waits for sugar 71% of level 1");
    // Each run has one sample with a market, so each contributes a queue line.
    EXPECT_EQ(style["queues"]["Market"]["runs"].size(), 2u);
}

// Adds a failed and an unfinished run to the two good ones and follows them through the figures
// and onto the page. The two are treated differently: both are listed with their seeds, but only
// the unfinished one gives samples to the figures.
TEST(BalanceFigures, FailedAndUnfinishedRunsAreListedAndShownOnThePage) {
    std::vector<LevelRun> runs = TwoRuns();
    runs.push_back(
        {1, "efficient", 3, FAILED, "the run was ended by signal 11", {LevelLine(0), Sample(0, 99, "idle")}});
    runs.push_back({1,
                    "efficient",
                    4,
                    UNFINISHED,
                    "not finished within the limit",
                    {LevelLine(0), Sample(0, 0, "starved")}});
    const Json figures = Figures(runs);
    const Json& style = StyleOf(figures, 1, "efficient");
    // All four runs are counted here, whatever their status, while the completed count stays at
    // the two good ones.
    EXPECT_EQ(style["runs"], 4);
    EXPECT_EQ(style["completed"], 2);
    ASSERT_EQ(style["failed"].size(), 1u);
    EXPECT_EQ(style["failed"][0]["seed"], 3);
    ASSERT_EQ(style["unfinished"].size(), 1u);
    EXPECT_EQ(style["unfinished"][0]["seed"], 4);
    // The failed run's half trace stays out of the figures; the unfinished one counts.
    EXPECT_EQ(style["coins"]["runs"].size(), 3u);
    // The page is built from the figures alone, so the problem text of the failed run must have
    // been carried into them.
    const std::string page = Page(figures);
    EXPECT_NE(page.find("seed 3 failed: the run was ended by signal 11"), std::string::npos);
    EXPECT_NE(page.find("seed 4 unfinished"), std::string::npos);
    EXPECT_NE(page.find("1 failed"), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    // Any of these would make a browser load or run something besides the page, which has to work
    // as a single file. Charts are therefore drawn inline as svg.
    for (const char* fetching : {"<script", "<link", "src=", "url("})
        EXPECT_EQ(page.find(fetching), std::string::npos) << "the page fetches nothing: " << fetching;
}

// Type names are split into lower-case words, and the spelling "Lolipop" of the data becomes
// "lollipop" in the text people read. Kinds lose their number and take the form a sentence needs.
TEST(BalanceFigures, WordsForTheSentences) {
    EXPECT_EQ(FacilityWords("LolipopFactory"), "lollipop factory");
    EXPECT_EQ(FacilityWords("Market"), "market");
    EXPECT_EQ(KindWords("RawSugar"), "sugar");
    EXPECT_EQ(KindWords("Lolipop01"), "lollipops");
}

// A range includes both ends and counts from 1, and a single number is a range of one level.
// Reversed, open, empty and non-numeric texts, and those starting at 0, give no range at all.
TEST(BalanceSweep, LevelRanges) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> range;
    };
    for (const Case& c : {Case{"1-3", std::pair{1, 3}}, Case{"2", std::pair{2, 2}}, Case{"3-2", std::nullopt},
                          Case{"0-2", std::nullopt}, Case{"a", std::nullopt}, Case{"1-", std::nullopt},
                          Case{"", std::nullopt}}) {
        EXPECT_EQ(ParseLevelRange(c.text), c.range) << c.text;
    }
}

// One object to a line, each ended by a newline. Calling dump without an indent keeps an object on
// one line, which the trace format needs.
std::string Lines(const std::vector<Json>& lines) {
    std::string text;
    for (const Json& line : lines)
        text += line.dump() + "\n";
    return text;
}

// A run asked for levels 1 to 3 has to yield three results even though its trace holds only two.
// The summary's completed level 0 is the first of them.
TEST(BalanceSweep, ARunSplitsIntoItsLevelsEachWithItsStatus) {
    const TempDir dir;
    const fs::path work = dir.Path() / "work";
    // Level 1 finished, level 2 ran out of time, level 3 never came.
    WriteText(work / "trace.jsonl", Lines({LevelLine(0, 0),
                                           Sample(0, 0, "starved"),
                                           Event(5, "door-paid", "LevelDoor"),
                                           LevelLine(7, 1),
                                           Sample(7, 1, "starved"),
                                           {{"t", 9}, {"event", "end"}, {"frames", 540}}}));
    WriteText(work / "summary.json", Json({{"levelsCompleted", {{{"level", 0}, {"simSeconds", 5}}}},
                                           {"until", {{"levels", 3}, {"completed", 1}, {"reached", false}}}})
                                         .dump());
    // False says that no level failed: running out of time leaves levels unfinished, which is not
    // a failure. The crashed run below returns true.
    EXPECT_FALSE(SplitRun(work, {"human", 7, 1, 0, ""}, 1, 3, 100, dir.Path()));
    const std::vector<LevelRun> runs = ReadRuns(dir.Path());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].status, COMPLETED);
    // The load, the sample and the paid door; the next level line opens the trace of level 2.
    EXPECT_EQ(runs[0].trace.size(), 3u);
    EXPECT_EQ(runs[1].status, UNFINISHED);
    EXPECT_EQ(runs[1].trace.back()["event"], "end") << "the level being played keeps the end line";
    EXPECT_EQ(runs[2].status, UNFINISHED);
    EXPECT_NE(runs[2].problem.find("not reached"), std::string::npos);
    // Style and seed were given to SplitRun only, so finding them here shows that they were
    // written out and read back for every level.
    for (const LevelRun& run : runs) {
        EXPECT_EQ(run.style, "human");
        EXPECT_EQ(run.seed, 7u);
    }
}

// After the last door the game loads level 0 again, and the trace goes on until the run ends. Of
// the six lines only the three up to the paid door belong to the level; the 99 coins of the replay
// would otherwise distort its figures.
TEST(BalanceSweep, TheLastLevelPlayedAgainAfterItsDoorStaysOutOfItsTrace) {
    const TempDir dir;
    const fs::path work = dir.Path() / "work";
    WriteText(work / "trace.jsonl", Lines({LevelLine(0, 0),
                                           Sample(0, 0, "starved"),
                                           Event(5, "door-paid", "LevelDoor"),
                                           LevelLine(7, 0),
                                           Sample(7, 99, "idle"),
                                           {{"t", 8}, {"event", "end"}, {"frames", 480}}}));
    WriteText(work / "summary.json", Json({{"levelsCompleted", {{{"level", 0}, {"simSeconds", 5}}}},
                                           {"until", {{"levels", 1}, {"completed", 1}, {"reached", true}}}})
                                         .dump());
    EXPECT_FALSE(SplitRun(work, {"efficient", 1, 0, 0, ""}, 1, 1, 100, dir.Path()));
    const std::vector<LevelRun> runs = ReadRuns(dir.Path());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, COMPLETED);
    ASSERT_EQ(runs[0].trace.size(), 3u) << "the replay's load and sample are not the level's";
    EXPECT_EQ(runs[0].trace.back()["event"], "door-paid");
}

// Leaves out the summary and breaks off the last trace line in the middle, as a process that dies
// while writing would. The torn line must not keep the complete ones before it from being used.
TEST(BalanceSweep, ACrashedRunIsAFailureOfTheLevelItWasPlaying) {
    const TempDir dir;
    const fs::path work = dir.Path() / "work";
    WriteText(work / "trace.jsonl", Lines({LevelLine(0, 0), Sample(0, 0, "starved")}) + "{\"t\": 1, \"ev");
    // The 11 is the signal that ended the run, and the text after it is the error output; both
    // have to reappear in the problem of the level being played.
    EXPECT_TRUE(SplitRun(work, {"efficient", 3, -1, 11, "AddressSanitizer: SEGV"}, 1, 2, 100, dir.Path()));
    const std::vector<LevelRun> runs = ReadRuns(dir.Path());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].status, FAILED);
    EXPECT_NE(runs[0].problem.find("signal 11"), std::string::npos);
    EXPECT_NE(runs[0].problem.find("SEGV"), std::string::npos);
    // A level the crash kept from starting is failed too, not unfinished as it is when the time
    // runs out.
    EXPECT_EQ(runs[1].status, FAILED);
    EXPECT_NE(runs[1].problem.find("not reached"), std::string::npos);
}

// With neither a summary nor any trace line, the folder's name is the only source left:
// "2-human-9" gives level 2, style human and seed 9.
TEST(BalanceSweep, AFolderWithoutASummaryReadsAsAFailedRunNamedByTheFolder) {
    const TempDir dir;
    WriteText(dir.Path() / "runs" / "2-human-9" / "trace.jsonl", "");
    const std::vector<LevelRun> runs = ReadRuns(dir.Path());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, FAILED);
    EXPECT_EQ(runs[0].level, 2);
    EXPECT_EQ(runs[0].style, "human");
    EXPECT_EQ(runs[0].seed, 9u);
}

TEST(BalanceSweep, MergeBuildsOneReportFromSeveralSweepsCountingARunOnce) {
    const TempDir dir;
    // Writes a run by hand in the layout ReadRuns expects: a folder named level-style-seed under
    // "runs", holding a summary and a trace.
    const auto writeRun = [&](const std::string& sweep, const LevelRun& run) {
        const fs::path folder =
            dir.Path() / sweep / "runs" /
            (std::to_string(run.level) + "-" + run.style + "-" + std::to_string(run.seed));
        WriteText(
            folder / "summary.json",
            Json({{"level", run.level}, {"style", run.style}, {"seed", run.seed}, {"status", run.status}})
                .dump());
        WriteText(folder / "trace.jsonl", Lines(run.trace));
    };
    const std::vector<LevelRun> runs = TwoRuns();
    writeRun("a", runs[0]);
    writeRun("b", runs[1]);
    writeRun("b", runs[0]);  // the same seed in both: counted once
    const fs::path out = dir.Path() / "merged";
    // The result works like an exit code: 0 once the report is written, anything else when there
    // is nothing to merge, as the last check shows.
    ASSERT_EQ(MergeSweeps({dir.Path() / "a", dir.Path() / "b"}, out), 0);
    std::ifstream in(out / "report.json");
    const Json report = Json::parse(in);
    EXPECT_EQ(report["runs"].size(), 2u);
    // Figures computed directly from the two runs serve as the reference, so a run counted twice
    // or lost in the merge would show in the counts or the milestones.
    const Json together = Figures(runs);
    EXPECT_EQ(StyleOf(report, 1, "efficient")["milestones"], StyleOf(together, 1, "efficient")["milestones"])
        << "the merged figures are those of the runs together";
    EXPECT_TRUE(fs::exists(out / "report.html"));
    EXPECT_NE(MergeSweeps({dir.Path() / "nothing-here"}, out), 0);
}

}  // namespace
}  // namespace sw::app::balance
