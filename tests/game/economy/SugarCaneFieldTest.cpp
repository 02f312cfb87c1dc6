// The sugar cane field as a facility: coins paid one at a time raise its level, which raises the
// farm tool's reach; the bubble shows the cost until the last level, where the zone does nothing.

#include <gtest/gtest.h>

#include <vector>

#include "game/player/PlayerAbilities.h"
#include "platform/haptics/HapticsService.h"
#include "platform/render/WorldText.h"
#include "tests/game/economy/FieldLevel.h"
#include "tests/support/Expect.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::Vec3;
using test_level::FIELD_KEY;
using test_level::FieldLevel;
using test_level::PlantSpec;
namespace spot = test_level::field_spot;

struct Field : test_level::FieldWorld {
    // Listens to FacilityUpgraded, noting each facility it carries.
    void Listen() {
        auto& host = t.world.CreateObject("Listener").AddComponent<platform::Behaviour>();
        tween::TweenExt::Add(host, tween::GameEvent::FacilityUpgraded, [this](const platform::TweenEvent& e) {
            upgraded.push_back(std::any_cast<platform::Object*>(e.data));
        });
    }
    [[nodiscard]] InfoBubble& Bubble() const { return *field->infoBubble; }
    [[nodiscard]] std::string MainText() const { return Bubble().mainLabel->text; }
    [[nodiscard]] std::string SubText() const { return Bubble().subLabel->text; }
    [[nodiscard]] const FacilityData& Record() const { return field->mainData; }
    [[nodiscard]] std::size_t Successes() {
        std::size_t n = 0;
        for (const auto& call : platform::HapticsService::Of(t.world).Recorder()->Calls())
            n += call.pattern == platform::HapticPattern::Success ? 1 : 0;
        return n;
    }

    std::vector<platform::Object*> upgraded;
};

TEST_F(Field, CoinsPaidInTheUpgradeZoneRaiseTheLevelAndTheFarmToolsReach) {
    FieldLevel level;
    level.wallet["Coin"] = 5;
    // In reach only once the field's first level has widened the reach from 2 to 4.
    level.plants = {PlantSpec{{3.5f, 0, 0}}};
    LoadField(level);
    Listen();
    EXPECT_EQ(MainText(), "3 <c>");
    EXPECT_EQ(SubText(), "LV1");
    EXPECT_TRUE(Bubble().GetSceneObject().IsActiveSelf());

    Press();
    Release();
    EXPECT_FALSE(Sickle().IsActiveSelf()) << "out of reach: no swing";

    StandAt(spot::UPGRADE);
    StepUntil([&] { return Record().upgradeReqAmount == 1; }, 1);
    EXPECT_EQ(Record().level, 0);
    EXPECT_EQ(MainText(), "1 <c>");
    EXPECT_EQ(t.saves.LoadJson(FIELD_KEY)->at("mainData").at("upgradeReqAmount"), 1)
        << "stored with each coin";
    StepUntil([&] { return Record().level == 1; }, 1);

    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 2);
    EXPECT_EQ(Record().upgradeReqAmount, 5) << "the next row's cost";
    EXPECT_EQ(MainText(), "5 <c>");
    EXPECT_EQ(SubText(), "LV2");
    EXPECT_TRUE(Bubble().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(t.saves.LoadJson(FIELD_KEY)->at("mainData").at("level"), 1);
    EXPECT_EQ(upgraded, std::vector<platform::Object*>{field});
    EXPECT_EQ(Successes(), 1u);
    EXPECT_TRUE(field->upgradeResTween.isNotTweening()) << "the loop ends with the level";
    EXPECT_EQ(PlayerAbilities::instance->farmToolLevel, 1);
    EXPECT_FLOAT_EQ(tool->overlapSphere->radius, 4);

    t.StepSeconds(1);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 2) << "standing on pays nothing more";

    StandAt(spot::PLANTS);
    Press();
    Release();
    EXPECT_TRUE(Sickle().IsActiveSelf());
    t.StepSeconds(0.5);
    EXPECT_EQ(Plant(0).chopCount, 1) << "the wider reach finds the plant";
}

TEST_F(Field, TheInfoZoneEnlargesTheBubbleWhileThePlayerStandsInIt) {
    LoadField();
    StandAt(spot::INFO);
    t.StepSeconds(0.3);
    EXPECT_TRUE(sw::test::Vec3Near(Bubble().GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f}));
    StandAt(spot::AWAY);
    t.StepSeconds(0.3);
    EXPECT_TRUE(sw::test::Vec3Near(Bubble().GetTransform().LocalScale(), {1, 1, 1}));
}

TEST_F(Field, ReachingTheLastLevelHidesTheBubble) {
    FieldLevel level;
    level.wallet["Coin"] = 7;
    level.level = 1;
    LoadField(level);
    StandAt(spot::UPGRADE);
    StepUntil([&] { return Record().level == 2; }, 2);
    EXPECT_EQ(Record().level, 2);
    EXPECT_FALSE(Bubble().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 2);
}

TEST_F(Field, AtTheLastLevelTheFieldShowsNoBubbleAndItsUpgradeZoneDoesNothing) {
    FieldLevel level;
    level.wallet["Coin"] = 20;
    level.level = 2;
    LoadField(level);
    Listen();
    EXPECT_FALSE(Bubble().GetSceneObject().IsActiveSelf());

    StandAt(spot::UPGRADE);
    EXPECT_TRUE(field->upgradeResTween.isNotTweening());
    t.StepSeconds(1);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 20);
    EXPECT_EQ(Record().upgradeReqAmount, 8);

    field->UpgradeFacility();
    EXPECT_EQ(Record().level, 2);
    EXPECT_TRUE(upgraded.empty());
    EXPECT_EQ(Successes(), 0u);
}

}  // namespace
}  // namespace sw::game
