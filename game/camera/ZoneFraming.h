#pragma once
// While the character stands in a facility's zone, the normal camera frames that zone together
// with its building: its aim slides toward the midpoint of the character and the building, and it
// pulls back along its own axis until the building's bounds and the character fit inside the view
// with a margin (a wider one at the top, where the HUD's bar is). Out of every zone it is the plain
// follow again. Both moves approach their goals exponentially over about `blendTime` seconds, so
// walking from one zone into the next never jumps.
//
// It sits on the normal virtual camera's object and works through that camera's own follow: it
// adds to the follow offset and the camera distance the scene gave it and never moves the camera,
// so the follow, its damping and the rig's blends to and from spot looks work as before, and out
// of a zone the camera's fields are exactly the scene's. It only pulls back, never in, and no
// farther than `maxPullBack` times the scene's distance. An orthographic lens sees the same size at
// every distance: there the aim still slides, the distance stays.
//
// The building is what the facility's object draws (its meshes, the zone markers and the info
// bubble included) apart from its piles of goods and the customers, which come and go and would
// make the frame breathe. It is measured on entering the zone and again every REMEASURE_SECONDS
// while the character stays (a new skin after an upgrade is framed within that, which the blend
// makes smooth), rather than every frame. The zone is found by a small sphere at the character's
// middle. Only the picture changes (the camera's place, never its turn, which the joystick reads),
// so it runs on drawn frames alone (DrawUpdate): a headless run leaves the scene's follow as it is.

#include <array>
#include <span>

#include "game/economy/Facility.h"
#include "platform/camera_rig/CameraState.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

// An axis-aligned box in world space; empty until a point is added.
struct WorldBounds {
    platform::Vec3 min{0, 0, 0};
    platform::Vec3 max{0, 0, 0};
    bool empty = true;

    void Add(const platform::Vec3& point);
    [[nodiscard]] platform::Vec3 Center() const { return (min + max) * 0.5f; }
    // The eight corners (all equal for a single point).
    [[nodiscard]] std::array<platform::Vec3, 8> Corners() const;
};

// How much of the view stays clear at each side, as fractions of the view's width or height.
struct ViewMargins {
    float side = 0.08f;
    float bottom = 0.08f;
    float top = 0.16f;

    static void Describe(platform::StructBuilder<ViewMargins>& b) {
        b.Field("side", &ViewMargins::side)
            .Field("bottom", &ViewMargins::bottom)
            .Field("top", &ViewMargins::top);
    }
};

class ZoneFraming : public platform::Behaviour {
  public:
    static constexpr double REMEASURE_SECONDS = 0.25;

    // Seconds for the aim and the distance to cover about two thirds of the way to their goals.
    float blendTime = 0.4f;
    ViewMargins margins;
    // The farthest pull-back, as a multiple of the scene's camera distance.
    float maxPullBack = 1.8f;
    // The character's height above its position, kept in view with the building.
    float characterHeight = 2.0f;
    // The sphere that finds the zone the character stands in: its centre above the character's
    // position, and its radius (about the character's body).
    float probeHeight = 1.0f;
    float probeRadius = 0.4f;

    // The smallest camera distance at which every point projects inside the margins, for a
    // perspective camera of this rotation and lens that aims at `aim` (the follow target plus its
    // offset) on a screen of `aspect` (width over height). Points behind the aim along the view
    // need less; none of them may be behind the camera.
    [[nodiscard]] static float RequiredDistance(std::span<const platform::Vec3> points,
                                                const platform::Vec3& aim, const platform::Quat& rotation,
                                                const platform::Lens& lens, float aspect,
                                                const ViewMargins& margins);
    // What the facility's object draws, goods and customers left out; empty when it draws nothing.
    [[nodiscard]] static WorldBounds BuildingBounds(const Facility& facility);

    // The facility whose zone holds the follow target now, or null.
    [[nodiscard]] Facility* ZoneFacility() const;
    // What this adds to the scene's offset and distance now.
    [[nodiscard]] const platform::Vec3& AddedOffset() const { return addedOffset_; }
    [[nodiscard]] float AddedDistance() const { return addedDistance_; }

    // After every behaviour's Update (the character has moved) and before the rig places the
    // camera.
    void DrawUpdate() override;

    static void Reflect(platform::TypeBuilder<ZoneFraming>& t) {
        t.Field("blendTime", &ZoneFraming::blendTime)
            .Field("margins", &ZoneFraming::margins)
            .Field("maxPullBack", &ZoneFraming::maxPullBack)
            .Field("characterHeight", &ZoneFraming::characterHeight)
            .Field("probeHeight", &ZoneFraming::probeHeight)
            .Field("probeRadius", &ZoneFraming::probeRadius);
    }

  protected:
    void Start() override;

  private:
    // The goals of this frame: the offset and distance added to the scene's.
    struct Goal {
        platform::Vec3 offset{0, 0, 0};
        float distance = 0;
    };
    [[nodiscard]] Goal GoalFor(const Facility& facility, const platform::Vec3& character);
    // The facility's bounds, measured anew for another facility or once they are old.
    [[nodiscard]] const WorldBounds& MeasuredBounds(const Facility& facility);

    // The virtual camera on this object, found before the first frame, and its scene values.
    platform::Ref<platform::VirtualCamera> camera_;
    platform::Vec3 sceneOffset_{0, 0, 0};
    float sceneDistance_ = 0;
    platform::Vec3 addedOffset_{0, 0, 0};
    float addedDistance_ = 0;
    WorldBounds measured_;
    platform::Ref<const Facility> measuredFor_;
    double measuredAt_ = 0;
};

}  // namespace sw::game
