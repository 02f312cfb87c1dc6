#pragma once
// Reads a scene or template document into dormant objects.
//
// A document is {"objects": [OBJECT, ...]}. An OBJECT has a "name" and optionally "tag", "layer"
// (0-31), "active", "static", "guid" (36-character identifier), "id" (a name for references),
// "template" (an asset path: the object starts as a copy of that template, and the rest of the
// entry overrides it), "transform" {"position", "rotation" (Euler degrees), "scale"},
// "components" [{"type": NAME, "enabled": BOOL, FIELD: VALUE, ...}] and "children" [OBJECT, ...].
// References to objects of the same document are paths of names ("Level/Player") or "#id";
// references to assets are "asset:PATH".
//
// Errors name the file, the object path and the field; a failed load leaves nothing behind.
//
// Limits: one document makes at most MAX_OBJECTS_PER_DOCUMENT objects, copies of its templates
// included, and its objects nest at most MAX_HIERARCHY_DEPTH deep (the template's own tree
// counted at the place it is used). The shipped levels use a small fraction of either.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/scene/AssetDatabase.h"

namespace sw::platform {

inline constexpr std::size_t MAX_OBJECTS_PER_DOCUMENT = 100000;
inline constexpr int MAX_HIERARCHY_DEPTH = 200;

[[nodiscard]] Result<std::vector<SceneObject*>> LoadDocument(AssetDatabase& assets, const Json& document,
                                                             std::string_view file);

// Throws SceneError; for the asset database's own template loading.
std::vector<SceneObject*> LoadDocumentOrThrow(AssetDatabase& assets, const Json& document,
                                              std::string_view file);

}  // namespace sw::platform
