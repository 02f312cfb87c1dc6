// Kills through the real executable: the debug console's kill switch ends the game with SIGKILL
// right after a payment, a chest item, an upgrade, during the exit flight and at random frames,
// and the restarted game must hold what its saves wrote (the last whole save, with the wallet, the
// abilities and the facility of every later change of hands as they were then) or the state in
// memory at the kill, with a level index no lower than the levels completed. A restart with no
// time away changes no record.

#include <random>
#include <string>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

constexpr long long START = 1'800'000'000;
constexpr const char* KILL_LINE = "kill-switch: ";

class Crash : public Sugarworks {
  protected:
    // Runs the autopilot until the kill switch armed by `consoleLine` fires; the game's line.
    Json RunUntilKilled(int seed, const std::string& consoleLine, int seconds = 400) const {
        const Outcome outcome =
            Run({"run", "--autopilot", "--seed", std::to_string(seed), "--seconds", std::to_string(seconds),
                 "--start-time", std::to_string(START), "--console", consoleLine});
        EXPECT_EQ(outcome.status, -1) << "the game was to be killed, not to exit\n" << outcome.err;
        const auto at = outcome.err.find(KILL_LINE);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no kill-switch line\n" << outcome.err;
            return Json();
        }
        const auto end = outcome.err.find('\n', at);
        return Json::parse(outcome.err.substr(at + std::string(KILL_LINE).size(), end - at), nullptr, false);
    }

    // The restarted game, a few frames in, with a clock that has not moved past any stored stamp
    // (no offline production can blur the comparison).
    Json Restart() const {
        return RunForSummary({"run", "--frames", "3", "--start-time", std::to_string(START)}, "restart");
    }

    // Empty when the restarted game holds `state`, else what differs.
    static std::string Differences(const Json& restarted, const Json& state) {
        if (!state.is_object()) return "no state";
        std::string diff;
        if (restarted["wallet"] != state["wallet"])
            diff += "wallet " + restarted["wallet"].dump() + " vs " + state["wallet"].dump() + "\n";
        const Json abilities = restarted["abilities"];
        for (const char* field : {"farmToolLevel", "movementLevel", "stackCountLevel"}) {
            if (abilities.value(field, -1) != state["abilities"].value(field, -2))
                diff += std::string("ability ") + field + "\n";
        }
        for (const Json& facility : restarted["facilities"]) {
            const std::string guid = facility.value("guid", "");
            if (!state["facilities"].contains(guid)) continue;
            const Json& held = state["facilities"][guid];
            for (const char* field : {"level", "rawMatAmount", "productAmount", "upgradeReqAmount"}) {
                if (facility["mainData"][field] != held[field]) {
                    diff += facility.value("type", "?") + "." + field + " " +
                            facility["mainData"][field].dump() + " vs " + held[field].dump() + "\n";
                }
            }
        }
        return diff;
    }

    // The restart holds what the saves wrote or the state at the kill.
    void ExpectARealState(const Json& killed, const Json& restarted) const {
        ASSERT_TRUE(killed.is_object());
        ASSERT_TRUE(restarted.is_object());
        const std::string fromKill = Differences(restarted, killed["atKill"]);
        const std::string fromSave = Differences(restarted, killed["lastSave"]);
        EXPECT_TRUE(fromKill.empty() || fromSave.empty()) << "against the state at the kill:\n"
                                                          << fromKill << "against the last save:\n"
                                                          << fromSave;
        const Json& atKill = killed["atKill"];
        const int completed = atKill.value("levelIndex", 0) + (atKill.value("levelComplete", false) ? 1 : 0);
        EXPECT_GE(restarted.value("levelIndex", -1), completed) << "levels completed: " << completed;
    }

    // Killed in the frame of a change of hands, after its save: every change of hands is saved
    // as it happens, so nothing that moves only that way may differ from memory, whatever the
    // other records lost: the wallet, the abilities, and each facility's level and the amount its
    // upgrade still asks for.
    static void ExpectEveryHandoverKept(const Json& killed, const Json& restarted) {
        const Json& atKill = killed["atKill"];
        EXPECT_EQ(restarted["wallet"], atKill["wallet"]);
        for (const char* field : {"farmToolLevel", "movementLevel", "stackCountLevel"})
            EXPECT_EQ(restarted["abilities"].value(field, -1), atKill["abilities"].value(field, -2)) << field;
        for (const Json& facility : restarted["facilities"]) {
            const std::string guid = facility.value("guid", "");
            ASSERT_TRUE(atKill["facilities"].contains(guid)) << guid;
            for (const char* field : {"level", "upgradeReqAmount"}) {
                EXPECT_EQ(facility["mainData"][field], atKill["facilities"][guid][field])
                    << facility.value("type", "?") << "." << field;
            }
        }
    }

    void KillAndRestart(int seed, const std::string& consoleLine) {
        const Json killed = RunUntilKilled(seed, consoleLine);
        if (HasFailure()) return;
        const Json restarted = Restart();
        ExpectARealState(killed, restarted);
        ExpectEveryHandoverKept(killed, restarted);
    }
};

TEST_F(Crash, RightAfterAPayment) {
    KillAndRestart(1, "kill-after-payment");
}

TEST_F(Crash, RightAfterAChestItem) {
    KillAndRestart(1, "kill-after-chest");
}

TEST_F(Crash, RightAfterAnUpgrade) {
    KillAndRestart(1, "kill-after-upgrade");
}

TEST_F(Crash, DuringTheExitFlightAfterTheDoorIsPaid) {
    // One second into the 2.6-second flight.
    const Json killed = RunUntilKilled(4, "kill-after-door 60");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(killed["atKill"].value("levelComplete", false));
    const Json restarted = Restart();
    EXPECT_EQ(restarted.value("levelIndex", -1), killed["atKill"].value("levelIndex", 0) + 1)
        << "the completed level is not played again";
}

TEST_F(Crash, AtRandomFrames) {
    // Drawn afresh each run; the seed is printed so that a failure can be replayed.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("frames drawn with seed " + std::to_string(seed));
    std::mt19937 draw(seed);
    // Within the first level: the autopilot pays its door after some 110 s (6600 frames), and a
    // kill armed there ends with the level.
    std::uniform_int_distribution<int> frame(200, 6'000);
    for (int round = 0; round < 3; ++round) {
        const int at = frame(draw);
        SCOPED_TRACE("killed at frame " + std::to_string(at));
        FreshSave();
        const Json killed = RunUntilKilled(5, "kill " + std::to_string(at));
        if (HasFailure()) return;
        ExpectARealState(killed, Restart());
    }
}

TEST_F(Crash, ARestartWithNoTimeAwayChangesNoRecord) {
    const Json played = RunForSummary(
        {"run", "--autopilot", "--seconds", "200", "--seed", "5", "--start-time", std::to_string(START)},
        "played");
    ASSERT_TRUE(played.is_object());
    const std::set<std::string> keys = Keys();
    std::map<std::string, Json> before;
    for (const std::string& key : keys)
        before[key] = Stored(key);

    // Started at the very second the first run stopped, and stopped within it.
    RunForSummary({"run", "--frames", "3", "--start-time", std::to_string(START + 200)}, "restart");
    EXPECT_EQ(Keys(), keys);
    for (const std::string& key : keys) {
        Json stored = Stored(key);
        if (key.starts_with("LevelCompletePanel/") && stored.is_object() && before[key].is_object()) {
            // The level's play clock counts the restart's own three frames, and only those.
            const double counted = stored.value("playSeconds", 0.0) - before[key].value("playSeconds", 0.0);
            EXPECT_GE(counted, 0.0) << key;
            EXPECT_LE(counted, 3.5 / 60.0) << key;
            stored["playSeconds"] = before[key]["playSeconds"];
        }
        EXPECT_EQ(stored, before[key]) << key;
    }
}

}  // namespace
}  // namespace sw::e2e
