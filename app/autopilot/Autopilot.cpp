#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/economy/SugarCane.h"
#include "game/player/ResourceObject.h"
#include "platform/core/World.h"

namespace sw::app {
namespace {

using platform::Vec3;

// A stay at a spot that changed nothing: the target is left alone this long, so that the next
// plan goes elsewhere (and a zone is walked into afresh when it is chosen again).
constexpr double IDLE_AVOID_SECONDS = 3;
// Not worth it for this long ends a stay: transfers land a tick or two apart.
constexpr double POINTLESS_SECONDS = 0.15;
// A harvest without a chop for this long touches the screen once more.
constexpr double RETOUCH_SECONDS = 1.2;
// A zone that should be moving items but has done nothing this long is walked into again.
constexpr double REENTER_SECONDS = 0.35;
// Pushed this far off the spot, walk back.
constexpr float DRIFTED = 0.6f;

float FlatDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool IsZoneTask(const AutopilotTask& task) {
    return task.activity == Activity::Collect || task.activity == Activity::Donate ||
           task.activity == Activity::Upgrade;
}

bool SameSpot(const std::optional<Vec3>& a, const std::optional<Vec3>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || FlatDistance(*a, *b) < 0.5f;
}

// Folds a value into a running hash (unsigned, so that it wraps instead of overflowing).
std::int64_t Mix(std::int64_t seed, std::int64_t value) {
    const auto mixed = static_cast<std::uint64_t>(seed) * 1000003u + static_cast<std::uint64_t>(value);
    return static_cast<std::int64_t>(mixed);
}

}  // namespace

Autopilot::Autopilot(platform::World& world, platform::ScriptedInput& input, std::uint32_t seed,
                     PlayStyle style)
    : world_(world),
      input_(input),
      style_(style),
      styleRandom_(seed ^ 0x9e3779b9u),
      steering_(input),
      planner_(seed) {}

void Autopilot::BeforeFrame() {
    const double now = world_.GetTime().unscaledTime;
    if (!view_.Refresh(world_)) {
        // The launch scene, or a level loading: nothing to hold.
        steering_.Release(nullptr);
        task_.reset();
        character_ = {};
        return;
    }
    // Nothing below changes the game, only the input it reads next: one look serves the frame.
    const LevelView::Look look(view_);
    if (view_.Character() != character_.Get()) {
        // A new level: whatever was planned belonged to the last one.
        character_ = platform::Ref<platform::Transform>(*view_.Character());
        task_.reset();
        lastZone_ = {};
        steering_.Release(nullptr);
        // A player's first press is what starts a level (its LevelStart); the joystick's finger
        // alone is not one of the presses the level listens for.
        input_.TapButton("Confirm");
    }
    if (!view_.CanWalk()) {
        // A flight or a camera look: the stick does nothing now, so nothing counts as stuck.
        steering_.Rest(view_.Stick(), steering_.FingerDown());
        lastCloser_ = now;
        return;
    }
    if (task_ && !SameSpot(arrowAtPlan_, view_.ArrowSpot())) End(now);
    if (!task_) {
        if (Hesitating(now)) {
            steering_.Rest(view_.Stick(), false);
            return;
        }
        Begin(Choose(now), now);
    }
    if (phase_ == Phase::Walking) {
        Walk(now);
    } else {
        Stand(now);
    }
}

AutopilotTask Autopilot::Choose(double now) {
    AutopilotTask task = planner_.Next(view_, now);
    if (style_ != PlayStyle::Human || task.fromArrow || task.activity == Activity::Wait) return task;
    if (!std::bernoulli_distribution(HumanPace::OTHER_TASK_CHANCE)(styleRandom_)) return task;
    planner_.Avoid(task, now, HumanPace::OTHER_TASK_DELAY);
    AutopilotTask other = planner_.Next(view_, now);
    // With nothing else to do a person does the obvious thing after all.
    return other.activity == Activity::Wait ? task : other;
}

bool Autopilot::Hesitating(double now) {
    if (style_ != PlayStyle::Human) return false;
    if (now < hesitateUntil_) return true;
    if (!nextPauseAt_) {
        nextPauseAt_ = now + std::exponential_distribution<double>(
                                 1 / HumanPace::MEAN_SECONDS_BETWEEN_PAUSES)(styleRandom_);
    }
    if (now < *nextPauseAt_) return false;
    hesitateUntil_ = now + std::uniform_real_distribution<double>(HumanPace::PAUSE_MIN,
                                                                  HumanPace::PAUSE_MAX)(styleRandom_);
    nextPauseAt_.reset();
    return true;
}

void Autopilot::MaybeWander(double now) {
    if (style_ != PlayStyle::Human || reenter_) return;
    if (!std::bernoulli_distribution(HumanPace::WANDER_CHANCE)(styleRandom_)) return;
    const Vec3 here = view_.CharacterPosition();
    Vec3 toGoal = task_->where - here;
    toGoal.y = 0;
    const float distance = glm::length(toGoal);
    // A short step is walked straight: wandering off it would be no detour but a miss.
    if (distance < 3) return;
    const double degrees = std::uniform_real_distribution<double>(
        HumanPace::WANDER_MIN_DEGREES, HumanPace::WANDER_MAX_DEGREES)(styleRandom_);
    const float angle = glm::radians(static_cast<float>(degrees)) *
                        (std::bernoulli_distribution(0.5)(styleRandom_) ? 1.0f : -1.0f);
    const Vec3 way = toGoal / distance;
    const Vec3 turned(way.x * std::cos(angle) - way.z * std::sin(angle), 0,
                      way.x * std::sin(angle) + way.z * std::cos(angle));
    const double seconds = std::uniform_real_distribution<double>(
        HumanPace::WANDER_MIN_SECONDS, HumanPace::WANDER_MAX_SECONDS)(styleRandom_);
    detourDirection_ = turned;
    detourUntil_ = now + seconds;
    wandering_ = true;
    lastCloser_ = detourUntil_;
}

void Autopilot::Begin(AutopilotTask task, double now) {
    const Vec3 here = view_.CharacterPosition();
    // Standing in the zone already, after a stay there: its loop may have ended (an upgrade
    // bought), and only walking in again starts it anew.
    const bool inZoneAgain = IsZoneTask(task) && lastZone_.IsAlive() &&
                             lastZone_.Get() == task.zone.collider.Get() &&
                             task.zone.Touches(here, view_.BodyRadius());
    task_ = std::move(task);
    reenter_ = false;
    reentries_ = 0;
    NoteZonesInTheWay();
    if (inZoneAgain) StepOut();
    ++tasksBegun_;
    phase_ = Phase::Walking;
    bestDistance_ = FlatDistance(task_->where, here);
    lastCloser_ = now;
    detours_ = 0;
    detourUntil_ = -1;
    wandering_ = false;
    pointlessSince_.reset();
    retouch_ = false;
    lastTouch_ = now;
    arrowAtPlan_ = view_.ArrowSpot();
    MaybeWander(now);
}

void Autopilot::NoteZonesInTheWay() {
    inTheWay_.clear();
    const float radius = view_.BodyRadius();
    for (game::Facility* facility : view_.VisibleFacilities()) {
        for (const ZoneView& zone : view_.Zones(*facility)) {
            if (zone.kinds == game::FCType::Info || zone.kinds == game::FCType::None) continue;
            if (IsZoneTask(*task_) && zone.collider.Get() == task_->zone.collider.Get()) continue;
            ZoneFootprint footprint = zone.Footprint();
            // A zone the spot itself touches is walked into whatever the way.
            if (footprint.OutsideBy(task_->where) < radius) continue;
            inTheWay_.push_back({footprint, 0, -1});
        }
    }
}

Vec3 Autopilot::AroundZones(const Vec3& here, const Vec3& direction, float distance) {
    if (inTheWay_.empty()) return direction;
    const float radius = view_.BodyRadius() + 0.05f;
    // Only the zones a step of the look-ahead could touch, whichever way is tried (the turns keep
    // the direction's length); one the body is already in is left by any way.
    const float lookAhead = (std::min(1.6f, distance) + 0.01f) * glm::length(direction) * 1.001f + 0.01f;
    near_.clear();
    for (ZoneInTheWay& zone : inTheWay_) {
        if (zone.reachFor != radius) {
            zone.reach = zone.footprint.Reach(radius);
            zone.reachFor = radius;
        }
        const float dx = here.x - zone.footprint.centre.x;
        const float dz = here.z - zone.footprint.centre.z;
        const float within = zone.reach + lookAhead;
        if (dx * dx + dz * dz > within * within) continue;
        if (zone.footprint.OutsideBy(here) < radius) continue;
        near_.push_back(&zone.footprint);
    }
    if (near_.empty()) return direction;
    const auto blocked = [&](const Vec3& way) {
        for (const ZoneFootprint* zone : near_) {
            for (float ahead = 0.4f; ahead <= std::min(1.6f, distance) + 1e-4f; ahead += 0.4f) {
                if (zone->OutsideBy(here + way * ahead) < radius) return true;
            }
        }
        return false;
    };
    if (!blocked(direction)) return direction;
    for (float degrees = 30; degrees <= 150; degrees += 30) {
        for (const float side : {turnSide_, -turnSide_}) {
            const float angle = glm::radians(degrees) * side;
            const Vec3 turned(direction.x * std::cos(angle) - direction.z * std::sin(angle), 0,
                              direction.x * std::sin(angle) + direction.z * std::cos(angle));
            if (!blocked(turned)) {
                turnSide_ = side;
                return turned;
            }
        }
    }
    return direction;  // boxed in: straight on, through
}

void Autopilot::StepOut() {
    // The nearest point, in one of eight directions, where the body touches neither this zone
    // nor the facility's other working zones.
    const Vec3 here = view_.CharacterPosition();
    const float radius = view_.BodyRadius() + 0.1f;
    std::vector<ZoneView> zones;
    if (game::Facility* facility = task_->facility.Get()) {
        for (const ZoneView& zone : view_.Zones(*facility)) {
            if (zone.kinds != game::FCType::Info) zones.push_back(zone);
        }
    }
    const auto clear = [&](const Vec3& point) {
        return !task_->zone.Touches(point, radius) &&
               std::none_of(zones.begin(), zones.end(),
                            [&](const ZoneView& z) { return z.Touches(point, radius); });
    };
    Vec3 best = here + Vec3(0, 0, -3);
    float bestLength = std::numeric_limits<float>::max();
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 4;
        const Vec3 direction(std::cos(angle), 0, std::sin(angle));
        for (float length = 0.25f; length < std::min(bestLength, 6.0f); length += 0.25f) {
            if (clear(here + direction * length)) {
                best = here + direction * length;
                bestLength = length;
                break;
            }
        }
    }
    exitPoint_ = best;
    reenter_ = true;
    phase_ = Phase::Walking;
}

void Autopilot::End(double now) {
    if (task_ && IsZoneTask(*task_) && phase_ == Phase::AtSpot) lastZone_ = task_->zone.collider;
    if (task_ && style_ == PlayStyle::Human) {
        hesitateUntil_ = now + std::uniform_real_distribution<double>(HumanPace::REACTION_MIN,
                                                                      HumanPace::REACTION_MAX)(styleRandom_);
    }
    task_.reset();
    phase_ = Phase::Walking;
}

bool Autopilot::Arrived() const {
    const Vec3 here = view_.CharacterPosition();
    const float distance = FlatDistance(here, task_->where);
    switch (task_->activity) {
        case Activity::Harvest:
            if (const game::SugarCane* plant = task_->plant.Get()) {
                if (FlatDistance(view_.ToolPosition(), plant->GetTransform().Position()) <
                    view_.ToolReach() * 0.6f)
                    return true;
            }
            return distance < ARRIVED;
        case Activity::Gather:
            return distance < 0.3f;
        default:
            return distance < ARRIVED;
    }
}

void Autopilot::Walk(double now) {
    if (!AutopilotPlanner::StillWorthGoing(*task_, view_)) {
        End(now);
        steering_.Rest(view_.Stick(), true);
        return;
    }
    const Vec3 here = view_.CharacterPosition();
    if (reenter_ && !task_->zone.Touches(here, view_.BodyRadius() + 0.05f)) {
        reenter_ = false;
        bestDistance_ = FlatDistance(here, task_->where);
        lastCloser_ = now;
    }
    if (!reenter_ && Arrived()) {
        phase_ = Phase::AtSpot;
        arrivedAt_ = now;
        signature_ = Signature();
        lastChange_ = now;
        changedAtSpot_ = false;
        Stand(now);
        return;
    }
    const Vec3 goal = reenter_ ? exitPoint_ : task_->where;
    Vec3 toGoal = goal - here;
    toGoal.y = 0;
    const float distance = glm::length(toGoal);

    if (distance < bestDistance_ - STUCK_PROGRESS) {
        bestDistance_ = distance;
        lastCloser_ = now;
    } else if (now - lastCloser_ > STUCK_SECONDS && now >= detourUntil_) {
        if (++detours_ > MAX_DETOURS) {
            planner_.Avoid(*task_, now, AVOID_SECONDS);
            End(now);
            steering_.Rest(view_.Stick(), true);
            return;
        }
        // A step aside, to the left or the right at random, then on toward the goal.
        const Vec3 across = glm::normalize(Vec3(-toGoal.z, 0, toGoal.x) + Vec3(1e-6f, 0, 0));
        detourDirection_ = std::bernoulli_distribution(0.5)(planner_.Random()) ? across : -across;
        detourUntil_ = now + DETOUR_SECONDS;
        wandering_ = false;
        lastCloser_ = now + DETOUR_SECONDS;
        bestDistance_ = distance;
    }

    const std::optional<Vec3> forward = view_.CameraForward();
    platform::OnScreenJoystick* stick = view_.Stick();
    if (!forward || !stick || distance < 1e-4f) {
        steering_.Rest(stick, true);
        return;
    }
    if (now < detourUntil_) {
        // A wander keeps clear of the zones as it goes: walking through one would start its loop
        // (goods nobody takes onto the stack, coins into an upgrade).
        const Vec3 way = wandering_ ? AroundZones(here, detourDirection_, 2.0f) : detourDirection_;
        steering_.Push(*stick, *forward, way, 1);
        return;
    }
    // Ease off near the goal, so that the last frame's step ends on it rather than past it.
    const float frame = std::max(world_.GetTime().unscaledDeltaTime, 1.0f / 240.0f);
    const float stride = std::max(view_.WalkSpeed() * frame, 1e-3f);
    const Vec3 way = reenter_ ? toGoal / distance : AroundZones(here, toGoal / distance, distance);
    steering_.Push(*stick, *forward, way, std::min(1.0f, distance / stride));
}

void Autopilot::Stand(double now) {
    const Vec3 here = view_.CharacterPosition();
    const bool harvesting = task_->activity == Activity::Harvest;
    if (!harvesting && FlatDistance(here, task_->where) > DRIFTED) {
        phase_ = Phase::Walking;
        bestDistance_ = FlatDistance(here, task_->where);
        lastCloser_ = now;
        return;
    }
    // Lifted among the plants (the sickle swings) and while waiting; on the stick otherwise.
    bool fingerDown = !(harvesting || task_->activity == Activity::Wait);
    if (retouch_) {
        fingerDown = true;
        retouch_ = false;
    }
    steering_.Rest(view_.Stick(), fingerDown);

    if (task_->activity == Activity::Wait) {
        if (now - arrivedAt_ >= task_->waitSeconds) End(now);
        return;
    }
    const std::int64_t signature = Signature();
    if (signature != signature_) {
        signature_ = signature;
        lastChange_ = now;
        changedAtSpot_ = true;
    }
    if (AutopilotPlanner::StillWorthIt(*task_, view_)) {
        pointlessSince_.reset();
    } else if (!pointlessSince_) {
        pointlessSince_ = now;
    }
    const bool pointless = pointlessSince_ && now - *pointlessSince_ >= POINTLESS_SECONDS;
    // A zone whose loop has stopped (an upgrade bought, a shared loop ended by leaving the zone
    // beside it) starts again only when walked into afresh: step out and back in, once.
    if (!pointless && IsZoneTask(*task_) && reentries_ == 0 && now - lastChange_ >= REENTER_SECONDS &&
        AutopilotPlanner::ExpectsTransfers(*task_, view_)) {
        ++reentries_;
        StepOut();
        return;
    }
    if (pointless || now - lastChange_ >= task_->patience) {
        if (!changedAtSpot_) planner_.Avoid(*task_, now, IDLE_AVOID_SECONDS);
        End(now);
        return;
    }
    if (harvesting && !steering_.FingerDown() && now - std::max(lastChange_, lastTouch_) >= RETOUCH_SECONDS) {
        retouch_ = true;
        lastTouch_ = now;
    }
}

std::int64_t Autopilot::Signature() const {
    std::int64_t signature = Mix(LevelView::WalletTotal(), view_.StackCount());
    if (const game::Facility* facility = task_->facility.Get()) {
        const game::FacilityData& data = facility->mainData;
        signature = Mix(signature, data.level);
        signature = Mix(signature, data.rawMatAmount);
        signature = Mix(signature, data.productAmount);
        signature = Mix(signature, data.upgradeReqAmount);
    }
    if (task_->activity == Activity::Harvest) {
        for (const game::SugarCane* plant : view_.Plants())
            signature = Mix(signature, plant->chopCount + (plant->IsRegrowing() ? 100 : 0));
        signature = Mix(signature, static_cast<std::int64_t>(view_.LooseItems().size()));
    }
    if (const game::ResourceObject* item = task_->item.Get())
        signature = Mix(signature, item->IsFlying() ? 1 : 2);
    return signature;
}

}  // namespace sw::app
