/*
 * Turns paths under the assets folder into parsed JSON, template objects and data assets. A
 * request is reduced to a key and looked up in a cache; on a miss ReadJson resolves and parses the
 * file, and the result is cached only once it is complete. Loading recurses, since a document's
 * references come back through TemplateOrThrow and AssetOrThrow. Failures travel up as SceneError,
 * and LoadTemplate and LoadAsset turn them into a Result.
 */
#include "platform/scene/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/BoundedJson.h"
#include "platform/scene/SceneLoader.h"

namespace sw::platform {

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(World& world, fs::path root, TypeRegistry& registry)
    : world_(world), root_(std::move(root)), registry_(registry) {}

AssetDatabase::~AssetDatabase() = default;

// Checks the path twice, first as text and then as it lies on disk. It does not require the file
// to exist; a missing one fails later, in ReadJson.
Result<fs::path> AssetDatabase::Resolve(std::string_view path) const {
    if (path.empty()) return Error{"an empty asset path"};
    const fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name()) {
        return Error{"asset path '" + std::string(path) + "' must be relative to the assets folder"};
    }
    // Normalising first lets "a/../b.json" through as "b.json", while "a/../../b.json" becomes
    // "../b.json" and is refused.
    const fs::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") {
        return Error{"asset path '" + std::string(path) + "' leaves the assets folder"};
    }
    // Links inside the folder must not lead out of it either.
    std::error_code error;
    const fs::path rootReal = fs::weakly_canonical(root_, error);
    const fs::path fileReal = fs::weakly_canonical(root_ / normal, error);
    // With the root at /g/assets, a link to /g/other gives "../other" here. An empty result means
    // no relative path exists between the two.
    const fs::path inside = fileReal.lexically_relative(rootReal);
    if (error || inside.empty() || *inside.begin() == "..") {
        return Error{"asset path '" + std::string(path) + "' leaves the assets folder"};
    }
    return root_ / normal;
}

Result<Json> AssetDatabase::ReadJson(std::string_view path) const {
    Result<fs::path> file = Resolve(path);
    if (!file) return Error{file.ErrorMessage()};
    std::ifstream in(file.Value(), std::ios::binary);
    if (!in) return Error{std::string(path) + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // Every JSON error, not only a syntax error: a number such as 1e400 is out of range, and a
    // document nested too deep would overflow the stack of everything that walks it.
    Result<Json> parsed = ParseBoundedJson(text.str());
    if (!parsed) return Error{std::string(path) + ": not valid JSON: " + parsed.ErrorMessage()};
    return parsed;
}

// Gives spellings such as "a/./b.json" and "a/b.json" one cache entry. It works on the text alone,
// so a link and its target keep separate keys.
std::string AssetDatabase::Key(std::string_view path) const {
    return fs::path(path).lexically_normal().generic_string();
}

SceneObject& AssetDatabase::TemplateOrThrow(std::string_view path) {
    const std::string key = Key(path);
    // An entry whose Ref no longer holds an object counts as a miss; the template is loaded again
    // and the entry replaced.
    if (auto it = templates_.find(key); it != templates_.end() && it->second) return *it->second;
    // A key still listed here has not finished loading, so reading it again would recurse without
    // end. If a.json uses b.json and b.json uses a.json, the message ends "a.json -> b.json ->
    // a.json".
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (const std::string& file : loading_)
            chain += file + " -> ";
        throw SceneError("template cycle: " + chain + key);
    }
    Result<Json> document = ReadJson(key);
    if (!document) throw SceneError(document.ErrorMessage());
    loading_.push_back(key);
    std::vector<SceneObject*> roots;
    try {
        roots = LoadDocumentOrThrow(*this, document.Value(), key);
    } catch (...) {
        // Without this, the next request for the same file would be reported as a cycle instead of
        // its real error.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // The roots already live in the world at this point, so they are destroyed before the load is
    // refused.
    if (roots.size() != 1) {
        for (SceneObject* root : roots)
            world_.DestroyImmediate(*root);
        throw SceneError(key + ": a template holds exactly one root object, this one has " +
                         std::to_string(roots.size()));
    }
    world_.MakeTemplate(*roots.front());
    templates_[key] = Ref<SceneObject>(roots.front());
    return *roots.front();
}

// Builds the asset through its registered type, fills its fields, then lets it load its content. A
// throw on the way frees the half-built asset and leaves no cache entry, so a later request reads
// the file again.
Asset& AssetDatabase::AssetOrThrow(std::string_view path) {
    const std::string key = Key(path);
    if (auto it = assets_.find(key); it != assets_.end()) return *it->second;
    Result<Json> document = ReadJson(key);
    if (!document) throw SceneError(document.ErrorMessage());
    const Json& json = document.Value();
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        throw SceneError(key + ": a data asset is an object with a \"type\"");
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = registry_.Find(typeName);
    if (!type || !type->createAsset) throw SceneError(key + ": unknown asset type '" + typeName + "'");
    std::unique_ptr<Asset> asset = type->createAsset();
    // Set before any field is read, so LoadContent can already use GetPath().
    asset->path_ = key;
    // Data assets refer to templates and other assets only, never to scene objects.
    class AssetReads final : public ReadContext {
      public:
        explicit AssetReads(AssetDatabase& db) : db_(db) {}
        void DeferObjectRef(std::string path, std::function<std::string(SceneObject&)>) override {
            throw FieldError("'" + path + "': a data asset can only refer to \"asset:PATH\"");
        }
        SceneObject& LoadTemplateRef(std::string_view path) override { return db_.TemplateOrThrow(path); }
        Asset& LoadAssetRef(std::string_view path) override { return db_.AssetOrThrow(path); }

      private:
        AssetDatabase& db_;
    } reads(*this);
    // Only fields present in the file are read; the others keep what createAsset() gave them. An
    // unknown key fails the whole asset, so a misspelt field name is not silently dropped.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* field = type->FindField(it.key());
        if (!field) throw SceneError(key + ": " + typeName + " has no field '" + it.key() + "'");
        try {
            field->read(*asset, it.value(), reads);
        } catch (const FieldError& e) {
            // Adds the file, type and field to the message. A SceneError from a nested reference
            // is not caught here and keeps the name of the inner file.
            throw SceneError(key + ": " + typeName + "." + it.key() + ": " + e.what());
        }
    }
    for (const std::string& problem : asset->LoadContent(*this))
        LogError("{}: {}", key, problem);
    // Runs after LoadContent so that it can judge the loaded content too. Problems from either are
    // logged and the asset is still kept.
    for (const std::string& problem : asset->Validate())
        LogError("{}: {}", key, problem);
    // Taken before the move empties the pointer. The asset stays at the same address on the heap,
    // so the reference holds even when the map grows.
    Asset& ref = *asset;
    assets_[key] = std::move(asset);
    return ref;
}

Result<SceneObject*> AssetDatabase::LoadTemplate(std::string_view path) {
    try {
        return &TemplateOrThrow(path);
    } catch (const SceneError& e) {
        return Error{e.what()};
    }
}

Result<Asset*> AssetDatabase::LoadAsset(std::string_view path) {
    try {
        return &AssetOrThrow(path);
    } catch (const SceneError& e) {
        return Error{e.what()};
    }
}

// Reads the file anew on each call and keeps its order and duplicates. One entry that is not a
// string fails the whole list; whether the scene files exist is not checked.
Result<std::vector<std::string>> AssetDatabase::ReadBuildList() const {
    Result<Json> document = ReadJson("build.json");
    if (!document) return Error{document.ErrorMessage()};
    const Json& json = document.Value();
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return Error{"build.json: expected {\"scenes\": [PATH, ...]}"};
    }
    std::vector<std::string> scenes;
    for (const Json& entry : json["scenes"]) {
        if (!entry.is_string()) return Error{"build.json: every scene is a path, got " + entry.dump()};
        scenes.push_back(entry.get<std::string>());
    }
    if (scenes.empty()) return Error{"build.json: the build has no scenes"};
    return scenes;
}

}  // namespace sw::platform
