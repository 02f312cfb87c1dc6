#include "tests/support/TestWorld.h"

#include <unistd.h>

#include "app/RegisterTypes.h"
#include "tests/support/TestComponents.h"

namespace sw::test {

std::filesystem::path FixturesDir() {
    return SW_TEST_FIXTURES;
}

namespace {
platform::ScriptedInput& InstallScriptedInput(platform::World& world) {
    auto input = std::make_shared<platform::ScriptedInput>();
    platform::ScriptedInput& ref = *input;
    world.GetInput().SetSource(std::move(input));
    return ref;
}

std::filesystem::path FreshSaveFile() {
    static int counter = 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("sw-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / "save.db";
}
}  // namespace

TestWorld::TestWorld(std::filesystem::path assetsRoot)
    : assets((app::RegisterAllTypes(), RegisterTestTypes(),
              world.AddService(std::make_unique<platform::AssetDatabase>(world, std::move(assetsRoot))))),
      scenes(world.AddService(std::make_unique<platform::SceneManager>(world, assets))),
      input(InstallScriptedInput(world)),
      saveFile(FreshSaveFile()),
      saves(world.AddService(std::make_unique<platform::SaveService>(saveFile)).GetStore()) {}

TestWorld::~TestWorld() {
    world.DestroySceneObjects();  // while the store is open: quitting behaviours may still save
    world.RemoveService<platform::SaveService>();
    std::error_code ignored;
    std::filesystem::remove_all(saveFile.parent_path(), ignored);
}

platform::Status TestWorld::LoadScene(std::string_view json, std::string_view file) {
    platform::Json document;
    try {
        document = platform::Json::parse(json);
    } catch (const platform::Json::parse_error& e) {
        return platform::Error{std::string(file) + ": not valid JSON: " + e.what()};
    }
    return scenes.LoadDocumentNow(document, file);
}

platform::Status TestWorld::LoadBuildIndex(int buildIndex) {
    return scenes.LoadNow(buildIndex);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(dt);
}

void TestWorld::StepSeconds(double seconds) {
    const double end = world.GetTime().unscaledTime + seconds - 1e-9;
    while (world.GetTime().unscaledTime < end)
        world.Step(dt);
}

}  // namespace sw::test
