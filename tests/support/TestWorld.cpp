/*
 * Starts a game host on a save file of its own, registers the test types and steps the host's
 * world by a fixed dt. The public references point into the host, so they are bound after it has
 * started and are dead once the destructor resets it. Scenes come from JSON text or from a build
 * index.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/TestComponents.h"

namespace sw::test {

std::filesystem::path FixturesDir() {
    return SW_TEST_FIXTURES;
}

namespace {
std::filesystem::path FreshSaveFile() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does so for
    // worlds within one process. Ids get reused, so a folder left by an earlier run is cleared
    // first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("sw-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / "save.db";
}

std::unique_ptr<app::GameHost> StartHost(std::filesystem::path assetsRoot,
                                         const std::filesystem::path& saveFile) {
    auto started = app::GameHost::Start({.assets = std::move(assetsRoot), .saveFile = saveFile});
    // A test world without its store would only fail later and further from the cause.
    if (!started) {
        std::fprintf(stderr, "test world: %s\n", started.ErrorMessage().c_str());
        std::abort();
    }
    RegisterTestTypes();
    return std::move(started.Value());
}
}  // namespace

TestWorld::TestWorld(std::filesystem::path assetsRoot)
    : host_(StartHost(std::move(assetsRoot), FreshSaveFile())),
      world(host_->GetWorld()),
      assets(host_->Assets()),
      scenes(host_->Scenes()),
      input(*host_->ScriptedInput()),
      saveFile(host_->Saves().File()),
      saves(host_->Saves()) {}

TestWorld::~TestWorld() {
    host_.reset();  // objects first, while the store is open: quitting behaviours may still save
    // The overload with an error code is used so that a failed removal cannot throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(saveFile.parent_path(), ignored);
}

platform::Status TestWorld::LoadScene(std::string_view json, std::string_view file) {
    platform::Json document;
    try {
        // Bad JSON becomes an error status that names the file, so tests can check it like other
        // load failures.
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
    // The small slack stops a sum of frame times that lands just short of the end from costing one
    // more frame. Zero seconds steps nothing.
    const double end = world.GetTime().unscaledTime + seconds - 1e-9;
    while (world.GetTime().unscaledTime < end)
        world.Step(dt);
}

}  // namespace sw::test
