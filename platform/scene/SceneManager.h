#pragma once
// Scenes by build index or by name. A load replaces every object of the running scene (persistent
// objects and templates stay); a requested load happens at the end of the current frame, a
// direct one at once. The build list comes from the assets' build.json.

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/AssetDatabase.h"

namespace sw::platform {

class SceneManager final : public Service {
  public:
    // Reads the build list; a missing or bad one leaves an empty build (LoadNow then fails).
    SceneManager(World& world, AssetDatabase& assets);
    ~SceneManager() override;

    [[nodiscard]] static SceneManager& Of(World& world);

    [[nodiscard]] int SceneCount() const { return static_cast<int>(scenes_.size()); }
    [[nodiscard]] const std::vector<std::string>& BuildList() const { return scenes_; }
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;
    // The scene name is its file name without the folder and extension.
    [[nodiscard]] std::string SceneName(int buildIndex) const;
    [[nodiscard]] int ActiveSceneIndex() const { return active_; }
    [[nodiscard]] std::string ActiveSceneName() const { return SceneName(active_); }
    // Build indices loaded so far, in order.
    [[nodiscard]] const std::vector<int>& History() const { return history_; }

    // Loads at the end of this frame; the last request of a frame wins.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Unloads the running scene and loads this one now.
    Status LoadNow(int buildIndex);
    // Loads a document that is not in the build (tests, tools); it counts as build index -1.
    Status LoadDocumentNow(const Json& document, std::string_view file);

    // The error of the last failed load that ran at the end of a frame, taken once.
    [[nodiscard]] std::optional<std::string> TakeLoadError();

  private:
    Status Replace(const Json& document, std::string_view file, int buildIndex);

    World& world_;
    AssetDatabase& assets_;
    std::vector<std::string> scenes_;
    std::optional<std::string> buildError_;
    int active_ = -1;
    std::optional<int> requested_;
    std::optional<std::string> loadError_;
    std::vector<int> history_;
    World::HookId hook_ = 0;
};

}  // namespace sw::platform
