// A run whose frames nobody draws plays the same game as one drawn frame by frame: on the first
// shipped level the autopilot walks the same path, frame for frame, and leaves the same wallet,
// facilities and save behind, while the work for the picture (the signs' fades under the HUD, the
// camera's framing of a zone) is done in the drawn run only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "app/autopilot/Autopilot.h"
#include "game/camera/ZoneFraming.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/SignClearance.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerRes.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

struct Play {
    std::vector<float> path;              // the character's x and z, every frame
    std::vector<std::string> facilities;  // each facility's level and amounts at the end
    std::string wallet;
    float framedFarthest = 0;  // the camera's largest pull-back for a zone
    float signsFaded = 0;      // the most any sign faded
};

Play PlayLevelOne(bool drawn, double seconds) {
    RegisterAllTypes();
    game::test::ManualClockScope clock(1'000'000);
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.input.SetScreenSize(800, 1000);
    t.world.SetFramesDrawn(drawn);
    EXPECT_TRUE(t.LoadBuildIndex(1));
    Autopilot pilot(t.world, t.input, 3);
    Play play;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        pilot.BeforeFrame();
        t.Step();
        const platform::Transform* character = pilot.View().Character();
        play.path.push_back(character ? character->Position().x : 0);
        play.path.push_back(character ? character->Position().z : 0);
        for (const game::ZoneFraming* framing : t.world.FindObjectsOfType<game::ZoneFraming>())
            play.framedFarthest = std::max(play.framedFarthest, framing->AddedDistance());
        for (const game::SignClearance* signs : t.world.FindObjectsOfType<game::SignClearance>())
            play.signsFaded = std::max(play.signsFaded, 1 - signs->Shown());
    }
    for (const platform::Ref<game::Facility>& facility : game::FacilitiesManager::instance->facilities) {
        const game::FacilityData& data = facility->mainData;
        play.facilities.push_back(facility->GetSceneObject().GetName() + " " + std::to_string(data.level) +
                                  " " + std::to_string(data.rawMatAmount) + " " +
                                  std::to_string(data.productAmount) + " " +
                                  std::to_string(data.upgradeReqAmount));
    }
    for (const auto& [kind, count] : game::PlayerRes::instance->saveResources)
        play.wallet += std::to_string(static_cast<int>(kind)) + ":" + std::to_string(count) + " ";
    return play;
}

TEST(UnwatchedPlay, PlaysTheSameGameAsADrawnOne) {
    constexpr double SECONDS = 45;
    const Play drawn = PlayLevelOne(true, SECONDS);
    const Play unwatched = PlayLevelOne(false, SECONDS);

    EXPECT_GT(drawn.framedFarthest, 0.1f) << "the drawn run framed a zone (else this shows nothing)";
    EXPECT_EQ(unwatched.framedFarthest, 0) << "nobody saw the camera, so nothing framed it";
    EXPECT_EQ(unwatched.signsFaded, 0);

    ASSERT_EQ(drawn.path.size(), unwatched.path.size());
    for (std::size_t i = 0; i < drawn.path.size(); ++i)
        ASSERT_EQ(drawn.path[i], unwatched.path[i]) << "the walks part at frame " << i / 2;
    EXPECT_EQ(drawn.facilities, unwatched.facilities);
    EXPECT_EQ(drawn.wallet, unwatched.wallet);
    EXPECT_FALSE(drawn.wallet.empty());
}

}  // namespace
}  // namespace sw::app
