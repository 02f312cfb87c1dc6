#include <gtest/gtest.h>

#include "game/flow/ConveyorTexture.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// A belt and a crate sharing one material asset; the belt's texture starts at offset (0.3, 0).
constexpr const char* SCENE = R"({"objects": [
    {"name": "Belt", "components": [
        {"type": "MeshRenderer", "material": "asset:materials/crate.json"},
        {"type": "ConveyorTexture", "mainRenderer": "Belt"}]},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "material": "asset:materials/crate.json"}]}]})";

struct Conveyor : testing::Test {
    void SetUp() override {
        t.dt = 0.02f;  // one physics step a frame: 50 a second
        ASSERT_TRUE(t.LoadScene(SCENE));
        Renderer("Belt").GetMaterial().SetTextureOffset("_BaseMap", {0.3f, 0});  // shared until Start
    }
    [[nodiscard]] platform::MeshRenderer& Renderer(std::string_view name) const {
        return *t.world.FindRoot(name)->GetComponent<platform::MeshRenderer>();
    }
    [[nodiscard]] platform::Vec2 BeltOffset() const {
        return Renderer("Belt").GetMaterial().GetTextureOffset("_BaseMap");
    }
    test::TestWorld t;
};

struct ScrollCase {
    int steps;
    float v;
};

TEST_F(Conveyor, SpeedOneScrollsOneTextureUnitASecondAlongV) {
    // 0.5 and 0.75 s give half and three quarters of a turn; at 1.25 s the repeating texture is a
    // quarter into its second turn.
    const ScrollCase cases[] = {{25, 0.5f}, {12, 0.74f}, {1, 0.76f}, {25, 0.26f}};
    for (const ScrollCase& c : cases) {
        t.Step(c.steps);
        EXPECT_NEAR(BeltOffset().y, c.v, 1e-4f) << "after " << c.steps << " more steps";
        EXPECT_FLOAT_EQ(BeltOffset().x, 0.3f) << "the authored U offset stays";
    }
    EXPECT_TRUE(Renderer("Belt").HasOwnMaterial());
    EXPECT_EQ(Renderer("Crate").GetMaterial().GetTextureOffset("_BaseMap").y, 0.0f)
        << "only the belt scrolls, not every renderer of the material";
}

TEST_F(Conveyor, TheScrollFollowsSpeedAndTheNamedTexture) {
    auto& belt = *t.world.FindRoot("Belt")->GetComponent<ConveyorTexture>();
    belt.speed = -0.5f;
    belt.textureName = "_DetailMap";
    t.Step(10);  // 0.2 s backwards
    EXPECT_NEAR(Renderer("Belt").GetMaterial().GetTextureOffset("_DetailMap").y, 0.9f, 1e-4f);
    EXPECT_EQ(BeltOffset().y, 0.0f);
}

TEST_F(Conveyor, ABeltWithoutItsRendererSaysSoAndDoesNothing) {
    const platform::LogCapture log;
    ASSERT_TRUE(
        t.LoadScene(R"({"objects": [{"name": "Belt", "components": [{"type": "ConveyorTexture"}]}]})"));
    t.Step(5);
    EXPECT_TRUE(log.Contains("no mainRenderer"));
}

}  // namespace
}  // namespace sw::game
