#pragma once
// The headless test world: the game's host (a World with assets, scenes, scripted input and a save
// store of its own), stepped at a fixed dt.
//
//   TestWorld t;                       // assets from tests/fixtures
//   ASSERT_TRUE(t.LoadScene(R"({"objects": [...]})"));
//   t.Step(60);                        // one second at 60 frames a second
//   auto* wallet = t.world.FindObjectOfType<PlayerRes>();

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/GameHost.h"
#include "platform/core/World.h"
#include "platform/save/SaveService.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneManager.h"

namespace sw::test {

[[nodiscard]] std::filesystem::path FixturesDir();

class TestWorld {
  public:
    explicit TestWorld(std::filesystem::path assetsRoot = FixturesDir());
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Loads a scene document given as JSON text (as if it were a file named `file`).
    platform::Status LoadScene(std::string_view json, std::string_view file = "test-scene.json");
    platform::Status LoadBuildIndex(int buildIndex);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);

  private:
    // Declared first: everything below lives in it.
    std::unique_ptr<app::GameHost> host_;

  public:
    platform::World& world;
    platform::AssetDatabase& assets;
    platform::SceneManager& scenes;
    platform::ScriptedInput& input;
    // A save file of this world's own in a fresh temporary folder, removed with the world.
    std::filesystem::path saveFile;
    platform::SaveStore& saves;
    float dt = 1.0f / 60.0f;
};

}  // namespace sw::test
