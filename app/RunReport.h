#pragma once
// What a headless run tells about the game: the broadcasts it saw, the levels completed and how
// long each took, and the state of the running level (wallet, facilities, tutorial, abilities),
// in the JSON shapes of the run summary (see README.md).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "tween/GameEvent.h"

namespace sw::platform {
class Behaviour;
class SceneManager;
class World;
}  // namespace sw::platform

namespace sw::app {

class Autopilot;
class GameHost;

inline constexpr std::size_t GAME_EVENT_COUNT = 10;

// A level completed during the run.
struct LevelCompletion {
    int level = 0;               // its level index (build index - 1)
    double simSeconds = 0;       // simulated seconds from its load (or the run's start) to completion
    double atSimSeconds = 0;     // the run's simulated time at completion
    std::int32_t coins = 0;      // the coins carried then (the finish report's score)
    std::uint64_t upgrades = 0;  // facility upgrades completed from its load to its completion
};

// Watches a run from a listener that survives scene loads: counts every game event and notes
// each completed level.
class RunRecorder {
  public:
    RunRecorder(platform::World& world, platform::SceneManager& scenes);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // After each frame: notes level loads (a completed level's time counts from its load).
    void AfterFrame();

    [[nodiscard]] const std::array<std::uint64_t, GAME_EVENT_COUNT>& EventCounts() const { return counts_; }
    [[nodiscard]] const std::vector<LevelCompletion>& Completions() const { return completions_; }
    // Scene loads since the last completion: the next level has loaded once this is above zero.
    [[nodiscard]] int LoadsSinceCompletion() const { return loadsSinceCompletion_; }
    // The simulated time of the last completion.
    [[nodiscard]] double LastCompletionAt() const;

    [[nodiscard]] nlohmann::json EventsJson() const;
    [[nodiscard]] nlohmann::json CompletionsJson() const;

  private:
    void OnEvent(tween::GameEvent event);

    platform::World& world_;
    platform::SceneManager& scenes_;
    platform::Ref<platform::Behaviour> listener_;
    std::array<std::uint64_t, GAME_EVENT_COUNT> counts_{};
    std::vector<LevelCompletion> completions_;
    std::size_t loadsSeen_ = 0;
    double levelStartedAt_ = 0;
    std::uint64_t upgradesAtLevelStart_ = 0;
    int loadsSinceCompletion_ = 0;
};

// The name of a game event as the summary writes it ("LevelComplete").
[[nodiscard]] const char* GameEventName(tween::GameEvent event);

// The running level as the summary shows it; null members where the level has none.
[[nodiscard]] nlohmann::json WalletJson();
// Every facility of the level's registry, hidden ones included:
// {"type", "name", "guid", "visible", "mainData", "piles": {"raw": n, "product": n}}.
[[nodiscard]] nlohmann::json FacilitiesJson();
[[nodiscard]] nlohmann::json AbilitiesJson();
// {"step": n, "enabled": bool}: the tutorial's step and whether it still runs.
[[nodiscard]] nlohmann::json TutorialJson(const platform::World& world);
// {"isFirstTimeEnteringLevel": bool}: whether the level's entry flight is still to come or under way.
[[nodiscard]] nlohmann::json LevelSequenceJson(const platform::World& world);

// The largest resident set of the process so far, in KiB (getrusage).
[[nodiscard]] long PeakRssKiB();

// The level's members of the summary, read as the run leaves the level, before the quit's save
// changes anything.
struct LevelState {
    nlohmann::json wallet;
    nlohmann::json facilities;
    nlohmann::json abilities;
    nlohmann::json tutorial;
    nlohmann::json levelSequence;
};
[[nodiscard]] LevelState ReadLevelState(const platform::World& world);

// Draws the last frame offscreen at the input's screen size into `file` and says how it went:
// {"file", "width", "height", "written", "error" when not written}.
[[nodiscard]] nlohmann::json WriteScreenshotReport(platform::World& world, const std::filesystem::path& file);

// What the frame loop knows at its end that the world does not.
struct RunEnd {
    std::uint64_t frames = 0;
    double wallSeconds = 0;  // up to the quit's save included
    std::uint32_t seed = 0;
    bool stoppedBySignal = false;
    // With --until: how many levels were asked for and whether they were completed.
    std::optional<int> levelsWanted;
    bool untilReached = false;
    const Autopilot* autopilot = nullptr;
    nlohmann::json screenshot;  // null when none was asked for
    LevelState level;
    nlohmann::json saveNotices = nlohmann::json::array();  // what the player was told at start
    nlohmann::json finalSave;                              // whether the quit's save reached the file
};

// The run's JSON summary (see README.md for its members), from the host after the quit.
[[nodiscard]] nlohmann::json RunSummary(const GameHost& host, const RunRecorder& recorder, RunEnd end);

}  // namespace sw::app
