// The framing on the game's own levels: in every zone of every building, with every building shown,
// the main camera keeps the whole building and the character in view, on the portrait window and on
// a tall phone screen, once the camera has settled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/ZoneFraming.h"
#include "game/economy/Facility.h"
#include "game/economy/FacilityCollider.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using platform::Vec3;

// The points of the building and the character outside the view.
int PointsOutOfView(const game::Facility& facility, const Vec3& character) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return -1;
    std::vector<Vec3> points;
    for (const Vec3& corner : game::ZoneFraming::BuildingBounds(facility).Corners())
        points.push_back(corner);
    points.push_back(character);
    points.push_back(character + Vec3{0, 2, 0});
    int outside = 0;
    for (const Vec3& point : points) {
        const Vec3 v = camera->WorldToViewportPoint(point);
        outside += v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 ? 1 : 0;
    }
    return outside;
}

TEST(ShippedFraming, EveryZoneKeepsItsBuildingInView) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{800, 1000}, Screen{1080, 1920}}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " on " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height));
            test::TestWorld t(SW_SOURCE_ASSETS);
            t.dt = 1.0f / 30.0f;
            t.input.SetScreenSize(screen.width, screen.height);
            const platform::LogCapture quiet;
            ASSERT_TRUE(t.LoadBuildIndex(level));
            t.StepSeconds(5);  // the entry flight
            const auto* framing = t.world.FindRoot("PlayerCam")->GetComponent<game::ZoneFraming>();
            ASSERT_NE(framing, nullptr);
            platform::Transform& character = t.world.FindRoot("Player")->GetTransform();

            std::vector<game::FacilityCollider*> zones;
            for (platform::SceneObject* root : t.world.Roots()) {
                if (!root->GetComponent<game::Facility>()) continue;
                root->SetActive(true);  // locked buildings too
                for (game::FacilityCollider* zone : root->GetComponentsInChildren<game::FacilityCollider>())
                    zones.push_back(zone);
            }
            ASSERT_GE(zones.size(), 8u);
            for (game::FacilityCollider* zone : zones) {
                const game::Facility& facility = *zone->GetFacility();
                SCOPED_TRACE(facility.GetSceneObject().GetName() + "/" + zone->GetSceneObject().GetName());
                character.SetPosition(zone->GetTransform().Position());
                // Settled, after the blend (0.4 s) and the camera's damping have run their course. The
                // chest hides itself once emptied, which standing in its zone does in two seconds: its
                // last frame counts.
                int outOfView = -1;
                const double until = t.world.GetTime().unscaledTime + 2.5;
                while (t.world.GetTime().unscaledTime < until) {
                    t.Step();
                    if (!facility.GetSceneObject().IsActiveInHierarchy()) break;
                    ASSERT_EQ(framing->ZoneFacility(), &facility) << "standing in the zone";
                    outOfView = PointsOutOfView(facility, character.Position());
                }
                EXPECT_EQ(outOfView, 0);
            }
        }
    }
}

}  // namespace
}  // namespace sw::app
