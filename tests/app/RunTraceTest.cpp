// The balance trace of a scripted play of the first level: every step of the level's economy shows
// up as an event, in the order the level forces, and a sample comes once a simulated second.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunTrace.h"
#include "tests/app/ScriptedPlayer.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using Json = nlohmann::json;

std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// The index of the first line with this event (and facility, when given); -1 when there is none.
long IndexOf(const std::vector<Json>& lines, const std::string& event, const std::string& facility = "") {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].value("event", "") != event) continue;
        if (!facility.empty() && lines[i].value("facility", "") != facility) continue;
        return static_cast<long>(i);
    }
    return -1;
}

class RunTraceOfLevelOne : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::TestWorld t(SW_SOURCE_ASSETS);
        t.dt = 1.0f / 30.0f;
        std::ostringstream out;
        {
            RunTrace trace(t.world, t.scenes, out);
            ASSERT_TRUE(t.LoadBuildIndex(1));
            t.Step();
            test_play::ScriptedPlayer player(t);
            ASSERT_TRUE(player.PlayToTheDoor(15 * 60)) << "the scripted player did not finish the level";
            t.Step(2);
            trace.Finish({{"why", "test"}});
        }
        lines_ = new std::vector<Json>(Lines(out.str()));
    }
    static void TearDownTestSuite() {
        delete lines_;
        lines_ = nullptr;
    }
    static const std::vector<Json>& L() { return *lines_; }

  private:
    static inline std::vector<Json>* lines_ = nullptr;
};

TEST_F(RunTraceOfLevelOne, StartsWithTheLevelAndItsFacilitiesAndEndsWithTheEndLine) {
    ASSERT_GT(L().size(), 10u);
    const Json& first = L().front();
    EXPECT_EQ(first["event"], "level");
    EXPECT_EQ(first["level"], 0);
    std::vector<std::string> kinds;
    for (const Json& f : first["facilities"])
        kinds.push_back(f["kind"]);
    for (const char* kind : {"chest", "research", "field", "factory", "market", "door"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    EXPECT_EQ(L().back()["event"], "end");
    EXPECT_EQ(L().back()["why"], "test");
}

TEST_F(RunTraceOfLevelOne, TheEconomyHappensInTheOrderTheLevelForces) {
    // Each of these needs the one before it: the research opens the factory, the lollipops it
    // makes pay the last step, which opens the market and the door; the door ends the level.
    const std::vector<long> order = {
        IndexOf(L(), "payment", "Research"),    IndexOf(L(), "research", "Research"),
        IndexOf(L(), "unlock", "Factory"),      IndexOf(L(), "unlock", "Market"),
        IndexOf(L(), "sale", "Market"),         IndexOf(L(), "payment", "LevelDoor"),
        IndexOf(L(), "door-paid", "LevelDoor"),
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(order[i], 0) << "event " << i << " of the order is missing";
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << "event " << i << " came too early";
        }
    }
    EXPECT_GE(IndexOf(L(), "chest-emptied", "Treasure"), 0);
}

TEST_F(RunTraceOfLevelOne, PaymentsAddUpToThePricesAndResearchStepsCountUp) {
    int researchCoins = 0;
    int doorCoins = 0;
    std::vector<int> steps;
    for (const Json& line : L()) {
        if (line["event"] == "payment" && line["facility"] == "Research" && line["kind"] == "Coin")
            researchCoins += line["amount"].get<int>();
        if (line["event"] == "payment" && line["facility"] == "LevelDoor")
            doorCoins += line["amount"].get<int>();
        if (line["event"] == "research") steps.push_back(line["level"]);
    }
    // The level's first step costs 10 coins; its door more than any single step.
    EXPECT_EQ(researchCoins, 10);
    EXPECT_GT(doorCoins, 10);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunTraceOfLevelOne, TimesNeverGoBackAndASampleComesEachSecond) {
    double last = -1;
    std::vector<double> samples;
    for (const Json& line : L()) {
        const double t = line["t"];
        EXPECT_GE(t, last) << line.dump();
        last = t;
        if (line["event"] == "sample") samples.push_back(t);
    }
    ASSERT_GT(samples.size(), 30u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LE(samples[i] - samples[i - 1], 1.0 + 1e-6) << "at " << samples[i];
        EXPECT_GT(samples[i] - samples[i - 1], 0.5) << "at " << samples[i];
    }
    const double doorAt = L()[static_cast<std::size_t>(IndexOf(L(), "door-paid"))]["t"];
    EXPECT_GT(static_cast<double>(samples.size()), doorAt - 2);
}

TEST_F(RunTraceOfLevelOne, SamplesShowTheOpenProducersWithAKnownState) {
    bool sawFactory = false;
    for (const Json& line : L()) {
        if (line["event"] != "sample") continue;
        EXPECT_TRUE(line["wallet"].contains("Coin"));
        for (const auto& [name, facility] : line["facilities"].items()) {
            const std::string state = facility["state"];
            EXPECT_TRUE(state == "working" || state == "starved" || state == "blocked" || state == "idle")
                << state;
            EXPECT_GE(facility["raw"].get<int>(), 0);
            sawFactory = sawFactory || name == "Factory";
        }
        // The factory is hidden until the research opens it.
        if (line["t"].get<double>() < 1) {
            EXPECT_FALSE(line["facilities"].contains("Factory"));
        }
    }
    EXPECT_TRUE(sawFactory);
}

}  // namespace
}  // namespace sw::app
