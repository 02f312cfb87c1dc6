#pragma once
// Loads files from the assets folder: JSON documents, templates (reusable object trees that never
// run themselves) and data assets, each once, and the build list of scenes. Every path is relative
// to the assets folder and must stay inside it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Result.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

// A load failure deep inside a document, carried to the loader's boundary.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AssetDatabase final : public Service {
  public:
    AssetDatabase(World& world, std::filesystem::path root, TypeRegistry& registry = TypeRegistry::Global());
    ~AssetDatabase() override;

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
    [[nodiscard]] TypeRegistry& Registry() const { return registry_; }
    [[nodiscard]] World& GetWorld() const { return world_; }

    // The file an asset path names, or why it names none (absolute, leaving the folder).
    [[nodiscard]] Result<std::filesystem::path> Resolve(std::string_view path) const;
    [[nodiscard]] Result<Json> ReadJson(std::string_view path) const;

    // A template's root object (loaded on first use, then shared).
    [[nodiscard]] Result<SceneObject*> LoadTemplate(std::string_view path);
    // A data asset (loaded on first use, then shared).
    [[nodiscard]] Result<Asset*> LoadAsset(std::string_view path);
    template <typename T>
    [[nodiscard]] Result<T*> Load(std::string_view path) {
        Result<Asset*> asset = LoadAsset(path);
        if (!asset) return Error{asset.ErrorMessage()};
        T* typed = dynamic_cast<T*>(asset.Value());
        if (!typed) return Error{std::string(path) + ": is not of the expected type"};
        return typed;
    }

    // The same, for loaders: failures throw SceneError.
    SceneObject& TemplateOrThrow(std::string_view path);
    Asset& AssetOrThrow(std::string_view path);

    // The scenes in build order, from build.json (index 0 is the launch scene).
    [[nodiscard]] Result<std::vector<std::string>> ReadBuildList() const;

  private:
    [[nodiscard]] std::string Key(std::string_view path) const;

    World& world_;
    std::filesystem::path root_;
    TypeRegistry& registry_;
    std::unordered_map<std::string, Ref<SceneObject>> templates_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::vector<std::string> loading_;  // documents being read, to catch a template inside itself
};

}  // namespace sw::platform
