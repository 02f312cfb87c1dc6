// The sugar cane field as a facility: its level raises the farm tool's reach (the upgrade itself
// is FacilityUpgradeTest's), and its info zone enlarges the bubble.

#include <gtest/gtest.h>

#include "game/player/PlayerAbilities.h"
#include "platform/render/WorldText.h"
#include "tests/game/economy/FieldLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using platform::Vec3;
using test_level::FieldLevel;
using test_level::PlantSpec;
namespace spot = test_level::field_spot;

struct Field : test_level::FieldWorld {
    [[nodiscard]] InfoBubble& Bubble() const { return *field->infoBubble; }
    [[nodiscard]] const FacilityData& Record() const { return field->mainData; }
};

TEST_F(Field, ItsFirstLevelWidensTheFarmToolsReach) {
    FieldLevel level;
    level.wallet["Coin"] = 5;
    // In reach only once the field's first level has widened the reach from 2 to 4.
    level.plants = {PlantSpec{{3.5f, 0, 0}}};
    LoadField(level);

    Press();
    Release();
    EXPECT_FALSE(Sickle().IsActiveSelf()) << "out of reach: no swing";

    StandAt(spot::UPGRADE);
    StepUntil([&] { return Record().level == 1; }, 2);
    EXPECT_EQ(Record().level, 1);
    EXPECT_EQ(PlayerAbilities::instance->farmToolLevel, 1);
    EXPECT_FLOAT_EQ(tool->overlapSphere->radius, 4);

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

}  // namespace
}  // namespace sw::game
