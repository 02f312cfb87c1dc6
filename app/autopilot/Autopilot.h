#pragma once
// The autopilot plays the game the way a player does: it looks at what the screen shows
// (LevelView) and answers only with input: a finger on the screen and the on-screen joystick
// pushed relative to the camera (AutopilotSteering). It never calls a game operation and never
// changes the game's state.
//
// Each frame, before the world steps, BeforeFrame walks toward the spot of the current task, or
// stands there while the task still achieves something, and asks the planner for the next task
// when it is done. Walking keeps a finger on the screen; standing among plants lifts it so that
// the farm tool swings. A walk turns around the zones in its way (crossing one would start its
// loop: coins paid, goods fed or taken). A walk that stops getting closer tries a step aside, and
// after several tries the task's target is left out of plans for a while.
//
// Deterministic: the same level, seed and frame times give the same input, frame by frame.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/autopilot/AutopilotPlanner.h"
#include "app/autopilot/AutopilotSteering.h"
#include "app/autopilot/AutopilotView.h"
#include "app/autopilot/PlayStyle.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sw::platform {
class World;
}

namespace sw::app {

class Autopilot {
  public:
    // A walk that has not got this much closer in STUCK_SECONDS of walking is stuck.
    static constexpr float STUCK_PROGRESS = 0.25f;
    static constexpr double STUCK_SECONDS = 1.5;
    static constexpr double DETOUR_SECONDS = 0.8;
    static constexpr int MAX_DETOURS = 4;
    // A target that could not be reached stays out of plans this long.
    static constexpr double AVOID_SECONDS = 20;
    // How close counts as standing on the task's spot.
    static constexpr float ARRIVED = 0.15f;

    Autopilot(platform::World& world, platform::ScriptedInput& input, std::uint32_t seed,
              PlayStyle style = PlayStyle::Efficient);

    // Looks at the screen and sets this frame's input. Call before each World::Step.
    void BeforeFrame();

    [[nodiscard]] const std::optional<AutopilotTask>& CurrentTask() const { return task_; }
    [[nodiscard]] const LevelView& View() const { return view_; }
    // Tasks begun so far.
    [[nodiscard]] std::uint64_t TasksBegun() const { return tasksBegun_; }
    [[nodiscard]] PlayStyle Style() const { return style_; }

  private:
    enum class Phase : std::uint8_t { Walking, AtSpot };

    void Begin(AutopilotTask task, double now);
    // The planner's next task, or for a human-paced player now and then the one after it.
    [[nodiscard]] AutopilotTask Choose(double now);
    // A human-paced player between tasks: still reacting, or pausing. True while it stands idle.
    [[nodiscard]] bool Hesitating(double now);
    // A human-paced walk that starts off at an angle.
    void MaybeWander(double now);
    void End(double now);
    void Walk(double now);
    void Stand(double now);
    // Walks out of the task's zone first (to walk into it again).
    void StepOut();
    // The zones a walk to the task's spot should not cross: walking through a zone starts its
    // loop for as long as the body is in it (coins paid, goods fed or taken).
    void NoteZonesInTheWay();
    // `direction`, or the nearest turn of it that does not walk into one of those zones.
    [[nodiscard]] platform::Vec3 AroundZones(const platform::Vec3& here, const platform::Vec3& direction,
                                             float distance);
    [[nodiscard]] bool Arrived() const;
    // What the task changes while it is worked at, to tell a task that achieves nothing.
    [[nodiscard]] std::int64_t Signature() const;

    platform::World& world_;
    platform::ScriptedInput& input_;
    PlayStyle style_;
    // The human pace draws from a generator of its own, so that the efficient style plays exactly
    // as it always has for a seed.
    std::mt19937 styleRandom_;
    double hesitateUntil_ = -1;
    std::optional<double> nextPauseAt_;
    AutopilotSteering steering_;
    LevelView view_;
    AutopilotPlanner planner_;
    std::optional<AutopilotTask> task_;
    std::uint64_t tasksBegun_ = 0;
    Phase phase_ = Phase::Walking;

    // Walking.
    float bestDistance_ = 0;
    double lastCloser_ = 0;
    double lastWalkFrame_ = 0;
    int detours_ = 0;
    double detourUntil_ = -1;
    platform::Vec3 detourDirection_{0};
    // The detour is a human-paced wander rather than a step aside from being stuck.
    bool wandering_ = false;

    // At the spot.
    double arrivedAt_ = 0;
    std::int64_t signature_ = 0;
    double lastChange_ = 0;
    std::optional<double> pointlessSince_;
    bool changedAtSpot_ = false;
    // The farm tool starts swinging on a release: after a swing-less while the finger touches
    // once and lifts again.
    bool retouch_ = false;
    double lastTouch_ = 0;

    // The arrow's spot the plan was made for: a new one asks for a new plan.
    std::optional<platform::Vec3> arrowAtPlan_;

    // The level's character: another one means another level.
    platform::Ref<platform::Transform> character_;
    // The zone of the last stay, and whether the current task first steps out of it (to
    // `exitPoint_`) to walk in again.
    platform::Ref<platform::Collider> lastZone_;
    bool reenter_ = false;
    struct ZoneInTheWay {
        ZoneFootprint footprint;
        float reach;     // ZoneFootprint::Reach for the body's radius `reachFor`
        float reachFor;  // negative until worked out
    };
    std::vector<ZoneInTheWay> inTheWay_;
    // The ones near enough to matter for this frame's walk (kept to spare an allocation a frame).
    std::vector<const ZoneFootprint*> near_;
    // The side the last turn around a zone went (1 left, -1 right), tried first the next time.
    float turnSide_ = 1;
    int reentries_ = 0;
    platform::Vec3 exitPoint_{0};
};

}  // namespace sw::app
