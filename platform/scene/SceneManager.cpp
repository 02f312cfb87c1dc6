/*
 * Keeps the list of scenes in the build and swaps the running scene for another. Requests by index
 * or name only store a number, which a hook in the SceneLoad phase picks up; direct loads skip
 * that step. Both ways end in Replace, which destroys the old objects, loads the new ones, records
 * the index and then wakes them.
 */
#include "platform/scene/SceneManager.h"

#include <cassert>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

namespace sw::platform {

SceneManager::SceneManager(World& world, AssetDatabase& assets) : world_(world), assets_(assets) {
    Result<std::vector<std::string>> build = assets_.ReadBuildList();
    if (build) {
        scenes_ = std::move(build.Value());
    } else {
        // Kept instead of reported here; LoadNow returns it on each call.
        buildError_ = build.ErrorMessage();
    }
    hook_ = world_.AddPhaseHook(FramePhase::SceneLoad, [this] {
        if (!requested_) return;
        const int index = *requested_;
        // Cleared before loading, so a request made while the new scene wakes is kept for the next
        // time the hook runs.
        requested_.reset();
        Status loaded = LoadNow(index);
        if (!loaded) {
            LogError("{}", loaded.ErrorMessage());
            loadError_ = loaded.ErrorMessage();
        }
    });
}

SceneManager::~SceneManager() {
    // The hook captures this, so it must not outlive the manager.
    world_.RemovePhaseHook(hook_);
}

SceneManager& SceneManager::Of(World& world) {
    SceneManager* scenes = world.FindService<SceneManager>();
    assert(scenes && "the world has no scene manager");
    return *scenes;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (int i = 0; i < SceneCount(); ++i) {
        if (SceneName(i) == name) return i;
    }
    return -1;
}

std::string SceneManager::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return std::filesystem::path(scenes_[static_cast<std::size_t>(buildIndex)]).stem().string();
}

void SceneManager::LoadScene(int buildIndex) {
    requested_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    // An unknown name leaves an earlier request of the same frame in place.
    if (index < 0) {
        LogError("no scene named '{}' in the build", name);
        return;
    }
    requested_ = index;
}

Status SceneManager::LoadNow(int buildIndex) {
    if (buildError_) return Error{*buildError_};
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return Error{"no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                     std::to_string(SceneCount()) + ")"};
    }
    const std::string& file = scenes_[static_cast<std::size_t>(buildIndex)];
    // A bad index or unreadable file returns before Replace, so the running scene stays. A
    // document that fails inside Replace does so after the old objects are gone.
    Result<Json> document = assets_.ReadJson(file);
    if (!document) return Error{document.ErrorMessage()};
    return Replace(document.Value(), file, buildIndex);
}

Status SceneManager::LoadDocumentNow(const Json& document, std::string_view file) {
    return Replace(document, file, -1);
}

Status SceneManager::Replace(const Json& document, std::string_view file, int buildIndex) {
    world_.DestroySceneObjects();
    Result<std::vector<SceneObject*>> roots = LoadDocument(assets_, document, file);
    if (!roots) return Error{roots.ErrorMessage()};
    // Index and history are set before Wake, so an Awake that asks for the active scene already
    // gets the new one.
    active_ = buildIndex;
    history_.push_back(buildIndex);
    for (SceneObject* root : roots.Value())
        world_.SetSceneIndexOfTree(*root, buildIndex);
    // Every object of the scene exists and is active before the first Awake runs.
    world_.Wake(roots.Value());
    return OkStatus();
}

std::optional<std::string> SceneManager::TakeLoadError() {
    if (!loadError_) return std::nullopt;  // asked every frame, almost always with nothing to give
    std::optional<std::string> error = std::move(loadError_);
    // Moving from an optional leaves it engaged, so without the reset the next call would return
    // an emptied message.
    loadError_.reset();
    return error;
}

}  // namespace sw::platform
