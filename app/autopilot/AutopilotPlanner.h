#pragma once
// The autopilot's judgement: what to do next, from what the player sees.
//
// While the tutorial's arrow is shown and there is something to do where it points, that comes
// first. Otherwise the plan is greedy, first match wins:
//   1. pay the level door when the coins carried cover its price;
//   2. empty a treasure chest into a stack with room;
//   3. buy the cheapest upgrade or research that helps and that the stack covers in full, or, when
//      its price is more than the stack holds, pay a half stack toward it (payments are kept: a
//      player whose stack is small for the level, as on a save that starts there, still buys);
//   4. pay the door what is carried when its price is more than the stack could ever hold;
//   5. collect the market's coins; feed a market the goods it buys; collect a factory's products;
//      feed a factory its raw material; with a full stack and none of these worth a trip, pay the
//      door the coins carried;
//   6. pick up the items lying in the field; harvest the plants that stand;
//   7. wait by a factory that is still producing, or by the field while it grows back.
// Within a rule the nearest building wins. The chain's trips in rule 5 first wait for a
// worthwhile load (a fifth of the stack, or whatever fills the pile they go to); after the field
// any load will do. Goods that the research station's open step asks for are kept instead of
// being sold or fed (the whole step, or a half stack of a step the stack cannot hold, when the
// level can make them). Nothing
// is harvested or collected that the level has no use for (no visible market, factory or research
// step takes it), so the stack never fills with goods nobody takes: a full stack can take nothing
// else, and there is no way to put goods down.
//
// A task names what to do and where to stand; StillWorthIt tells, each frame, whether standing
// there still achieves something.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autopilot/AutopilotView.h"
#include "game/economy/Facility.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sw::game {
class ResourceObject;
class SugarCane;
}  // namespace sw::game

namespace sw::app {

enum class Activity : std::uint8_t { Collect, Donate, Upgrade, Harvest, Gather, Wait };

struct AutopilotTask {
    Activity activity = Activity::Wait;
    // Zone tasks: the facility and the zone stood in.
    platform::Ref<game::Facility> facility;
    ZoneView zone;
    // Gather: the item walked to. Harvest: the plant stood on.
    platform::Ref<game::ResourceObject> item;
    platform::Ref<game::SugarCane> plant;
    // Where to stand.
    platform::Vec3 where{0};
    // Seconds at the spot without anything changing before the task counts as done.
    float patience = 0.5f;
    // Wait: how long.
    float waitSeconds = 1;
    // Chosen because the tutorial's arrow points there.
    bool fromArrow = false;
    // Collecting at a factory: stay for the batches still to come, not only for what is there.
    bool linger = false;
    // An upgrade ends with the level it buys.
    std::int32_t levelAtStart = 0;
};

// "collect at Factory", "harvest", ...: for progress lines and logs.
[[nodiscard]] std::string Describe(const AutopilotTask& task);

class AutopilotPlanner {
  public:
    explicit AutopilotPlanner(std::uint32_t seed) : rng_(seed) {}

    // The next task; a Wait when there is nothing to do.
    [[nodiscard]] AutopilotTask Next(const LevelView& view, double now);
    // Whether standing at the task's spot still achieves something.
    [[nodiscard]] static bool StillWorthIt(const AutopilotTask& task, const LevelView& view);
    // Whether the zone's loop should be moving items every tick now (not a factory that is only
    // expected to make more).
    [[nodiscard]] static bool ExpectsTransfers(const AutopilotTask& task, const LevelView& view);
    // Whether the task is still worth walking to.
    [[nodiscard]] static bool StillWorthGoing(const AutopilotTask& task, const LevelView& view);
    // Leaves the task's target out of plans for `seconds` (it could not be reached).
    void Avoid(const AutopilotTask& task, double now, double seconds);

    // What a facility's upgrade is paid in (none when there is nothing left to buy).
    [[nodiscard]] static std::optional<game::ResourceType> PaymentKind(const game::Facility& facility);

    [[nodiscard]] std::mt19937& Random() { return rng_; }

  private:
    struct Avoided {
        const platform::Object* target;
        Activity activity;
        double until;
    };

    [[nodiscard]] std::optional<AutopilotTask> FromArrow(const LevelView& view, double now);
    [[nodiscard]] std::optional<AutopilotTask> Greedy(const LevelView& view, double now);
    // A zone task at `facility`, standing where only that zone (of the facility's) is touched if
    // such a place exists; none when the facility has no zone of the kind, or it is avoided.
    [[nodiscard]] std::optional<AutopilotTask> AtZone(const LevelView& view, game::Facility& facility,
                                                      Activity activity, double now) const;
    // The same task with its spot still to be found: whether a task is worth it does not depend
    // on where it is stood, and finding the spot tests many points against many zones.
    [[nodiscard]] std::optional<AutopilotTask> UnplacedAtZone(const LevelView& view, game::Facility& facility,
                                                              Activity activity, double now) const;
    static void Place(const LevelView& view, game::Facility& facility, AutopilotTask& task);
    [[nodiscard]] std::optional<AutopilotTask> Harvest(const LevelView& view, double now) const;
    [[nodiscard]] std::optional<AutopilotTask> Gather(const LevelView& view, double now) const;
    [[nodiscard]] bool IsAvoided(const platform::Object* target, Activity activity, double now) const;

    std::mt19937 rng_;
    std::vector<Avoided> avoided_;
};

}  // namespace sw::app
