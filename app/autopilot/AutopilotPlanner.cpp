#include "app/autopilot/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/FacilitiesManager.h"
#include "game/economy/FacilityUnlockCondition.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/economy/TreasureFC.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "platform/core/SceneObject.h"

namespace sw::app {
namespace {

using game::FCType;
using game::ResourceType;
using platform::Vec3;

// Seconds at a spot without change before a task counts as done.
constexpr float ZONE_PATIENCE = 0.5f;
constexpr float HARVEST_PATIENCE = 2.5f;  // a swing, the fall of the drops, their settling
constexpr float GATHER_PATIENCE = 1.5f;   // a dropped item may be picked up 0.8 s after it falls
// Stand this much inside a zone's edge, so that small slips do not step out of it.
constexpr float ZONE_SLACK = 0.1f;

float FlatDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

FCType ZoneKind(Activity activity) {
    switch (activity) {
        case Activity::Collect:
            return FCType::Collect;
        case Activity::Donate:
            return FCType::Donate;
        case Activity::Upgrade:
            return FCType::Upgrade;
        default:
            return FCType::None;
    }
}

std::int32_t PileCount(const platform::Ref<game::ResourcePile>& pile) {
    return pile.IsAlive() ? pile->count() : 0;
}
bool PileFull(const platform::Ref<game::ResourcePile>& pile) {
    return !pile.IsAlive() || pile->isFull();
}

// The plant stands (can be chopped) and belongs to the level.
bool Standing(const game::SugarCane& plant) {
    return plant.IsActiveAndEnabled() && !plant.IsRegrowing();
}

bool IsLoose(const game::ResourceObject& item) {
    return item.GetSceneObject().IsActiveInHierarchy() && !item.IsFlying() &&
           item.GetSceneObject().GetComponent<game::ResourceObjectRigidBody>() != nullptr;
}

// Buying the facility's next level unlocks a building that is still hidden.
bool UnlocksABuilding(const game::Facility& facility) {
    const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get();
    if (!registry) return false;
    const std::int32_t next = facility.mainData.level + 1;
    for (const platform::Ref<game::Facility>& other : registry->facilities) {
        if (!other.IsAlive() || LevelView::IsVisible(*other)) continue;
        const auto* condition = other->GetSceneObject().GetComponent<game::FacilityUnlockCondition>();
        if (!condition) continue;
        const bool namesA =
            condition->requireFacilityA.Get() == &facility && condition->requireLevelA == next;
        const bool namesB =
            condition->requireFacilityB.Get() == &facility && condition->requireLevelB == next;
        if (namesA || namesB) return true;
    }
    return false;
}

// Some visible source makes `kind`: plants that drop it, a factory that produces it, a chest.
bool LevelMakes(const LevelView& view, ResourceType kind) {
    for (const game::SugarCane* plant : view.Plants()) {
        if (plant->resType == kind) return true;
    }
    for (const game::Facility* facility : view.VisibleFacilities()) {
        if (const auto* factory = platform::ComponentCast<const game::FactoryFC>(facility);
            factory && factory->productType == kind)
            return true;
        if (const auto* chest = platform::ComponentCast<const game::TreasureFC>(facility);
            chest && chest->resourcePile.IsAlive() && chest->resourcePile->resType == kind &&
            !chest->isPicked())
            return true;
    }
    return false;
}

// What is worth a trip to pay toward a price: all of it when the stack can hold it, else half a
// stack (payments are kept, so a price above the stack's capacity is paid in parts; waiting for
// all of it would wait for ever).
std::int32_t PaymentLoad(std::int32_t owed, std::int32_t capacity) {
    return owed > capacity ? std::max(1, (capacity + 1) / 2) : owed;
}

// Goods the research station's open step asks for: kept rather than sold or fed while fewer are
// carried than a payment trip takes. Only for goods the level makes.
struct Reservation {
    ResourceType kind = ResourceType::None;
};
std::optional<Reservation> ResearchReservation(const LevelView& view) {
    for (const game::Facility* facility : view.VisibleFacilities()) {
        const auto* research = platform::ComponentCast<const game::ResearchFC>(facility);
        if (!research || research->isResearchDone()) continue;
        const ResourceType kind = research->currentResearch()->resType;
        const std::int32_t owed = research->mainData.upgradeReqAmount;
        if (kind == ResourceType::Coin || owed <= 0) continue;
        if (LevelView::Held(kind) >= PaymentLoad(owed, view.StackCapacity()) || !LevelMakes(view, kind)) continue;
        return Reservation{kind};
    }
    return std::nullopt;
}
bool IsKept(const std::optional<Reservation>& reservation, ResourceType kind) {
    return reservation && reservation->kind == kind;
}

// Whether the level has a use for `kind`, now or later: coins always; goods that a visible market
// buys, that a visible factory turns into something useful, or that a research step still to be
// paid asks for.
bool EventuallyUseful(const LevelView& view, ResourceType kind, int depth = 0) {
    if (kind == ResourceType::Coin) return true;
    if (depth > 4) return false;  // a loop of factories feeding each other
    for (const Building& building : view.VisibleBuildings()) {
        if (const game::MarketFC* market = building.market; market && market->resTypes == kind) return true;
        if (const game::FactoryFC* factory = building.factory;
            factory && factory->consumeType == kind &&
            EventuallyUseful(view, factory->productType, depth + 1))
            return true;
        if (const game::ResearchFC* research = building.research; research && !research->isResearchDone()) {
            const auto& entries = research->researchEntries;
            for (std::size_t i = static_cast<std::size_t>(std::max(0, research->mainData.level));
                 i < entries.size(); ++i) {
                if (entries[i].resType == kind) return true;
            }
        }
    }
    return false;
}

// How many more of `kind` the level can take from the player now, beyond what is carried: the room
// on the piles of the factories (whose products are of use) and markets that take it, and what
// the research station's open step still asks for. Carrying more than that fills the stack with
// goods nobody takes, and a full stack can take nothing else.
std::int32_t StillUseful(const LevelView& view, ResourceType kind) {
    std::int32_t useful = 0;
    const auto roomOn = [](const platform::Ref<game::ResourcePile>& pile) {
        return pile.IsAlive() ? std::max(0, pile->maxAmount - pile->count()) : 0;
    };
    for (const Building& building : view.VisibleBuildings()) {
        if (const game::FactoryFC* factory = building.factory;
            factory && factory->consumeType == kind && EventuallyUseful(view, factory->productType))
            useful += roomOn(factory->rawMatPile);
        if (const game::MarketFC* market = building.market; market && market->resTypes == kind)
            useful += roomOn(market->rawMatPile);
        if (const game::ResearchFC* research = building.research;
            research && !research->isResearchDone() && research->currentResearch()->resType == kind)
            useful += std::max(0, research->mainData.upgradeReqAmount);
    }
    return useful - LevelView::Held(kind);
}

// StillUseful asked plant after plant: a field's plants drop one kind, so its answer is kept
// while the kind stays the same.
class StillUsefulByKind {
  public:
    explicit StillUsefulByKind(const LevelView& view) : view_(view) {}
    [[nodiscard]] std::int32_t operator()(ResourceType kind) {
        if (!known_ || kind != kind_) {
            known_ = true;
            kind_ = kind;
            useful_ = StillUseful(view_, kind);
        }
        return useful_;
    }

  private:
    const LevelView& view_;
    bool known_ = false;
    ResourceType kind_ = ResourceType::None;
    std::int32_t useful_ = 0;
};

// Products worth taking from a factory: what can be used now, and for goods a market sells a
// quarter stack more, so that the next trip to the market carries a load.
bool WorthCollecting(const LevelView& view, ResourceType kind) {
    if (kind == ResourceType::Coin) return true;
    std::int32_t wanted = StillUseful(view, kind);
    for (const Building& building : view.VisibleBuildings()) {
        if (const game::MarketFC* market = building.market; market && market->resTypes == kind) {
            wanted += view.StackCapacity() / 4;
            break;
        }
    }
    return wanted > 0;
}

// An upgrade worth buying: research always raises abilities or opens the next step; a market sells
// more; a factory makes more of something of use; a field only when its next level widens the reach of the
// farm tool; anything that unlocks a building.
bool Helps(const LevelView& view, const game::Facility& facility) {
    if (UnlocksABuilding(facility)) return true;
    if (platform::ComponentCast<const game::ResearchFC>(&facility) ||
        platform::ComponentCast<const game::MarketFC>(&facility))
        return true;
    if (const auto* factory = platform::ComponentCast<const game::FactoryFC>(&facility))
        return EventuallyUseful(view, factory->productType);
    if (platform::ComponentCast<const game::SugarCaneField>(&facility)) {
        const game::PlayerAbilities* abilities = game::PlayerAbilities::instance.Get();
        if (!abilities) return false;
        const std::int32_t next = facility.mainData.level + 1;
        return std::any_of(abilities->farmToolData.begin(), abilities->farmToolData.end(),
                           [&](const game::AbilityData& row) { return row.unlockLevel == next; });
    }
    return false;
}

}  // namespace

std::string Describe(const AutopilotTask& task) {
    const game::Facility* facility = task.facility.Get();
    const std::string at = facility ? " at " + facility->GetSceneObject().GetName() : "";
    switch (task.activity) {
        case Activity::Collect:
            return "collect" + at;
        case Activity::Donate:
            return "feed" + at;
        case Activity::Upgrade:
            return "pay" + at;
        case Activity::Harvest:
            return "harvest";
        case Activity::Gather:
            return "pick up";
        case Activity::Wait:
            return "wait";
    }
    return "wait";
}

std::optional<ResourceType> AutopilotPlanner::PaymentKind(const game::Facility& facility) {
    if (const auto* research = platform::ComponentCast<const game::ResearchFC>(&facility)) {
        if (research->isResearchDone()) return std::nullopt;
        return research->currentResearch()->resType;
    }
    if (const auto* door = platform::ComponentCast<const game::LevelDoor>(&facility)) {
        if (door->isLevelCompleted()) return std::nullopt;
        return ResourceType::Coin;
    }
    if (platform::ComponentCast<const game::TreasureFC>(&facility)) return std::nullopt;
    if (facility.isMaxLevel()) return std::nullopt;
    return ResourceType::Coin;
}

bool AutopilotPlanner::StillWorthIt(const AutopilotTask& task, const LevelView& view) {
    const LevelView::Look look(view);
    const bool room = view.StackRoom() > 0;
    game::Facility* facility = task.facility.Get();
    switch (task.activity) {
        case Activity::Collect: {
            if (!facility || !LevelView::IsVisible(*facility) || !room) return false;
            if (const auto* chest = platform::ComponentCast<const game::TreasureFC>(facility))
                return !chest->isPicked();
            if (const auto* market = platform::ComponentCast<const game::MarketFC>(facility))
                return market->mainData.productAmount > 0 && PileCount(market->productPile) > 0;
            if (const auto* factory = platform::ComponentCast<const game::FactoryFC>(facility)) {
                if (!WorthCollecting(view, factory->productType)) return false;
                if (PileCount(factory->productPile) > 0 || factory->productsOnLine() > 0) return true;
                // Waiting for the next batch is worth it only when nothing better was at hand.
                const game::FacilityData& data = factory->mainData;
                return task.linger && data.rawMatAmount >= std::max(1, data.rawMatAmountPerCycle) &&
                       data.productAmount < data.productAmountMax;
            }
            return false;
        }
        case Activity::Donate: {
            if (!facility || !LevelView::IsVisible(*facility)) return false;
            if (const auto* factory = platform::ComponentCast<const game::FactoryFC>(facility))
                return LevelView::Held(factory->consumeType) > 0 && !PileFull(factory->rawMatPile) &&
                       EventuallyUseful(view, factory->productType);
            if (const auto* market = platform::ComponentCast<const game::MarketFC>(facility))
                return LevelView::Held(market->resTypes) > 0 && !PileFull(market->rawMatPile);
            return false;
        }
        case Activity::Upgrade: {
            if (!facility || !LevelView::IsVisible(*facility)) return false;
            const std::optional<ResourceType> kind = PaymentKind(*facility);
            return kind && facility->mainData.level == task.levelAtStart &&
                   facility->mainData.upgradeReqAmount > 0 && LevelView::Held(*kind) > 0;
        }
        case Activity::Harvest: {
            if (!room) return false;
            const Vec3 tool = view.ToolPosition();
            const float reach = view.ToolReach();
            StillUsefulByKind useful(view);
            for (const game::SugarCane* plant : view.Plants()) {
                if (Standing(*plant) && FlatDistance(plant->GetTransform().Position(), tool) < reach &&
                    useful(plant->resType) > 0)
                    return true;
            }
            // The drops of the last plants cut are still falling or settling within reach.
            const Vec3 here = view.CharacterPosition();
            for (const game::ResourceObject* item : view.LooseItems()) {
                if (FlatDistance(item->GetTransform().Position(), here) < view.PickupRadius()) return true;
            }
            return false;
        }
        case Activity::Gather: {
            const game::ResourceObject* item = task.item.Get();
            const game::PlayerResourceStack* stack = game::PlayerResourceStack::instance.Get();
            return room && item && IsLoose(*item) && (!stack || stack->Accepts(item->type));
        }
        case Activity::Wait:
            return false;
    }
    return false;
}

bool AutopilotPlanner::ExpectsTransfers(const AutopilotTask& task, const LevelView& view) {
    const LevelView::Look look(view);
    if (!StillWorthIt(task, view)) return false;
    if (task.activity != Activity::Collect) return true;
    const auto* factory = platform::ComponentCast<const game::FactoryFC>(task.facility.Get());
    return !factory || PileCount(factory->productPile) > 0;
}

bool AutopilotPlanner::StillWorthGoing(const AutopilotTask& task, const LevelView& view) {
    const LevelView::Look look(view);
    switch (task.activity) {
        case Activity::Harvest: {
            const game::SugarCane* plant = task.plant.Get();
            return view.StackRoom() > 0 && plant && Standing(*plant) && StillUseful(view, plant->resType) > 0;
        }
        case Activity::Wait:
            return true;
        default:
            return StillWorthIt(task, view);
    }
}

void AutopilotPlanner::Avoid(const AutopilotTask& task, double now, double seconds) {
    const platform::Object* target = task.facility.Get();
    if (!target) target = task.item.Get();
    if (!target) target = task.plant.Get();
    if (!target) return;
    avoided_.push_back({target, task.activity, now + seconds});
}

bool AutopilotPlanner::IsAvoided(const platform::Object* target, Activity activity, double now) const {
    return std::any_of(avoided_.begin(), avoided_.end(), [&](const Avoided& a) {
        return a.target == target && a.activity == activity && a.until > now;
    });
}

AutopilotTask AutopilotPlanner::Next(const LevelView& view, double now) {
    const LevelView::Look look(view);
    std::erase_if(avoided_, [now](const Avoided& a) { return a.until <= now; });
    if (std::optional<AutopilotTask> task = FromArrow(view, now)) return *task;
    if (std::optional<AutopilotTask> task = Greedy(view, now)) return *task;
    AutopilotTask wait;
    wait.where = view.CharacterPosition();
    return wait;
}

std::optional<AutopilotTask> AutopilotPlanner::AtZone(const LevelView& view, game::Facility& facility,
                                                      Activity activity, double now) const {
    std::optional<AutopilotTask> task = UnplacedAtZone(view, facility, activity, now);
    if (task) Place(view, facility, *task);
    return task;
}

std::optional<AutopilotTask> AutopilotPlanner::UnplacedAtZone(const LevelView& view, game::Facility& facility,
                                                              Activity activity, double now) const {
    if (IsAvoided(&facility, activity, now)) return std::nullopt;
    const FCType kind = ZoneKind(activity);
    const std::vector<ZoneView>& zones = view.Zones(facility);
    const auto target = std::find_if(zones.begin(), zones.end(),
                                     [&](const ZoneView& zone) { return game::HasFlag(zone.kinds, kind); });
    if (target == zones.end()) return std::nullopt;

    AutopilotTask task;
    task.activity = activity;
    task.facility = platform::Ref<game::Facility>(facility);
    task.zone = *target;
    task.levelAtStart = facility.mainData.level;
    task.patience = ZONE_PATIENCE;
    if (const auto* factory = platform::ComponentCast<const game::FactoryFC>(&facility);
        factory && activity == Activity::Collect)
        task.patience = std::max(ZONE_PATIENCE, factory->mainData.productionCycle + 0.5f);
    return task;
}

void AutopilotPlanner::Place(const LevelView& view, game::Facility& facility, AutopilotTask& task) {
    const FCType kind = ZoneKind(task.activity);
    const std::vector<ZoneView>& zones = view.Zones(facility);
    const auto target = std::find_if(zones.begin(), zones.end(),
                                     [&](const ZoneView& zone) { return game::HasFlag(zone.kinds, kind); });

    // Zones that would start something else: the facility's other working zones (a market's
    // collect and upgrade loops stop each other), and the paying and feeding zones of the others.
    std::vector<ZoneView> conflicting;
    for (const ZoneView& zone : zones) {
        if (&zone != &*target && zone.kinds != FCType::Info && zone.kinds != target->kinds)
            conflicting.push_back(zone);
    }
    for (game::Facility* other : view.VisibleFacilities()) {
        if (other == &facility) continue;
        for (const ZoneView& zone : view.Zones(*other)) {
            if (game::HasFlag(zone.kinds, FCType::Upgrade) || game::HasFlag(zone.kinds, FCType::Donate))
                conflicting.push_back(zone);
        }
    }
    // The middle of the zone, else the point nearest to it that touches nothing else.
    const float radius = view.BodyRadius();
    Vec3 where = target->Centre();
    for (const Vec3& candidate : target->InnerPoints(radius * 0.5f + ZONE_SLACK)) {
        if (std::none_of(conflicting.begin(), conflicting.end(),
                         [&](const ZoneView& zone) { return zone.Touches(candidate, radius); })) {
            where = candidate;
            break;
        }
    }
    task.where = Vec3(where.x, view.CharacterPosition().y, where.z);
}

std::optional<AutopilotTask> AutopilotPlanner::Harvest(const LevelView& view, double now) const {
    const float reach = view.ToolReach();
    if (reach <= 0 || view.StackRoom() <= 0) return std::nullopt;
    std::vector<game::SugarCane*> standing;
    StillUsefulByKind useful(view);
    for (game::SugarCane* plant : view.Plants()) {
        if (Standing(*plant) && !IsAvoided(plant, Activity::Harvest, now) && useful(plant->resType) > 0)
            standing.push_back(plant);
    }
    if (standing.empty()) return std::nullopt;
    // Stand on the plant with the most others in reach around it; the nearest of those.
    const Vec3 here = view.CharacterPosition();
    game::SugarCane* best = nullptr;
    int bestCount = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::SugarCane* plant : standing) {
        const Vec3 at = plant->GetTransform().Position();
        const int count =
            static_cast<int>(std::count_if(standing.begin(), standing.end(), [&](const auto* other) {
                return FlatDistance(other->GetTransform().Position(), at) < reach * 0.9f;
            }));
        const float distance = FlatDistance(at, here);
        if (count > bestCount || (count == bestCount && distance < bestDistance)) {
            best = plant;
            bestCount = count;
            bestDistance = distance;
        }
    }
    AutopilotTask task;
    task.activity = Activity::Harvest;
    task.plant = platform::Ref<game::SugarCane>(*best);
    const Vec3 at = best->GetTransform().Position();
    task.where = Vec3(at.x, here.y, at.z);
    task.patience = HARVEST_PATIENCE;
    return task;
}

std::optional<AutopilotTask> AutopilotPlanner::Gather(const LevelView& view, double now) const {
    if (view.StackRoom() <= 0) return std::nullopt;
    const Vec3 here = view.CharacterPosition();
    game::ResourceObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    const game::PlayerResourceStack* stack = game::PlayerResourceStack::instance.Get();
    for (game::ResourceObject* item : view.LooseItems()) {
        if (IsAvoided(item, Activity::Gather, now)) continue;
        // An item the level holds back stays on the ground however close one stands.
        if (stack && !stack->Accepts(item->type)) continue;
        const float distance = FlatDistance(item->GetTransform().Position(), here);
        if (distance < nearestDistance) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    if (!nearest) return std::nullopt;
    AutopilotTask task;
    task.activity = Activity::Gather;
    task.item = platform::Ref<game::ResourceObject>(*nearest);
    const Vec3 at = nearest->GetTransform().Position();
    task.where = Vec3(at.x, here.y, at.z);
    task.patience = GATHER_PATIENCE;
    return task;
}

std::optional<AutopilotTask> AutopilotPlanner::FromArrow(const LevelView& view, double now) {
    const std::optional<Vec3> spot = view.ArrowSpot();
    if (!spot) return std::nullopt;

    // What lies nearest to the spot: a zone of a visible building, or a plant.
    const ZoneView* nearestZone = nullptr;
    float zoneDistance = std::numeric_limits<float>::max();
    for (game::Facility* facility : view.VisibleFacilities()) {
        for (const ZoneView& zone : view.Zones(*facility)) {
            if (zone.kinds == FCType::Info || zone.kinds == FCType::None) continue;
            const float distance = FlatDistance(zone.Centre(), *spot);
            if (distance < zoneDistance) {
                nearestZone = &zone;
                zoneDistance = distance;
            }
        }
    }
    float plantDistance = std::numeric_limits<float>::max();
    for (const game::SugarCane* plant : view.Plants())
        plantDistance = std::min(plantDistance, FlatDistance(plant->GetTransform().Position(), *spot));

    if (plantDistance < zoneDistance) {
        if (std::optional<AutopilotTask> task = Gather(view, now)) return task;
        if (std::optional<AutopilotTask> task = Harvest(view, now)) return task;
        return std::nullopt;
    }
    if (!nearestZone) return std::nullopt;
    for (Activity activity : {Activity::Collect, Activity::Donate, Activity::Upgrade}) {
        if (!game::HasFlag(nearestZone->kinds, ZoneKind(activity))) continue;
        std::optional<AutopilotTask> task = UnplacedAtZone(view, *nearestZone->facility, activity, now);
        if (!task) continue;
        task->fromArrow = true;
        task->linger = true;
        if (!StillWorthIt(*task, view)) continue;
        Place(view, *nearestZone->facility, *task);
        return task;
    }
    return std::nullopt;
}

std::optional<AutopilotTask> AutopilotPlanner::Greedy(const LevelView& view, double now) {
    const Vec3 here = view.CharacterPosition();
    const std::vector<game::Facility*>& facilities = view.VisibleFacilities();
    const std::int32_t coins = LevelView::Held(ResourceType::Coin);
    const std::int32_t room = view.StackRoom();
    const std::optional<Reservation> kept = ResearchReservation(view);

    // The nearest facility for which `wanted` holds gets `activity`.
    const auto nearest = [&](Activity activity, auto wanted) -> std::optional<AutopilotTask> {
        std::optional<AutopilotTask> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (game::Facility* facility : facilities) {
            if (!wanted(*facility)) continue;
            std::optional<AutopilotTask> task = UnplacedAtZone(view, *facility, activity, now);
            if (!task || !StillWorthIt(*task, view)) continue;
            Place(view, *facility, *task);
            const float distance = FlatDistance(task->where, here);
            if (distance < bestDistance) {
                best = task;
                bestDistance = distance;
            }
        }
        return best;
    };

    // 1. The door, when the coins carried pay it off.
    game::LevelDoor* door = nullptr;
    for (game::Facility* facility : facilities) {
        if (auto* d = platform::ComponentCast<game::LevelDoor>(facility); d && !d->isLevelCompleted())
            door = d;
    }
    const std::int32_t doorOwed = door ? door->mainData.upgradeReqAmount : 0;
    if (door && doorOwed > 0 && coins >= doorOwed) {
        if (auto task = AtZone(view, *door, Activity::Upgrade, now)) return task;
    }
    // 2. Chests.
    if (room > 0) {
        if (auto task = nearest(Activity::Collect, [](game::Facility& f) {
                return platform::ComponentCast<game::TreasureFC>(&f);
            }))
            return task;
    }
    // 3. The cheapest helpful upgrade the stack covers in full, or a payment load toward one whose
    // price is more than the stack holds.
    {
        const std::int32_t capacity = view.StackCapacity();
        game::Facility* cheapest = nullptr;
        for (game::Facility* facility : facilities) {
            if (facility == door) continue;
            const std::optional<ResourceType> kind = PaymentKind(*facility);
            const std::int32_t owed = facility->mainData.upgradeReqAmount;
            const std::int32_t held = kind ? LevelView::Held(*kind) : 0;
            if (!kind || owed <= 0 || held <= 0 || held < PaymentLoad(owed, capacity) || !Helps(view, *facility))
                continue;
            if (IsAvoided(facility, Activity::Upgrade, now)) continue;
            // On a tie research wins: it raises the abilities.
            const bool research = platform::ComponentCast<game::ResearchFC>(facility) != nullptr;
            if (!cheapest || owed < cheapest->mainData.upgradeReqAmount ||
                (owed == cheapest->mainData.upgradeReqAmount && research))
                cheapest = facility;
        }
        if (cheapest) {
            if (auto task = AtZone(view, *cheapest, Activity::Upgrade, now)) return task;
        }
    }
    // 4. The door in parts: when its price is more than the stack holds, pay every half stack of
    // coins.
    if (door && doorOwed > 0 && coins > 0) {
        const std::int32_t capacity = view.StackCapacity();
        if (doorOwed > capacity && coins * 2 >= capacity) {
            if (auto task = AtZone(view, *door, Activity::Upgrade, now)) return task;
        }
    }
    // 5. The production chain, from the coins back to the raw material: first only trips that
    // carry a worthwhile load (or fill what they go to), then, after the field, any.
    const std::int32_t batch = std::max(3, view.StackCapacity() / 5);
    const auto enough = [batch](std::int32_t load, std::int32_t space) {
        return space > 0 && load >= std::min(batch, space);
    };
    const auto chain = [&](bool anyLoad) -> std::optional<AutopilotTask> {
        const auto worthTheTrip = [&](std::int32_t load, std::int32_t space) {
            return anyLoad ? load > 0 && space > 0 : enough(load, space);
        };
        if (auto task = nearest(Activity::Collect, [&](game::Facility& f) {
                const auto* market = platform::ComponentCast<game::MarketFC>(&f);
                return market && worthTheTrip(PileCount(market->productPile), room);
            }))
            return task;
        if (auto task = nearest(Activity::Donate, [&](game::Facility& f) {
                const auto* market = platform::ComponentCast<game::MarketFC>(&f);
                return market && !IsKept(kept, market->resTypes) && market->rawMatPile.IsAlive() &&
                       worthTheTrip(LevelView::Held(market->resTypes),
                                    market->rawMatPile->maxAmount - market->rawMatPile->count());
            }))
            return task;
        if (auto task = nearest(Activity::Collect, [&](game::Facility& f) {
                const auto* factory = platform::ComponentCast<game::FactoryFC>(&f);
                return factory && worthTheTrip(PileCount(factory->productPile), room);
            }))
            return task;
        if (auto task = nearest(Activity::Donate, [&](game::Facility& f) {
                const auto* factory = platform::ComponentCast<game::FactoryFC>(&f);
                return factory && !IsKept(kept, factory->consumeType) && factory->rawMatPile.IsAlive() &&
                       worthTheTrip(LevelView::Held(factory->consumeType),
                                    factory->rawMatPile->maxAmount - factory->rawMatPile->count());
            }))
            return task;
        return std::nullopt;
    };
    if (auto task = chain(false)) return task;
    // A full stack with a few coins in it pays them to the door, to make room; but only once its
    // goods have nowhere worth taking them, or every coin collected would be walked to the door
    // alone while the goods stay on the back.
    if (door && doorOwed > 0 && coins > 0 && room <= 0) {
        if (auto task = AtZone(view, *door, Activity::Upgrade, now)) return task;
    }
    // 6. The field.
    if (auto task = Gather(view, now)) return task;
    if (auto task = Harvest(view, now)) return task;
    if (auto task = chain(true)) return task;
    // 7. Nothing to do at once: wait for the next batch at a factory that is working, else by the
    // field.
    if (room > 0) {
        for (game::Facility* facility : facilities) {
            auto* factory = platform::ComponentCast<game::FactoryFC>(facility);
            if (!factory) continue;
            std::optional<AutopilotTask> task = UnplacedAtZone(view, *factory, Activity::Collect, now);
            if (!task) continue;
            task->linger = true;
            if (!StillWorthIt(*task, view)) continue;
            Place(view, *factory, *task);
            return task;
        }
    }
    AutopilotTask wait;
    wait.where = here;
    const std::vector<game::SugarCane*>& plants = view.Plants();
    if (room > 0 && !plants.empty()) {
        const Vec3 at = plants.front()->GetTransform().Position();
        wait.where = Vec3(at.x, here.y, at.z);
    }
    return wait;
}

}  // namespace sw::app
