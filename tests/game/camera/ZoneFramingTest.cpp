// Framing the zone the character stands in with its building: standing in a zone keeps every
// corner of the building's bounds (and the character) inside the main camera's view on a portrait
// and a tall phone screen, where the plain follow cuts them off, also after the building grows;
// leaving gives the scene's follow back exactly; and the pieces: the distance a set of points
// needs, the building's bounds without the goods on its piles, the pull-back's limit and a lens
// that cannot pull back.

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/camera/ZoneFraming.h"
#include "game/economy/ResourcePile.h"
#include "game/player/ResourceObject.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using Json = nlohmann::json;
using platform::Vec3;

constexpr float SCENE_DISTANCE = 26;
const Vec3 SCENE_OFFSET{0, 1, 0};
const Vec3 AWAY{0, 0, -40};

// A building: a box of `size` standing on the ground at `at`, with an upgrade zone (3 x 2 x 3)
// at `zone` from it.
struct Building {
    const char* name;
    Vec3 at;
    Vec3 size;
    Vec3 zone;
};
// A long hall whose zone is at one end, and a tall tower behind its zone.
const Building HALL{"Hall", {30, 0, 0}, {14, 3, 4}, {-9, 0, -4}};
const Building TOWER{"Tower", {-30, 0, 10}, {4, 20, 4}, {0, 0, -6}};

Json Vec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json BuildingObject(const Building& b) {
    return {{"name", b.name},
            {"transform", {{"position", Vec(b.at)}}},
            {"components",
             Json::array({{{"type", "RecordingFacility"}, {"dataSheet", "asset:facility/sheet.json"}}})},
            {"children",
             Json::array(
                 {{{"name", "Body"},
                   {"transform", {{"position", {0, b.size.y * 0.5f, 0}}, {"scale", Vec(b.size)}}},
                   {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}}})}},
                  {{"name", "Zone"},
                   {"transform", {{"position", Vec(b.zone)}}},
                   {"components", Json::array({{{"type", "BoxCollider"},
                                                {"isTrigger", true},
                                                {"center", {0, 1, 0}},
                                                {"size", {3, 2, 3}}},
                                               {{"type", "FacilityCollider"}, {"fcType", "Upgrade"}}})}}})}};
}

// The shipped levels' play camera: looking north and 55 degrees down, 26 behind the character.
std::string Scene(bool framing = true) {
    Json playerCam = {{"name", "PlayerCam"},
                      {"transform", {{"rotation", {55, 0, 0}}}},
                      {"components", Json::array({{{"type", "VirtualCamera"},
                                                   {"follow", "Player"},
                                                   {"followOffset", Vec(SCENE_OFFSET)},
                                                   {"cameraDistance", SCENE_DISTANCE},
                                                   {"lens", {{"fieldOfView", 50}}}}})}};
    if (framing) playerCam["components"].push_back({{"type", "ZoneFraming"}, {"blendTime", 0.2}});
    Json objects = Json::array({
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"components", Json::array({{{"type", "Camera"}, {"fieldOfView", 50}}, {{"type", "CameraBrain"}}})}},
        playerCam,
        {{"name", "Player"}, {"transform", {{"position", Vec(AWAY)}}}},
        BuildingObject(HALL),
        BuildingObject(TOWER),
    });
    return Json{{"objects", objects}}.dump();
}

struct ZoneFramingWorld : ::testing::Test {
    void Load(int width, int height, bool framing = true) {
        test::RecordingFacility::Register();
        t.input.SetScreenSize(width, height);
        const platform::Status loaded = t.LoadScene(Scene(framing));
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        t.Step();
    }
    [[nodiscard]] platform::SceneObject& Root(const char* name) const { return *t.world.FindRoot(name); }
    [[nodiscard]] platform::VirtualCamera& PlayerCam() const {
        return *Root("PlayerCam").GetComponent<platform::VirtualCamera>();
    }
    [[nodiscard]] Vec3 ZoneOf(const Building& b) const {
        return Root(b.name).GetTransform().Find("Zone")->Position();
    }
    void StandAt(const Vec3& where, double seconds = 2.0) {
        Root("Player").GetTransform().SetPosition(where);
        t.StepSeconds(seconds);
    }
    // The points of the building's bounds and the character's feet and head that the main camera
    // does not show.
    [[nodiscard]] std::vector<std::string> OutOfView(const Building& b) const {
        const platform::Camera* camera = platform::Camera::Main();
        EXPECT_NE(camera, nullptr);
        if (!camera) return {"no camera"};
        const auto* facility = Root(b.name).GetComponent<Facility>();
        const WorldBounds bounds = ZoneFraming::BuildingBounds(*facility);
        EXPECT_FALSE(bounds.empty);
        std::vector<Vec3> points;
        for (const Vec3& corner : bounds.Corners())
            points.push_back(corner);
        const Vec3 character = Root("Player").GetTransform().Position();
        points.push_back(character);
        points.push_back(character + Vec3{0, 2, 0});
        std::vector<std::string> outside;
        for (const Vec3& point : points) {
            const Vec3 v = camera->WorldToViewportPoint(point);
            if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
                outside.push_back(testing::PrintToString(std::array<float, 3>{point.x, point.y, point.z}) +
                                  " at " + testing::PrintToString(std::array<float, 3>{v.x, v.y, v.z}));
            }
        }
        return outside;
    }

    sw::test::TestWorld t;
};

struct ScreenSize {
    int width, height;
};
const ScreenSize SCREENS[] = {{800, 1000}, {1080, 1920}};

TEST_F(ZoneFramingWorld, StandingInAZoneKeepsItsBuildingInViewWhereThePlainFollowCutsItOff) {
    for (const ScreenSize& screen : SCREENS) {
        for (const Building& building : {HALL, TOWER}) {
            SCOPED_TRACE(testing::Message()
                         << building.name << " on " << screen.width << " x " << screen.height);
            // The fault: the camera that only follows leaves part of the building out.
            ASSERT_NO_FATAL_FAILURE(Load(screen.width, screen.height, /*framing=*/false));
            StandAt(ZoneOf(building));
            EXPECT_FALSE(OutOfView(building).empty()) << "the fixture must show the fault";

            ASSERT_NO_FATAL_FAILURE(Load(screen.width, screen.height));
            StandAt(ZoneOf(building));
            EXPECT_EQ(OutOfView(building), std::vector<std::string>{});
            // Walking about inside the zone keeps it framed.
            StandAt(ZoneOf(building) + Vec3{1.2f, 0, -1.2f}, 1.0);
            EXPECT_EQ(OutOfView(building), std::vector<std::string>{});
            EXPECT_GE(PlayerCam().cameraDistance, SCENE_DISTANCE) << "pulls back, never in";
        }
    }
}

// An upgrade's new skin: the building grows while the character stays in its zone.
TEST_F(ZoneFramingWorld, ABuildingThatGrowsWhileTheCharacterStaysIsFramedAgain) {
    ASSERT_NO_FATAL_FAILURE(Load(800, 1000));
    StandAt(ZoneOf(HALL));
    ASSERT_EQ(OutOfView(HALL), std::vector<std::string>{});
    const float before = PlayerCam().cameraDistance;
    // Longer at the far end, and taller.
    platform::Transform& body = *Root("Hall").GetTransform().Find("Body");
    body.SetLocalScale({HALL.size.x + 6, 5, HALL.size.z});
    body.SetLocalPosition({3, 2.5f, 0});
    StandAt(ZoneOf(HALL));
    EXPECT_EQ(OutOfView(HALL), std::vector<std::string>{});
    EXPECT_GT(PlayerCam().cameraDistance, before + 1);
    EXPECT_LT(PlayerCam().cameraDistance, SCENE_DISTANCE * 1.8f) << "within the limit, so it could fail";
}

TEST_F(ZoneFramingWorld, LeavingTheZoneGivesTheScenesFollowBack) {
    ASSERT_NO_FATAL_FAILURE(Load(800, 1000));
    StandAt(ZoneOf(HALL));
    ASSERT_GT(PlayerCam().cameraDistance, SCENE_DISTANCE + 1);
    ASSERT_GT(glm::length(PlayerCam().followOffset - SCENE_OFFSET), 1.0f);

    // Half a blend time after leaving, it is on its way back, not there at once.
    StandAt(AWAY, 0.1);
    EXPECT_GT(PlayerCam().cameraDistance, SCENE_DISTANCE + 0.1f);

    StandAt(AWAY, 3.0);
    EXPECT_NEAR(PlayerCam().cameraDistance, SCENE_DISTANCE, 1e-3f);
    sw::test::ExpectNear(PlayerCam().followOffset, SCENE_OFFSET, 1e-3f);
    // The plain follow: the camera sits the scene's distance behind the character plus the offset.
    const platform::Transform& camera = Root("Main Camera").GetTransform();
    sw::test::ExpectNear(camera.Position(), AWAY + SCENE_OFFSET - camera.Forward() * SCENE_DISTANCE, 1e-2f);
}

TEST_F(ZoneFramingWorld, TheAimSlidesToTheMidpointOfTheCharacterAndTheBuilding) {
    ASSERT_NO_FATAL_FAILURE(Load(800, 1000));
    const auto& framing = *Root("PlayerCam").GetComponent<ZoneFraming>();
    const Vec3 standing = ZoneOf(TOWER);
    StandAt(standing);
    EXPECT_EQ(framing.ZoneFacility(), Root("Tower").GetComponent<Facility>());
    const Vec3 towerMiddle = TOWER.at + Vec3{0, TOWER.size.y * 0.5f, 0};
    sw::test::ExpectNear(framing.AddedOffset(), (towerMiddle - standing) * 0.5f, 1e-3f);
    StandAt(AWAY);
    EXPECT_EQ(framing.ZoneFacility(), nullptr);
}

// A camera at the origin looking along +Z whose view is 90 degrees high on a square screen: at depth
// z it sees z to either side.
TEST(ZoneFramingDistance, IsTheLeastThatFitsEveryPointInsideTheMargins) {
    platform::Lens lens;
    lens.fieldOfView = 90;
    lens.nearClip = 0.3f;
    const platform::Quat ahead{1, 0, 0, 0};
    const ViewMargins none{0, 0, 0};
    struct Case {
        const char* name;
        Vec3 point;
        ViewMargins margins;
        float distance;
    };
    const Case cases[] = {
        {"ten to the side needs ten", {10, 0, 0}, none, 10},
        {"ten to the other side as well", {-10, 0, 0}, none, 10},
        {"five up and five farther fits at the aim", {0, 5, 5}, none, 0},
        {"a quarter margin below halves the reach", {0, -4, 0}, {0, 0.25f, 0}, 8},
        {"the top margin is the top's own", {0, 4, 0}, {0, 0, 0.25f}, 8},
        {"the side margin narrows both sides", {-3, 0, 0}, {0.25f, 0, 0}, 6},
        {"behind the aim stays in front of the near clip", {0, 0, -3}, none, 3.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 points[] = {c.point};
        EXPECT_NEAR(ZoneFraming::RequiredDistance(points, {0, 0, 0}, ahead, lens, 1.0f, c.margins),
                    c.distance, 1e-4f);
    }
    // A wide screen sees twice as far to the sides; the farthest point decides.
    const Vec3 both[] = {{10, 0, 0}, {0, 3, 0}};
    EXPECT_NEAR(ZoneFraming::RequiredDistance(both, {0, 0, 0}, ahead, lens, 2.0f, none), 5, 1e-4f);
    const Vec3 noPoints[1] = {{0, 0, 0}};
    EXPECT_NEAR(
        ZoneFraming::RequiredDistance(std::span<const Vec3>(noPoints, 0), {0, 0, 0}, ahead, lens, 1, none), 0,
        1e-6f);
}

TEST_F(ZoneFramingWorld, TheBuildingIsWhatItsObjectDrawsWithoutTheGoodsOnItsPiles) {
    ASSERT_NO_FATAL_FAILURE(Load(800, 1000));
    const auto& hall = *Root("Hall").GetComponent<Facility>();
    const WorldBounds before = ZoneFraming::BuildingBounds(hall);
    // The body and the zone's marker-less trigger: the body's box alone.
    sw::test::ExpectNear(before.min, HALL.at - Vec3{HALL.size.x, 0, HALL.size.z} * 0.5f);
    sw::test::ExpectNear(before.max, HALL.at + Vec3{HALL.size.x * 0.5f, HALL.size.y, HALL.size.z * 0.5f});

    // An item far above the hall is not part of it, nor is what stands on a pile; a hidden part
    // is not drawn.
    platform::SceneObject& pile = t.world.CreateObject("Pile", &Root("Hall").GetTransform());
    pile.AddComponent<ResourcePile>();
    platform::SceneObject& onPile = t.world.CreateObject("OnPile", &pile.GetTransform());
    onPile.GetTransform().SetLocalPosition({0, 50, 0});
    onPile.AddComponent<platform::MeshRenderer>();
    platform::SceneObject& item = t.world.CreateObject("Item", &Root("Hall").GetTransform());
    item.GetTransform().SetLocalPosition({0, 40, 0});
    item.AddComponent<platform::MeshRenderer>();
    item.AddComponent<ResourceObject>();
    platform::SceneObject& hidden = t.world.CreateObject("Hidden", &Root("Hall").GetTransform());
    hidden.GetTransform().SetLocalPosition({0, -30, 0});
    hidden.AddComponent<platform::MeshRenderer>();
    hidden.SetActive(false);
    const WorldBounds after = ZoneFraming::BuildingBounds(hall);
    sw::test::ExpectNear(after.min, before.min);
    sw::test::ExpectNear(after.max, before.max);

    // A part that is drawn counts.
    hidden.SetActive(true);
    EXPECT_NEAR(ZoneFraming::BuildingBounds(hall).min.y, -30.5f, 1e-4f);
}

TEST_F(ZoneFramingWorld, ThePullBackStopsAtItsLimitAndAnOrthographicLensOnlySlides) {
    ASSERT_NO_FATAL_FAILURE(Load(1080, 1920));
    auto& framing = *Root("PlayerCam").GetComponent<ZoneFraming>();
    framing.maxPullBack = 1.2f;
    StandAt(ZoneOf(HALL));
    EXPECT_NEAR(PlayerCam().cameraDistance, SCENE_DISTANCE * 1.2f, 1e-3f);

    PlayerCam().lens.orthographic = true;
    StandAt(ZoneOf(TOWER));
    EXPECT_NEAR(PlayerCam().cameraDistance, SCENE_DISTANCE, 1e-3f);
    EXPECT_GT(glm::length(framing.AddedOffset()), 1.0f);
}

}  // namespace
}  // namespace sw::game
