// The command line as a person meets it: the help texts, the mistakes it names (a console line
// it cannot run, a folder that is not there), and a headless play that goes on from where the
// save stands and says so.

#include <algorithm>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A case of the table: what is run, how it ends and what it must say. `$DIR` in an argument, in
// the assets or in a text stands for the test's own folder.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    bool onStdout;  // where the texts are looked for: standard output, else standard error
    std::vector<std::string> says;
    std::string assets = SW_SOURCE_ASSETS;
};

std::string WithDir(std::string text, const fs::path& dir) {
    for (auto at = text.find("$DIR"); at != std::string::npos; at = text.find("$DIR"))
        text.replace(at, 4, dir.string());
    return text;
}

TEST_F(Sugarworks, TheCommandLineSaysWhatItTakesAndNamesWhatIsWrong) {
    const LineCase cases[] = {
        {"run --help lists the options of the whole program",
         {"run", "--help"},
         0,
         true,
         {"--frames", "--save FILE", "--assets DIR"}},
        {"play --help lists the window's keys",
         {"play", "--help"},
         0,
         true,
         {"--save FILE", "--assets DIR", "  M  ", "  H  ", "backquote", "  Esc  "}},
        {"an unknown console command fails the run",
         {"run", "--console", "bogus 5", "--frames", "30"},
         1,
         false,
         {"--console \"bogus 5\": unknown command 'bogus'", "coin"}},
        {"a console argument that is not a number fails the run",
         {"run", "--console", "10:coin many", "--frames", "30"},
         1,
         false,
         {"--console \"10:coin many\": 'many' is not a whole number"}},
        {"an assets folder that is not there is named",
         {"run", "--frames", "2"},
         2,
         false,
         {"$DIR/no-assets does not exist"},
         "$DIR/no-assets"},
        {"a folder without a build list is not an assets folder",
         {"check-assets"},
         2,
         false,
         {"$DIR is not an assets folder"},
         "$DIR"},
        {"a screenshot into a missing folder fails before the run",
         {"run", "--frames", "2", "--screenshot", "$DIR/shots/one.png"},
         2,
         false,
         {"--screenshot: the folder $DIR/shots does not exist"}},
        {"a summary into a missing folder fails before the run",
         {"play", "--summary", "$DIR/out/summary.json"},
         2,
         false,
         {"--summary: the folder $DIR/out does not exist"}},
    };
    for (const LineCase& c : cases) {
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(WithDir(arg, dir));
        const Outcome outcome = Run(args, WithDir(c.assets, dir));
        EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.err;
        const std::string& text = c.onStdout ? outcome.out : outcome.err;
        for (const std::string& said : c.says)
            EXPECT_NE(text.find(WithDir(said, dir)), std::string::npos)
                << c.name << ": \"" << said << "\" in\n"
                << text;
    }
    EXPECT_FALSE(fs::exists(dir / "shots")) << "no folder is made for a screenshot";
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// Played again on the same save, the headless game goes on from the level the save has reached
// rather than replaying the last level as many times as the build has levels; a person reads
// where it started and how each level went, and levels without a tutorial say nothing of it.
TEST_F(Sugarworks, HeadlessPlayGoesOnFromWhereTheSaveStandsAndSaysSo) {
    Store("GameLauncher/LevelIndex", 2);
    for (const char* round : {"first", "again"}) {
        const fs::path summary = dir / (std::string(round) + ".json");
        const Outcome played = Run({"play", "--summary", summary.string()});
        ASSERT_EQ(played.status, 0) << round << "\n" << played.err;
        EXPECT_EQ(played.out.rfind("the save stands at level 3/3, the last: the autopilot plays it\n", 0), 0u)
            << round << "\n"
            << played.out;
        EXPECT_EQ(Occurrences(played.out, " done: door paid after "), 1u) << round << "\n" << played.out;
        EXPECT_NE(played.out.find("level 3/3 done: door paid after "), std::string::npos) << played.out;
        EXPECT_EQ(played.out.find('{'), std::string::npos) << "the JSON went to its file";
        EXPECT_EQ(played.err.find("Tutorial"), std::string::npos) << played.err;
        EXPECT_EQ(played.err.find("RawSugar"), std::string::npos) << "display names, not identifiers";

        std::ifstream in(summary);
        const Json s = Json::parse(in, nullptr, false);
        ASSERT_EQ(s["levelsCompleted"].size(), 1u) << round;
        EXPECT_EQ(s["levelsCompleted"][0]["level"], 2);
        EXPECT_EQ(s["until"]["levels"], 1);
        EXPECT_TRUE(s["until"]["reached"].get<bool>());
    }
    EXPECT_EQ(Stored("GameLauncher/LevelIndex"), 2);
}

}  // namespace
}  // namespace sw::e2e
