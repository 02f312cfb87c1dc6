#pragma once
// What the autopilot looks at: what a player sees on the screen. The character and where it
// stands, the wallet and the carried stack (count and capacity), the buildings that are visible
// and the zones on the ground in front of them, their piles and the amounts their bubbles show,
// the plants standing in the fields and the items lying on the ground, the farm tool's reach, and
// the tutorial's arrow. It reads; it never changes the game.
//
// The view keeps references to the level's pieces and finds them again after a scene load.
//
// Between two frames the game stands still: the autopilot only reads it and sets input. So while
// a Look is open, the lists that cost a search of the level (the visible buildings, their zones,
// the plants, the loose items) are taken once and reused by every question asked. Without one,
// each read takes its list afresh, good until the next read of the same list.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/economy/FCType.h"
#include "game/economy/Facility.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/OnScreenJoystick.h"

namespace sw::platform {
class World;
}

namespace sw::lib {
class OverlapSphere;
}

namespace sw::game {
class FactoryFC;
class JoystickInput;
class MarketFC;
class ResearchFC;
class PointingArrow;
class ResourceObject;
class SugarCane;
class Tutorial;
}  // namespace sw::game

namespace sw::app {

// A zone's outline on the ground, taken once, for testing many points against it while walking.
struct ZoneFootprint {
    bool round = false;
    platform::Vec3 centre{0};
    // The box's own axes on the ground (unit length) and half sizes along them; or the radius.
    platform::Vec3 axisX{1, 0, 0};
    platform::Vec3 axisZ{0, 0, 1};
    float halfX = 0;
    float halfZ = 0;
    float radius = 0;

    // How far `point` lies outside the outline, seen from above (negative inside: how deep).
    [[nodiscard]] float OutsideBy(const platform::Vec3& point) const;
    // No point farther than this from the centre (seen from above) lies less than `margin` outside
    // the outline, so a zone beyond it needs no test. Unbounded for a box whose axes are not
    // square to each other (a zone tilted out of the ground), which is then always tested.
    [[nodiscard]] float Reach(float margin) const;
};

// A facility's trigger zone on the ground: what it does and where it lies.
struct ZoneView {
    platform::Ref<game::Facility> facility;
    platform::Ref<platform::Collider> collider;
    game::FCType kinds = game::FCType::None;

    // The zone's middle in the world.
    [[nodiscard]] platform::Vec3 Centre() const;
    [[nodiscard]] ZoneFootprint Footprint() const;
    // Whether a body of `radius` standing at `point` overlaps the zone (seen from above).
    [[nodiscard]] bool Touches(const platform::Vec3& point, float radius) const;
    // Whether the whole of such a body is inside the zone, `slack` inside its edge.
    [[nodiscard]] bool Holds(const platform::Vec3& point, float slack) const;
    // Points of the zone at least `margin` inside its edge, the middle first, then the others by
    // their distance from it.
    [[nodiscard]] std::vector<platform::Vec3> InnerPoints(float margin) const;
};

// A visible facility and what it is, for questions about the whole level (what is bought, made
// or asked for where). A facility that is none of these has all three empty.
struct Building {
    game::Facility* facility = nullptr;
    const game::MarketFC* market = nullptr;
    const game::FactoryFC* factory = nullptr;
    const game::ResearchFC* research = nullptr;
};

class LevelView {
  public:
    // While it lasts, the view's lists are taken at most once. Looks nest; the outermost starts
    // afresh, so that it sees the game as it is then (not lists taken before it, in a look or
    // out of one).
    class Look {
      public:
        explicit Look(const LevelView& view) : view_(view) {
            if (view_.looks_++ == 0) view_.Forget();
        }
        ~Look() { --view_.looks_; }
        Look(const Look&) = delete;
        Look& operator=(const Look&) = delete;

      private:
        const LevelView& view_;
    };

    // Finds the level's pieces when the ones held are gone (after a scene load). False while no
    // level with a steerable character is running (the launch scene, a level without one).
    bool Refresh(platform::World& world);

    // ---- The character
    [[nodiscard]] platform::Transform* Character() const { return character_.Get(); }
    [[nodiscard]] platform::Vec3 CharacterPosition() const;
    // The radius of the character's body, for zone overlaps.
    [[nodiscard]] float BodyRadius() const { return bodyRadius_; }
    // The joystick moves the character now (not during a flight or a camera look).
    [[nodiscard]] bool CanWalk() const;
    [[nodiscard]] float WalkSpeed() const;
    [[nodiscard]] platform::OnScreenJoystick* Stick() const { return stick_.Get(); }
    // Where the game's camera looks (the joystick's axes are relative to it); none without one.
    [[nodiscard]] std::optional<platform::Vec3> CameraForward() const;

    // ---- Wallet and stack
    [[nodiscard]] static std::int32_t Held(game::ResourceType kind);
    [[nodiscard]] std::int32_t StackCount() const;
    [[nodiscard]] std::int32_t StackCapacity() const;
    [[nodiscard]] std::int32_t StackRoom() const { return StackCapacity() - StackCount(); }
    // Everything carried and counted, for telling whether something changed.
    [[nodiscard]] static std::int64_t WalletTotal();

    // ---- Buildings
    // The level's facilities that are visible, in the registry's order.
    [[nodiscard]] const std::vector<game::Facility*>& VisibleFacilities() const;
    // The same, each with what it is.
    [[nodiscard]] const std::vector<Building>& VisibleBuildings() const;
    [[nodiscard]] static bool IsVisible(const game::Facility& facility);
    // The zones of a facility (on it or below it).
    [[nodiscard]] const std::vector<ZoneView>& Zones(game::Facility& facility) const;
    // The first zone of `facility` that does `kind`, looked for afresh.
    [[nodiscard]] static std::optional<ZoneView> ZoneFor(game::Facility& facility, game::FCType kind);

    // ---- Fields
    // Plants of the visible fields.
    [[nodiscard]] const std::vector<game::SugarCane*>& Plants() const;
    // Items lying on the ground beside the plants, waiting for the pickup zone.
    [[nodiscard]] const std::vector<game::ResourceObject*>& LooseItems() const;
    // The farm tool's reach: where the sphere is and its radius (0 without a tool).
    [[nodiscard]] platform::Vec3 ToolPosition() const;
    [[nodiscard]] float ToolReach() const;
    // The radius of the character's pickup zone (0 without one).
    [[nodiscard]] float PickupRadius() const { return pickupRadius_; }

    // ---- Tutorial
    // Where the tutorial's arrow points while it is shown.
    [[nodiscard]] std::optional<platform::Vec3> ArrowSpot() const;
    // The tutorial's step; none without a tutorial.
    [[nodiscard]] std::optional<std::int32_t> TutorialStep() const;

  private:
    // The world's first enabled joystick, as World::FindObjectOfType finds it.
    game::JoystickInput* FindJoystick(const platform::World& world);
    static std::vector<ZoneView> FindZones(game::Facility& facility);
    void FindVisibleFacilities(std::vector<game::Facility*>& visible) const;
    void FindVisibleBuildings(std::vector<Building>& visible) const;
    void FindPlants(std::vector<game::SugarCane*>& plants) const;
    void FindLooseItems(std::vector<game::ResourceObject*>& loose) const;
    // The children of a field's plants' parent that are items, shown or not, in the tree's order.
    struct ItemPlace {
        struct Item {
            const platform::SceneObject* object;
            game::ResourceObject* item;
        };
        const platform::Transform* parent = nullptr;
        bool known = false;
        std::vector<Item> items;
    };
    const std::vector<ItemPlace::Item>& ItemsUnder(const platform::Transform& parent,
                                                   const platform::World& world) const;
    // Lets the lists go (their room is kept, so that the next frame's need not be allocated).
    void Forget() const;

    platform::Ref<game::JoystickInput> joystickInput_;
    platform::Ref<platform::OnScreenJoystick> stick_;
    platform::Ref<platform::Transform> character_;
    platform::Ref<lib::OverlapSphere> tool_;
    platform::Ref<game::Tutorial> tutorial_;
    // Every field of the level with its plants, hidden fields too: plants are neither made nor
    // destroyed in play, so they are looked for once per level rather than every frame.
    struct FieldPlants {
        platform::Ref<game::Facility> field;
        std::vector<platform::Ref<game::SugarCane>> plants;
    };
    std::vector<FieldPlants> fields_;
    float bodyRadius_ = 0.5f;
    float pickupRadius_ = 0;
    // Every joystick of the world, switched on or off, and the world's counters when they were
    // listed.
    std::vector<platform::Ref<game::JoystickInput>> joysticks_;
    const platform::World* joysticksOf_ = nullptr;
    std::uint64_t joysticksHierarchy_ = 0;
    std::uint64_t joysticksComponents_ = 0;
    // The items under each place searched for them, and the world's counters when they were
    // listed.
    mutable std::vector<ItemPlace> itemPlaces_;
    mutable const platform::World* itemsOf_ = nullptr;
    mutable std::uint64_t itemsHierarchy_ = 0;
    mutable std::uint64_t itemsComponents_ = 0;
    // What each of the registry's facilities is, in its order, and the world's components counter
    // when that was worked out (a facility's class does not change while it lives).
    mutable std::vector<Building> registryBuildings_;
    mutable const void* buildingsOf_ = nullptr;
    mutable std::uint64_t buildingsComponents_ = 0;

    // What the open look has taken so far.
    struct Taken {
        bool visible = false;
        bool buildings = false;
        bool plants = false;
        bool loose = false;
        std::vector<game::Facility*> visibleFacilities;
        std::vector<Building> visibleBuildings;
        std::vector<game::SugarCane*> plantList;
        std::vector<game::ResourceObject*> looseItems;
        std::vector<const platform::Transform*> searched;  // LooseItems' places, kept for its room
        // Node-based: a zone list handed out stays where it is while others are added.
        std::unordered_map<const game::Facility*, std::vector<ZoneView>> zones;
    };
    mutable Taken taken_;
    mutable int looks_ = 0;
};

}  // namespace sw::app
