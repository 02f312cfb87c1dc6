// `sugarworks balance` end to end on one seed of the first level: the runs as processes of the
// executable, the per-level folders, the report in both forms, a limit that cuts the level short,
// and the merge of a finished sweep.

#include <fstream>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

// Runs the balance command as a child process and judges it by its exit status and the files it
// leaves. Each test that reads a report first asserts a zero status, because parsing a missing or
// empty file throws here. The reports then go through LevelOneEfficient, which picks out the one
// entry that the chosen level and style should produce.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The result refers into `report`, which must outlive it; the fallback is static so that a miss
// also returns a valid reference.
const Json& LevelOneEfficient(const Json& report) {
    static const Json NONE = Json::object();
    for (const Json& level : report["levels"]) {
        for (const Json& style : level["styles"]) {
            if (level["level"] == 1 && style["style"] == "efficient") return style;
        }
    }
    ADD_FAILURE() << "no level 1 efficient in the report";
    return NONE;
}

using Balance = Sugarworks;

TEST_F(Balance, OneSeedOfTheFirstLevelGivesTheReportAndTheRunsFolder) {
    const fs::path out = dir / "report";
    const Outcome done = Run({"balance", "--seeds", "1", "--styles", "efficient", "--levels", "1", "--jobs",
                              "1", "--out", out.string()});
    ASSERT_EQ(done.status, 0) << done.err;
    const fs::path run = out / "runs" / "1-efficient-1";
    const Json summary = ReadJson(run / "summary.json");
    EXPECT_EQ(summary["status"], "completed") << summary.dump();
    std::ifstream trace(run / "trace.jsonl");
    std::string first;
    // The trace holds one JSON object per line, so its first line parses alone.
    std::getline(trace, first);
    EXPECT_EQ(Json::parse(first)["event"], "level");

    const Json report = ReadJson(out / "report.json");
    const Json& style = LevelOneEfficient(report);
    EXPECT_EQ(style["completed"], 1);
    // Searched by name, so the milestone's position in the list does not matter.
    bool door = false;
    for (const Json& m : style["milestones"])
        door = door || m["name"] == "door paid";
    EXPECT_TRUE(door) << style["milestones"].dump();
    EXPECT_TRUE(style["bottleneck"].is_string());
    std::ifstream page(out / "report.html");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("Level 1"), std::string::npos);

    const fs::path merged = dir / "merged";
    const Outcome merge = Run({"balance", "--merge", out.string(), "--out", merged.string()});
    ASSERT_EQ(merge.status, 0) << merge.err;
    // The merged report is a temporary, but it lives until the comparison ends.
    EXPECT_EQ(LevelOneEfficient(ReadJson(merged / "report.json"))["milestones"], style["milestones"]);
}

TEST_F(Balance, ALevelNotFinishedWithinTheLimitIsShownAsUnfinished) {
    const fs::path out = dir / "report";
    const Outcome done = Run({"balance", "--seeds", "1", "--styles", "efficient", "--levels", "1", "--limit",
                              "20", "--out", out.string()});
    ASSERT_EQ(done.status, 0) << "running out of time is a finding, not a failure: " << done.err;
    const Json report = ReadJson(out / "report.json");
    const Json& style = LevelOneEfficient(report);
    EXPECT_EQ(style["completed"], 0);
    // Stops here unless there is exactly one entry, since the next line indexes the first.
    ASSERT_EQ(style["unfinished"].size(), 1u);
    EXPECT_NE(style["unfinished"][0]["problem"].get<std::string>().find("not finished"), std::string::npos);
}

// Covers an unknown style, a range that runs backwards and a call without --out; args[1] names the
// option in a failure message.
TEST_F(Balance, BadArgumentsExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"balance", "--styles", "lazy", "--out", "x"},
          std::vector<std::string>{"balance", "--levels", "3-1", "--out", "x"},
          std::vector<std::string>{"balance", "--seeds", "2"}}) {
        EXPECT_EQ(Run(args).status, 2) << args[1];
    }
}

}  // namespace
}  // namespace sw::e2e
