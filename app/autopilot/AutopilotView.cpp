/*
 * Turns the running level into what the autopilot can ask about: where the character stands, which
 * facilities, zones, plants and items are shown, and where the tutorial's arrow points. Refresh
 * has to succeed first, since it finds the joystick, follows it to the character and stores the
 * handles that most later questions read. Lists of raw pointers are gathered on demand into
 * taken_, where they serve again while looks_ is above zero and until Forget drops them. Slower
 * searches have caches of their own, keyed to the world's hierarchy and component versions. Zone
 * geometry is measured on the ground, without regard to height.
 */
#include "app/autopilot/AutopilotView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/FacilitiesManager.h"
#include "game/economy/FacilityCollider.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/flow/PointingArrow.h"
#include "game/flow/Tutorial.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerFarmTool.h"
#include "game/player/PlayerPickUpTrigger.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "lib/util/OverlapSphere.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/OnScreenJoystick.h"

namespace sw::app {
namespace {

using platform::Vec3;

// The largest horizontal scale of a transform: radii grow with it.
float HorizontalScale(const platform::Transform& transform) {
    // Absolute values, because a mirrored object has a negative scale and would otherwise shrink
    // the radius or turn it negative.
    const Vec3 scale = transform.LossyScale();
    return std::max(std::abs(scale.x), std::abs(scale.z));
}

// A zone's collider seen from its own space, taken once for testing many points against it.
struct ZoneSpace {
    // The matrix, shape and scale are copied here, so an instance describes the zone as it stood
    // at construction. Build a new one after the zone has moved.
    explicit ZoneSpace(const platform::Collider& collider)
        : toLocal(collider.GetTransform().WorldToLocalMatrix()),
          shape(collider.Geometry()),
          scale(collider.GetTransform().LossyScale()) {}

    // How far `point` lies outside the zone's footprint (negative inside: how deep), in world
    // units along the zone's own axes.
    [[nodiscard]] float OutsideBy(const Vec3& point) const {
        // As Transform::InverseTransformPoint has it, with the matrix inverted once.
        const Vec3 local = Vec3(toLocal * platform::Vec4(point, 1)) - shape.center;
        // The side that is exceeded most decides. For a 4 by 2 box at scale 1, a point at local
        // (3, 0) gives dx = 1 and dz = -1, so 1 outside; at (1, 0) it gives -1 and -1, so 1 deep.
        // Diagonally past a corner the result is less than the straight distance: (3, 2) gives 1,
        // not 1.41.
        if (shape.shape == platform::ColliderShape::Box) {
            const float dx = (std::abs(local.x) - shape.size.x / 2) * std::abs(scale.x);
            const float dz = (std::abs(local.z) - shape.size.z / 2) * std::abs(scale.z);
            return std::max(dx, dz);
        }
        // Spheres and capsules both count as a circle on the ground. The point's offset is scaled
        // per axis but the radius by the larger scale, so the two agree exactly only when x and z
        // are scaled alike.
        const float horizontal =
            std::sqrt(local.x * local.x * scale.x * scale.x + local.z * local.z * scale.z * scale.z);
        return horizontal - shape.radius * std::max(std::abs(scale.x), std::abs(scale.z));
    }

    platform::Mat4 toLocal;
    platform::ColliderGeometry shape;
    Vec3 scale;
};

// For a single test. Where many points meet one zone, keep a ZoneSpace instead, or the matrix is
// inverted again for each point.
float OutsideBy(const platform::Collider& collider, const Vec3& point) {
    return ZoneSpace(collider).OutsideBy(point);
}

// The first component of the type on an active object, enabled or not (a finished tutorial
// disables itself, and its step still shows how far the player got).
template <typename T>
T* FindIncludingDisabled(const platform::World& world) {
    // Roots are tried in the world's order and the first hit ends the search, so with several
    // components of the type the earlier root wins.
    for (platform::SceneObject* root : world.Roots()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace

// Answers like ZoneSpace::OutsideBy but from stored world-space values, without the collider or a
// matrix. The box case projects the offset on the two ground axes, so these must be of unit length
// for the result to be in world units.
float ZoneFootprint::OutsideBy(const Vec3& point) const {
    const Vec3 offset(point.x - centre.x, 0, point.z - centre.z);
    if (round) return std::sqrt(offset.x * offset.x + offset.z * offset.z) - radius;
    const float dx = std::abs(glm::dot(offset, axisX)) - halfX;
    const float dz = std::abs(glm::dot(offset, axisZ)) - halfZ;
    return std::max(dx, dz);
}

// An upper bound on how far from the centre a point can lie while OutsideBy is at most `margin`. A
// caller can drop farther points by distance alone before running the exact test. A box with
// halves 3 and 4 and no margin gives 5 * 1.001 + 0.001 = 5.006.
float ZoneFootprint::Reach(float margin) const {
    // A little to spare for rounding, so that the bound never cuts off a point the test keeps.
    constexpr float SPARE = 1.001f;
    // The factor alone would add nothing to a reach of zero, hence this fixed amount on top.
    constexpr float SPARE_UNITS = 1e-3f;
    if (round) return (std::max(radius + margin, 0.0f)) * SPARE + SPARE_UNITS;
    // The corner formula holds only for unit axes at right angles. A tilted zone can lose that
    // when its axes are flattened, and an axis that became zero bounds nothing in its direction,
    // so infinity is returned and no point is ruled out.
    const auto unit = [](const Vec3& axis) { return std::abs(glm::length(axis) - 1) < 1e-4f; };
    if (!unit(axisX) || !unit(axisZ) || std::abs(glm::dot(axisX, axisZ)) > 1e-4f)
        return std::numeric_limits<float>::infinity();
    // Square axes: inside the margin means within it along both, so within the widened box's corner.
    const float x = std::max(halfX + margin, 0.0f);
    // A negative margin deeper than the box would make a negative half, which squaring would turn
    // into a false positive length. Zero stops that.
    const float z = std::max(halfZ + margin, 0.0f);
    return std::sqrt(x * x + z * z) * SPARE + SPARE_UNITS;
}

// Takes a snapshot in world space: it does not follow the zone if that moves later. With the
// collider gone the footprint keeps its default values.
ZoneFootprint ZoneView::Footprint() const {
    ZoneFootprint footprint;
    const platform::Collider* zone = collider.Get();
    if (!zone) return footprint;
    const platform::Transform& transform = zone->GetTransform();
    const platform::ColliderGeometry shape = zone->Geometry();
    footprint.centre = transform.TransformPoint(shape.center);
    if (shape.shape != platform::ColliderShape::Box) {
        footprint.round = true;
        footprint.radius = shape.radius * HorizontalScale(transform);
        return footprint;
    }
    // An axis that points straight up has no direction on the ground. It becomes zero rather than
    // being divided by a length near zero, and Reach then answers infinity.
    const auto flat = [](Vec3 v) {
        v.y = 0;
        const float length = glm::length(v);
        return length > 1e-6f ? v / length : Vec3(0);
    };
    // Sizes are in the zone's own space, so each half is multiplied by the scale of its axis. The
    // absolute value keeps the halves positive on mirrored objects.
    const Vec3 scale = glm::abs(transform.LossyScale());
    footprint.axisX = flat(transform.TransformDirection({1, 0, 0}));
    footprint.axisZ = flat(transform.TransformDirection({0, 0, 1}));
    footprint.halfX = shape.size.x / 2 * scale.x;
    footprint.halfZ = shape.size.z / 2 * scale.z;
    return footprint;
}

// Keeps the height of the collider's centre. A zone whose collider is gone answers the origin,
// which can't be told from a real place there.
Vec3 ZoneView::Centre() const {
    const platform::Collider* zone = collider.Get();
    if (!zone) return Vec3(0);
    return zone->GetTransform().TransformPoint(zone->Geometry().center);
}

// Whether a circle of `radius` around the point overlaps the zone. The comparison is strict, so a
// circle that just meets the edge does not count. Near a box corner it is generous: 0.4 past both
// sides touches at radius 0.5, though the corner is 0.57 away.
bool ZoneView::Touches(const Vec3& point, float radius) const {
    const platform::Collider* zone = collider.Get();
    return zone && OutsideBy(*zone, point) < radius;
}

// The point must lie at least `slack` deep. With zero slack the edge itself still counts as
// inside, and a missing collider holds nothing.
bool ZoneView::Holds(const Vec3& point, float slack) const {
    const platform::Collider* zone = collider.Get();
    return zone && OutsideBy(*zone, point) <= -slack;
}

// Places to stand at least `margin` inside the zone, nearest to its middle first, so a caller that
// takes the first suitable one stays as central as it can. The result is empty only when the
// collider is gone.
std::vector<Vec3> ZoneView::InnerPoints(float margin) const {
    std::vector<Vec3> points;
    const platform::Collider* zone = collider.Get();
    if (!zone) return points;
    const platform::ColliderGeometry shape = zone->Geometry();
    const platform::Transform& transform = zone->GetTransform();
    // A 9 x 9 grid over the footprint in the zone's own space; the sphere's is its square.
    const Vec3 half = shape.shape == platform::ColliderShape::Box ? shape.size / 2.0f : Vec3(shape.radius);
    const ZoneSpace space(*zone);
    constexpr int STEPS = 4;
    // Steps run from -4 to 4, a quarter of the half size apart. A box 4 wide at scale 1 has points
    // every 0.5; with a margin of 0.6 those up to 1 from the middle remain, five along that axis.
    for (int i = -STEPS; i <= STEPS; ++i) {
        for (int k = -STEPS; k <= STEPS; ++k) {
            const Vec3 local = shape.center + Vec3(half.x * static_cast<float>(i) / STEPS, 0,
                                                   half.z * static_cast<float>(k) / STEPS);
            const Vec3 world = transform.TransformPoint(local);
            // This test also removes the corners of the square laid over a round zone, as they lie
            // outside its circle.
            if (space.OutsideBy(world) <= -margin) points.push_back(world);
        }
    }
    const Vec3 middle = Centre();
    // Each point's distance is worked out once, not at every comparison of the sort.
    struct Ranked {
        float fromMiddle;
        Vec3 point;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(points.size());
    for (const Vec3& point : points)
        ranked.push_back({glm::length(Vec3(point.x - middle.x, 0, point.z - middle.z)), point});
    // Grid points come in groups at equal distance. The stable sort keeps those in grid order, so
    // the same zone gives the same sequence each time.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.fromMiddle < b.fromMiddle; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        points[i] = ranked[i].point;
    // A zone too small for the margin still offers its middle, so callers must not assume that
    // every returned point keeps the margin.
    if (points.empty()) points.push_back(middle);
    return points;
}

game::JoystickInput* LevelView::FindJoystick(const platform::World& world) {
    // A level that is starting keeps its joystick switched off for many frames. Searching the
    // whole level each of them would find the same: while no object changed parent or components,
    // the joysticks are the ones seen last time, in the same order, and only their switches are
    // looked at again.
    if (&world != joysticksOf_ || world.HierarchyVersion() != joysticksHierarchy_ ||
        world.ComponentsVersion() != joysticksComponents_) {
        // Switched-off joysticks are collected too (the `true`), because switching one on need not
        // change either version and it must then already be in the list.
        joysticks_.clear();
        for (platform::SceneObject* root : world.Roots()) {
            for (game::JoystickInput* input : root->GetComponentsInChildren<game::JoystickInput>(true))
                joysticks_.emplace_back(*input);
        }
        joysticksOf_ = &world;
        joysticksHierarchy_ = world.HierarchyVersion();
        joysticksComponents_ = world.ComponentsVersion();
    }
    // What the world's search takes: the first on an active object (no template), enabled.
    for (const platform::Ref<game::JoystickInput>& seen : joysticks_) {
        game::JoystickInput* input = seen.Get();
        if (!input) continue;
        const platform::SceneObject& object = input->GetSceneObject();
        if (object.IsActiveInHierarchy() && !object.IsTemplate() && input->IsEnabledSelf()) return input;
    }
    return nullptr;
}

// Returns at once while both the joystick and the character live, so it is cheap to call often.
// Otherwise everything below is read again for the new character and then kept: radii, tutorial,
// fields and tool are not updated in between.
bool LevelView::Refresh(platform::World& world) {
    if (joystickInput_.IsAlive() && character_.IsAlive()) return true;
    joystickInput_ = platform::Ref<game::JoystickInput>(FindJoystick(world));
    game::JoystickInput* input = joystickInput_.Get();
    platform::RigidBody* body = input ? input->target.Get() : nullptr;
    // Both handles are dropped together, so a joystick without a body is not taken for a ready
    // level and the next call searches again.
    if (!input || !body) {
        joystickInput_ = {};
        character_ = {};
        return false;
    }
    // The stick may be absent, which does not fail the refresh; CanWalk then answers false.
    stick_ = platform::Ref<platform::OnScreenJoystick>(
        input->GetSceneObject().GetComponent<platform::OnScreenJoystick>());
    character_ = platform::Ref<platform::Transform>(body->GetTransform());
    const platform::SceneObject& character = body->GetSceneObject();

    // This value stays when there is no solid collider, or when the first solid one is neither a
    // sphere nor a capsule.
    bodyRadius_ = 0.5f;
    for (platform::Collider* collider : character.GetComponents<platform::Collider>()) {
        if (collider->IsTrigger()) continue;
        const platform::ColliderGeometry shape = collider->Geometry();
        if (shape.shape == platform::ColliderShape::Sphere || shape.shape == platform::ColliderShape::Capsule)
            bodyRadius_ = shape.radius * HorizontalScale(character.GetTransform());
        // Only the first solid collider is measured; triggers before it were skipped.
        break;
    }
    // Zero means the character has no pick-up trigger with a collider.
    pickupRadius_ = 0;
    if (auto* pickup = character.GetComponentInChildren<game::PlayerPickUpTrigger>(true)) {
        for (platform::Collider* collider : pickup->GetSceneObject().GetComponents<platform::Collider>()) {
            const platform::ColliderGeometry shape = collider->Geometry();
            // For a box, half the shorter side: the circle that fits inside it, so an item within
            // this radius is within the box on the ground whichever way the box is turned.
            pickupRadius_ = shape.shape == platform::ColliderShape::Box
                                ? std::min(shape.size.x, shape.size.z) / 2
                                : shape.radius;
            pickupRadius_ *= HorizontalScale(collider->GetTransform());
            break;
        }
    }
    tutorial_ = platform::Ref<game::Tutorial>(FindIncludingDisabled<game::Tutorial>(world));
    fields_.clear();
    // Inactive plants are stored as well, so one that becomes active later is known without
    // another search. FindPlants checks their state at each gathering.
    const auto addField = [this](game::SugarCaneField& field) {
        FieldPlants entry{platform::Ref<game::Facility>(field), {}};
        for (game::SugarCane* plant : field.GetSceneObject().GetComponentsInChildren<game::SugarCane>(true))
            entry.plants.emplace_back(*plant);
        fields_.push_back(std::move(entry));
    };
    // The registry is preferred as it lists facilities without a walk through the whole world, and
    // it includes fields that are not shown yet.
    if (const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get()) {
        for (const platform::Ref<game::Facility>& facility : registry->facilities) {
            if (auto* field = platform::ComponentCast<game::SugarCaneField>(facility.Get())) addField(*field);
        }
    } else {
        for (game::SugarCaneField* field : world.FindObjectsOfType<game::SugarCaneField>())
            addField(*field);
    }
    // Cleared first, so that a character without a tool does not keep the previous one's.
    tool_ = {};
    if (auto* farmTool = character.GetComponentInChildren<game::PlayerFarmTool>(true)) {
        tool_ =
            platform::Ref<lib::OverlapSphere>(farmTool->GetSceneObject().GetComponent<lib::OverlapSphere>());
    }
    return true;
}

Vec3 LevelView::CharacterPosition() const {
    const platform::Transform* character = character_.Get();
    return character ? character->Position() : Vec3(0);
}

// Four switches must agree: both components exist, each is active and enabled, and the game-wide
// IsEnabled flag is set. Any of them off means that pushing the stick moves nobody.
bool LevelView::CanWalk() const {
    const game::JoystickInput* input = joystickInput_.Get();
    const platform::OnScreenJoystick* stick = stick_.Get();
    return input && stick && input->IsActiveAndEnabled() && stick->IsActiveAndEnabled() &&
           game::JoystickInput::IsEnabled;
}

float LevelView::WalkSpeed() const {
    const game::JoystickInput* input = joystickInput_.Get();
    return input ? input->moveSpeed : 0;
}

std::optional<Vec3> LevelView::CameraForward() const {
    // The joystick reads the camera it found before its first frame; while it has none, the main one.
    const game::JoystickInput* input = joystickInput_.Get();
    if (input && input->mainCameraTF.IsAlive()) return input->mainCameraTF->Forward();
    if (const platform::Camera* camera = platform::Camera::Main()) return camera->GetTransform().Forward();
    return std::nullopt;
}

std::int32_t LevelView::Held(game::ResourceType kind) {
    return game::PlayerRes::GetRes(kind);
}

std::int32_t LevelView::StackCount() const {
    const game::PlayerResourceStack* stack = game::PlayerResourceStack::instance.Get();
    return stack ? stack->Count() : 0;
}

std::int32_t LevelView::StackCapacity() const {
    const game::PlayerResourceStack* stack = game::PlayerResourceStack::instance.Get();
    return stack ? stack->maxCount : 0;
}

// Adds up all kinds, in 64 bits so that several large 32-bit counts cannot overflow the sum.
std::int64_t LevelView::WalletTotal() {
    const game::PlayerRes* wallet = game::PlayerRes::instance.Get();
    std::int64_t total = 0;
    if (wallet) {
        for (const auto& [kind, count] : wallet->saveResources)
            total += count;
    }
    return total;
}

bool LevelView::IsVisible(const game::Facility& facility) {
    return facility.GetSceneObject().IsActiveInHierarchy();
}

// Fills the caller's vector so that its storage is reused. The registry's order is kept; without a
// registry the world is searched through the joystick, and without that too the list stays empty.
void LevelView::FindVisibleFacilities(std::vector<game::Facility*>& visible) const {
    visible.clear();
    if (const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get()) {
        for (const platform::Ref<game::Facility>& facility : registry->facilities) {
            if (facility.IsAlive() && IsVisible(*facility)) visible.push_back(facility.Get());
        }
        return;
    }
    if (const game::JoystickInput* input = joystickInput_.Get()) {
        visible = input->GetWorld().FindObjectsOfType<game::Facility>();
    }
}

const std::vector<game::Facility*>& LevelView::VisibleFacilities() const {
    // With looks_ at zero the list is gathered at each call, otherwise once until Forget. The
    // reference leads into taken_, so a later call can change what it shows. The other lists below
    // follow the same rule.
    if (!taken_.visible || looks_ == 0) FindVisibleFacilities(taken_.visibleFacilities);
    taken_.visible = true;
    return taken_.visibleFacilities;
}

namespace {
// The casts are done here once so that users can test pointers instead. A facility that is none of
// the three kinds, such as a field, has all three null.
Building BuildingOf(game::Facility& facility) {
    return {&facility, platform::ComponentCast<const game::MarketFC>(&facility),
            platform::ComponentCast<const game::FactoryFC>(&facility),
            platform::ComponentCast<const game::ResearchFC>(&facility)};
}
}  // namespace

void LevelView::FindVisibleBuildings(std::vector<Building>& visible) const {
    visible.clear();
    if (const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get()) {
        const platform::World& world = registry->GetWorld();
        // registryBuildings_ runs parallel to the registry's list, index by index. A new registry,
        // changed components or a different length rebuilds it whole; visibility is not part of
        // the cache and is asked each time.
        if (buildingsOf_ != registry || buildingsComponents_ != world.ComponentsVersion() ||
            registryBuildings_.size() != registry->facilities.size()) {
            registryBuildings_.clear();
            // A dead entry gets an empty Building rather than being skipped, or the later indexes
            // would no longer match.
            for (const platform::Ref<game::Facility>& facility : registry->facilities)
                registryBuildings_.push_back(facility.IsAlive() ? BuildingOf(*facility) : Building{});
            buildingsOf_ = registry;
            buildingsComponents_ = world.ComponentsVersion();
        }
        for (std::size_t i = 0; i < registry->facilities.size(); ++i) {
            const platform::Ref<game::Facility>& facility = registry->facilities[i];
            // An entry exchanged for another without changing the length escapes the checks above,
            // so the stored pointer is compared here as well.
            if (facility.IsAlive() && IsVisible(*facility)) {
                // Kept only for the facility it was worked out for.
                if (registryBuildings_[i].facility != facility.Get()) registryBuildings_[i] = BuildingOf(*facility);
                visible.push_back(registryBuildings_[i]);
            }
        }
        return;
    }
    for (game::Facility* facility : VisibleFacilities())
        visible.push_back(BuildingOf(*facility));
}

const std::vector<Building>& LevelView::VisibleBuildings() const {
    if (!taken_.buildings || looks_ == 0) FindVisibleBuildings(taken_.visibleBuildings);
    taken_.buildings = true;
    return taken_.visibleBuildings;
}

// Lists the zones that work now: switched-off ones are left out, so the answer can differ from one
// call to the next.
std::vector<ZoneView> LevelView::FindZones(game::Facility& facility) {
    std::vector<ZoneView> zones;
    for (game::FacilityCollider* zone :
         facility.GetSceneObject().GetComponentsInChildren<game::FacilityCollider>()) {
        // A facility nested under this one has its zones among the children too; those belong to
        // the other and are passed over.
        if (zone->GetFacility() != &facility || !zone->IsActiveAndEnabled()) continue;
        for (platform::Collider* collider : zone->GetSceneObject().GetComponents<platform::Collider>()) {
            if (!collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
            zones.push_back({platform::Ref<game::Facility>(facility),
                             platform::Ref<platform::Collider>(*collider), zone->type});
            // One view per zone component, for its first active trigger; further triggers on the
            // same object are ignored.
            break;
        }
    }
    return zones;
}

const std::vector<ZoneView>& LevelView::Zones(game::Facility& facility) const {
    // Presence in the map marks a facility as already searched, even when it has no zones. The key
    // is its address, so entries must not outlive a look: Forget empties the map.
    const auto [entry, added] = taken_.zones.try_emplace(&facility);
    if (added || looks_ == 0) entry->second = FindZones(facility);
    return entry->second;
}

// Searches afresh at each call, past the lists kept by Zones. One zone can carry several kinds as
// flags, so the same zone may be the answer for different kinds.
std::optional<ZoneView> LevelView::ZoneFor(game::Facility& facility, game::FCType kind) {
    for (const ZoneView& zone : FindZones(facility)) {
        if (game::HasFlag(zone.kinds, kind)) return zone;
    }
    return std::nullopt;
}

// Both the field and the plant must be active; plants that were destroyed since Refresh are
// skipped.
void LevelView::FindPlants(std::vector<game::SugarCane*>& plants) const {
    plants.clear();
    for (const FieldPlants& entry : fields_) {
        const game::Facility* field = entry.field.Get();
        if (!field || !IsVisible(*field)) continue;
        for (const platform::Ref<game::SugarCane>& plant : entry.plants) {
            if (game::SugarCane* alive = plant.Get(); alive && alive->GetSceneObject().IsActiveInHierarchy())
                plants.push_back(alive);
        }
    }
}

const std::vector<game::SugarCane*>& LevelView::Plants() const {
    if (!taken_.plants || looks_ == 0) FindPlants(taken_.plantList);
    taken_.plants = true;
    return taken_.plantList;
}

void LevelView::FindLooseItems(std::vector<game::ResourceObject*>& loose) const {
    // Cut plants drop their items beside themselves, under their parent: only those places are
    // searched, not the whole level.
    loose.clear();
    // Plants often share a parent. Without this list ten plants under one parent would list its
    // items ten times. It lives in taken_ only to keep its storage between searches.
    std::vector<const platform::Transform*>& searched = taken_.searched;
    searched.clear();
    for (game::SugarCane* plant : Plants()) {
        const platform::Transform* parent = plant->GetTransform().Parent();
        if (!parent || std::find(searched.begin(), searched.end(), parent) != searched.end()) continue;
        searched.push_back(parent);
        for (const ItemPlace::Item& item : ItemsUnder(*parent, plant->GetWorld())) {
            // Hidden and flying items stay in the cached list, as both states change without a
            // change in the tree, so they are sorted out here.
            if (item.object->IsActiveInHierarchy() && !item.item->IsFlying()) loose.push_back(item.item);
        }
    }
}

const std::vector<LevelView::ItemPlace::Item>& LevelView::ItemsUnder(const platform::Transform& parent,
                                                                     const platform::World& world) const {
    // Which children are items changes only with the tree (an item dropped, picked up, pooled)
    // or with components; in between the list of the last search stands, and only whether each
    // is shown and lying still is asked again.
    if (&world != itemsOf_ || world.HierarchyVersion() != itemsHierarchy_ ||
        world.ComponentsVersion() != itemsComponents_) {
        // Slots are marked stale instead of erased, which lets their item vectors keep their
        // memory for the next search.
        for (ItemPlace& place : itemPlaces_)
            place.known = false;
        itemsOf_ = &world;
        itemsHierarchy_ = world.HierarchyVersion();
        itemsComponents_ = world.ComponentsVersion();
    }
    // Slots are filled from the front, so the known ones come before the stale ones. The first
    // match is therefore the parent's own slot if it is known, and otherwise a stale one to
    // refill.
    auto place = std::find_if(itemPlaces_.begin(), itemPlaces_.end(),
                              [&](const ItemPlace& p) { return p.parent == &parent || !p.known; });
    if (place == itemPlaces_.end()) place = itemPlaces_.emplace(itemPlaces_.end());
    if (place->parent != &parent || !place->known) {
        place->parent = &parent;
        place->known = true;
        place->items.clear();
        // Direct children only. Both components are required: a resource object without the rigid
        // body part is not taken as lying loose.
        for (platform::Transform* child : parent.Children()) {
            platform::SceneObject& object = child->GetSceneObject();
            if (object.GetComponent<game::ResourceObjectRigidBody>() == nullptr) continue;
            if (auto* item = object.GetComponent<game::ResourceObject>()) place->items.push_back({&object, item});
        }
    }
    return place->items;
}

const std::vector<game::ResourceObject*>& LevelView::LooseItems() const {
    if (!taken_.loose || looks_ == 0) FindLooseItems(taken_.looseItems);
    taken_.loose = true;
    return taken_.looseItems;
}

// Lowers the flags but leaves the vectors allocated for the next gathering. The pointers in them
// may be dead from here on, so lists obtained earlier must not be read any more.
void LevelView::Forget() const {
    taken_.visible = false;
    taken_.buildings = false;
    taken_.plants = false;
    taken_.loose = false;
    taken_.zones.clear();
}

// Without a tool the character's own place stands in, so distances measured from here still make
// sense.
Vec3 LevelView::ToolPosition() const {
    const lib::OverlapSphere* tool = tool_.Get();
    return tool ? tool->GetTransform().Position() : CharacterPosition();
}

// Zero for a missing or switched-off tool: nothing is within its reach. The radius is passed on as
// it is, without the transform's scale.
float LevelView::ToolReach() const {
    const lib::OverlapSphere* tool = tool_.Get();
    return tool && tool->IsActiveAndEnabled() ? tool->radius : 0;
}

// No answer unless the tutorial is enabled, its arrow is shown and the arrow has a target. The
// position is the target's, not that of the arrow.
std::optional<Vec3> LevelView::ArrowSpot() const {
    const game::Tutorial* tutorial = tutorial_.Get();
    if (!tutorial || !tutorial->IsActiveAndEnabled()) return std::nullopt;
    const game::PointingArrow* arrow = tutorial->arrow.Get();
    if (!arrow || !arrow->GetSceneObject().IsActiveInHierarchy()) return std::nullopt;
    const platform::Transform* spot = arrow->target.Get();
    if (!spot) return std::nullopt;
    return spot->Position();
}

// Unlike ArrowSpot this does not ask whether the tutorial is enabled, so a finished one still
// reports its step.
std::optional<std::int32_t> LevelView::TutorialStep() const {
    const game::Tutorial* tutorial = tutorial_.Get();
    if (!tutorial) return std::nullopt;
    return tutorial->stepIndex;
}

}  // namespace sw::app
