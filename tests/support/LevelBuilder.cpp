/*
 * Parses a scene into one JSON document and hands out references into it, so that callers edit it
 * in place. Paths are resolved from the root list down through each object's children, and the
 * component lookup and the child and component adders start from the object found that way. Adding
 * to a list can move its elements, so a reference taken earlier should be looked up again
 * afterwards.
 */
#include "tests/support/LevelBuilder.h"

#include <stdexcept>

namespace sw::test {
namespace {

using Json = nlohmann::json;

// The first match wins when siblings share a name. Null covers both a missing name and a value
// that is not a list.
Json* Named(Json& list, std::string_view name) {
    if (!list.is_array()) return nullptr;
    for (Json& object : list) {
        if (object.is_object() && object.value("name", std::string()) == name) return &object;
    }
    return nullptr;
}

}  // namespace

LevelBuilder::LevelBuilder(std::string_view sceneText) : document_(Json::parse(sceneText)) {
    // Text that is not JSON has already thrown the parser's own exception by now.
    if (!document_.is_object() || !document_.contains("objects") || !document_["objects"].is_array())
        throw std::invalid_argument("level builder: the scene has no list of objects");
}

Json& LevelBuilder::Object(std::string_view path) {
    Json* list = &document_["objects"];
    Json* object = nullptr;
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        // With no slash left, the npos length takes the whole rest. "GameManager/Facilities" gives
        // "GameManager" first, then "Facilities", which is returned.
        const std::string_view name = rest.substr(0, slash);
        object = Named(*list, name);
        if (!object) throw std::invalid_argument("level builder: no object " + std::string(path));
        if (slash == std::string_view::npos) return *object;
        rest = rest.substr(slash + 1);
        // Looked up, not indexed: a wrong path must not leave an empty list behind.
        const auto children = object->find("children");
        if (children == object->end())
            throw std::invalid_argument("level builder: no object " + std::string(path));
        list = &*children;
    }
}

Json& LevelBuilder::Component(std::string_view path, std::string_view type) {
    Json& object = Object(path);
    // Checked first because indexing a missing key would insert a null entry.
    if (object.contains("components")) {
        for (Json& component : object["components"]) {
            if (component.value("type", std::string()) == type) return component;
        }
    }
    throw std::invalid_argument("level builder: no " + std::string(type) + " on " + std::string(path));
}

LevelBuilder& LevelBuilder::AddRoot(Json object) {
    document_["objects"].push_back(std::move(object));
    return *this;
}

LevelBuilder& LevelBuilder::AddChild(std::string_view path, Json child) {
    // Indexing creates a missing list as null, and push_back turns null into an array, so an
    // object without children works too.
    Object(path)["children"].push_back(std::move(child));
    return *this;
}

LevelBuilder& LevelBuilder::AddComponent(std::string_view path, Json component) {
    Object(path)["components"].push_back(std::move(component));
    return *this;
}

}  // namespace sw::test
