#pragma once
// A run's balance trace: one JSON object a line (the format is in README.md), written as the game
// plays. It looks at the level once a frame, after the game's own updates, the way the summary
// reads it at the end: the registry's facilities, the wallet and the markets' queues. What changed
// since the last frame becomes an event (a payment, an upgrade, a research step, an unlock, a sale,
// the chest emptied, the door paid, a level loaded); once a simulated second it writes a sample of
// the wallet and of every visible producer's stocks and state. The game's classes know nothing of
// it.
//
// Cheap by design: a frame compares a few integers per facility, and only changes and the
// once-a-second sample are formatted.

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace sw::platform {
class Behaviour;
class SceneManager;
class World;
}  // namespace sw::platform

namespace sw::game {
class Customer;
class Facility;
class FacilitiesManager;
}  // namespace sw::game

namespace sw::app {

// What a producer does in a sample: making things, waiting for its input, stopped by a full
// output, or not running (no timer yet, or a market without a customer in line).
enum class ProducerState : std::uint8_t { Working, Starved, Blocked, Idle };
[[nodiscard]] const char* ProducerStateName(ProducerState state);

class RunTrace {
  public:
    // Writes to `out` from the next frame on, until destroyed. `out` outlives the trace.
    RunTrace(platform::World& world, platform::SceneManager& scenes, std::ostream& out);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // Once a frame, after the game's updates (the probe calls it).
    void AfterFrame();
    // The last line: how the run ended, for a reader that must tell a cut trace from a whole one.
    void Finish(const nlohmann::json& end);

  private:
    enum class Kind : std::uint8_t { Chest, Research, Field, Factory, Market, Door, Other };

    // What the trace compares frame to frame of one facility.
    struct Watched {
        platform::Ref<game::Facility> facility;
        Kind kind = Kind::Other;
        std::string name;
        bool visible = false;
        std::int32_t level = 0;
        std::int32_t owed = 0;  // upgradeReqAmount
        std::int32_t product = 0;
        bool doorPaid = false;
        std::vector<const game::Customer*> queue;  // a market's line, front first
    };

    void StartLevel(const game::FacilitiesManager& registry);
    void Compare(Watched& watched);
    void Sample();
    void Write(const nlohmann::json& line);
    [[nodiscard]] double Now() const;

    platform::World& world_;
    platform::SceneManager& scenes_;
    std::ostream& out_;
    platform::Ref<platform::Behaviour> probe_;
    const game::FacilitiesManager* registry_ = nullptr;
    std::vector<Watched> watched_;
    std::size_t loadsSeen_ = 0;
    int level_ = -1;
    std::int64_t lastSampleSecond_ = -1;
};

}  // namespace sw::app
