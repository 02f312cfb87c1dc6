/*
 * Turns a parsed scene or template document into a tree of dormant objects, or throws with the
 * place of the fault. The reader walks the entries depth first, creating each object before its
 * children and applying its settings, transform and components on the way. References between
 * objects are only collected during that walk and bound once every root exists, so an entry may
 * point to one further down. The roots and the one still being built are tracked throughout, so
 * that a failure at any step can destroy what was made.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/scene/Instantiate.h"

namespace sw::platform {
namespace {

struct TreeSize {
    std::size_t objects = 0;
    int height = 0;  // 1 for an object without children
};

// Templates are measured once they are loaded, and every loaded tree is within the limits, so
// this recursion is bounded by MAX_HIERARCHY_DEPTH.
TreeSize Measure(const Transform& transform) {
    // A lone object measures 1 and 1. With one child that itself has one child it is 3 objects and
    // height 3.
    TreeSize size{1, 1};
    for (const Transform* child : transform.Children()) {
        const TreeSize below = Measure(*child);
        size.objects += below.objects;
        size.height = std::max(size.height, below.height + 1);
    }
    return size;
}

// The complete set of keys an entry may have. ReadObject refuses others, so a new key must be
// added here as well as handled there.
const char* const OBJECT_KEYS[] = {"name", "tag",      "layer",     "active",     "static",  "guid",
                                   "id",   "template", "transform", "components", "children"};

// Holds the state of one load. Its counters, ids and lists are never reset, so each document needs
// a reader of its own. It is also the context handed to field codecs, which call back into it for
// references.
class DocumentReader final : public ReadContext {
  public:
    DocumentReader(AssetDatabase& assets, std::string file) : assets_(assets), file_(std::move(file)) {}

    std::vector<SceneObject*> Read(const Json& document) {
        try {
            if (!document.is_object()) Fail("", "a scene is an object with \"objects\"");
            for (auto it = document.begin(); it != document.end(); ++it) {
                if (it.key() != "objects") Fail("", "unknown key '" + it.key() + "'");
            }
            // The contains test must come first: on a const document, operator[] with a missing
            // key is undefined behaviour.
            if (!document.contains("objects") || !document["objects"].is_array()) {
                Fail("", "\"objects\" must be a list of objects");
            }
            for (const Json& entry : document["objects"]) {
                SceneObject& root = ReadObject(entry, nullptr, "", 1);
                roots_.emplace_back(root);
            }
            // Runs inside the try, so a reference that can't be bound undoes the whole load like
            // any other error.
            BindReferences();
        } catch (...) {
            // Catches everything, not just SceneError, so that objects are also removed when, say,
            // an allocation fails. Destroying a root takes its descendants with it, which is why
            // only roots and the pending object are listed.
            for (const Ref<SceneObject>& root : roots_) {
                if (root) assets_.GetWorld().DestroyImmediate(*root);
            }
            if (pending_) assets_.GetWorld().DestroyImmediate(*pending_);
            throw;
        }
        std::vector<SceneObject*> roots;
        for (const Ref<SceneObject>& root : roots_)
            roots.push_back(root.Get());
        return roots;
    }

    // Called by a codec while a field is being read. The current object and field are copied,
    // because by the time bind runs those members describe the last field read, not this one.
    void DeferObjectRef(std::string path, std::function<std::string(SceneObject&)> bind) override {
        deferred_.push_back({std::move(path), std::move(bind), currentObject_, currentField_});
    }
    SceneObject& LoadTemplateRef(std::string_view path) override { return assets_.TemplateOrThrow(path); }
    Asset& LoadAssetRef(std::string_view path) override { return assets_.AssetOrThrow(path); }

  private:
    struct Deferred {
        std::string path;
        std::function<std::string(SceneObject&)> bind;
        std::string object;
        std::string field;
    };

    // Every message gets the file first and then the object path, if there is one. Document-level
    // errors pass an empty path.
    [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) const {
        std::string text = file_ + ": ";
        if (!objectPath.empty()) text += objectPath + ": ";
        throw SceneError(text + message);
    }

    // An absent key gives the fallback; a present one must parse. Passing the object's current
    // value as fallback is what lets an entry override only what it mentions and keep the rest of
    // its template.
    template <typename T>
    T Get(const Json& entry, const char* key, T fallback, const std::string& path) {
        if (!entry.contains(key)) return fallback;
        T value = fallback;
        try {
            FieldCodec<T>::Read(entry[key], value, *this);
        } catch (const FieldError& e) {
            Fail(path, std::string(key) + ": " + e.what());
        }
        return value;
    }

    // Counts what one document makes, copies of templates included: templates inside templates
    // multiply, and ten of ten of ten... would fill the memory before anything else failed.
    void Count(const std::string& path, std::size_t objects, int depth, int height) {
        // Called before the objects are made, so an oversized template is refused without first
        // being copied. The total runs over the whole document.
        made_ += objects;
        if (made_ > MAX_OBJECTS_PER_DOCUMENT) {
            Fail(path, "the document makes more than " + std::to_string(MAX_OBJECTS_PER_DOCUMENT) +
                           " objects (templates inside templates?)");
        }
        // depth is the level of the subtree's top, counted from 1, and height its own levels. A
        // template of height 2 used at depth 3 fills levels 3 and 4: 3 - 1 + 2 = 4. For a plain
        // object of height 1 the sum is just its depth.
        if (depth - 1 + height > MAX_HIERARCHY_DEPTH) {
            Fail(path, "the objects nest " + std::to_string(depth - 1 + height) + " deep, more than " +
                           std::to_string(MAX_HIERARCHY_DEPTH));
        }
    }

    // Makes one object and, by recursion, its children. parent is null for a root, and depth is 1
    // there. The name is checked before anything else because every later error message is built
    // from the path it gives.
    SceneObject& ReadObject(const Json& entry, Transform* parent, const std::string& parentPath, int depth) {
        if (!entry.is_object())
            Fail(parentPath, "an object entry must be a JSON object, got " + JsonKindName(entry));
        if (!entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            Fail(parentPath, "an object needs a \"name\" (non-empty text)");
        }
        const std::string name = entry["name"].get<std::string>();
        // The slash separates names in reference paths, so a name containing one could not be
        // addressed.
        if (name.find('/') != std::string::npos) Fail(parentPath, "object name '" + name + "' contains '/'");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (std::find(std::begin(OBJECT_KEYS), std::end(OBJECT_KEYS), it.key()) ==
                std::end(OBJECT_KEYS)) {
                Fail(path, "unknown key '" + it.key() + "'");
            }
        }

        SceneObject* made = nullptr;
        if (entry.contains("template")) {
            const std::string templatePath = Get<std::string>(entry, "template", "", path);
            SceneObject* original = nullptr;
            try {
                // The template's own error is wrapped, so the message shows both the object that
                // uses it and what is wrong inside it.
                original = &assets_.TemplateOrThrow(templatePath);
            } catch (const SceneError& e) {
                Fail(path, std::string("template: ") + e.what());
            }
            const TreeSize size = Measure(original->GetTransform());
            Count(path, size.objects, depth, size.height);
            // The copy is attached to the parent at once, like a plain object, so a later failure
            // reaches it through its root. Everything after this branch treats both kinds alike.
            made = &CloneDormant(*original, parent);
            made->SetName(name);
        } else {
            Count(path, 1, depth, 1);
            made = &assets_.GetWorld().CreateDormantObject(name, parent);
        }
        SceneObject& object = *made;
        // Until it has a parent in the tree (or is listed as a root) the object must be cleaned
        // up by hand when something below fails.
        if (!parent) pending_ = Ref<SceneObject>(object);

        // From here the object's present values serve as defaults: a template's for a copy, a
        // fresh object's otherwise.
        object.SetTag(Get<std::string>(entry, "tag", object.GetTag(), path));
        const int layer = Get<int>(entry, "layer", object.GetLayer(), path);
        if (layer < 0 || layer > 31) Fail(path, "layer: " + std::to_string(layer) + " is outside 0..31");
        object.SetLayer(layer);
        object.SetActive(Get<bool>(entry, "active", object.IsActiveSelf(), path));
        object.SetStatic(Get<bool>(entry, "static", object.IsStatic(), path));
        if (entry.contains("guid")) {
            const std::string text = Get<std::string>(entry, "guid", "", path);
            std::optional<Guid> guid = Guid::Parse(text);
            if (!guid) Fail(path, "guid: '" + text + "' is not a 36-character identifier");
            // The map keeps the path of the first user so that the error can name both. Only guids
            // written in this document's entries are compared, not those of objects inside a
            // template.
            if (auto it = guids_.find(*guid); it != guids_.end()) {
                Fail(path, "guid " + guid->ToString() + " is also used by '" + it->second + "'");
            }
            guids_.emplace(*guid, path);
            object.SetGuid(guid);
        }
        if (entry.contains("id")) {
            const std::string id = Get<std::string>(entry, "id", "", path);
            // emplace leaves an existing entry alone and reports false, which is how a repeated id
            // is noticed.
            if (!ids_.emplace(id, Ref<SceneObject>(object)).second)
                Fail(path, "id '" + id + "' is used twice");
        }
        if (entry.contains("transform")) ReadTransform(entry["transform"], object.GetTransform(), path);
        if (entry.contains("components")) ReadComponents(entry["components"], object, path);
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) Fail(path, "children: expected a list of objects");
            // Children come last, when the object itself is fully set up, and are added to any the
            // template already brought.
            for (const Json& child : entry["children"])
                ReadObject(child, &object.GetTransform(), path, depth + 1);
        }
        if (!parent) pending_.Reset();
        return object;
    }

    void ReadTransform(const Json& entry, Transform& transform, const std::string& path) {
        if (!entry.is_object()) Fail(path, "transform: expected an object");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            try {
                if (it.key() == "position") {
                    Vec3 v;
                    FieldCodec<Vec3>::Read(it.value(), v, *this);
                    // Set only after the value has parsed. Parts that the entry leaves out are not
                    // touched, so a copy keeps its template's values for them.
                    transform.SetLocalPosition(v);
                } else if (it.key() == "rotation") {
                    Quat q;
                    FieldCodec<Quat>::Read(it.value(), q, *this);
                    transform.SetLocalRotation(q);
                } else if (it.key() == "scale") {
                    Vec3 v;
                    FieldCodec<Vec3>::Read(it.value(), v, *this);
                    transform.SetLocalScale(v);
                } else {
                    Fail(path, "transform: unknown key '" + it.key() + "'");
                }
            } catch (const FieldError& e) {
                Fail(path, "transform." + it.key() + ": " + e.what());
            }
        }
    }

    // Applies the list in order. Since existing components are looked up again for each entry, a
    // second entry of the same type changes the component the first one added instead of adding
    // another.
    void ReadComponents(const Json& list, SceneObject& object, const std::string& path) {
        if (!list.is_array()) Fail(path, "components: expected a list");
        for (const Json& entry : list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Fail(path, "components: every entry is an object with a \"type\"");
            }
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = assets_.Registry().Find(typeName);
            if (!type || !type->IsComponent()) Fail(path, "unknown component type '" + typeName + "'");
            // An entry for a type the object already has (from its template) sets that one.
            Component* component = nullptr;
            for (const auto& existing : object.Components()) {
                // Compares the exact dynamic type: a component of a derived class does not stand
                // in for its base. The loop has no break, so of several matches the last is used.
                if (std::type_index(typeid(*existing)) == type->type) component = existing.get();
            }
            if (!component) component = &type->addTo(object);
            currentObject_ = path;
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                if (it.key() == "type") continue;
                // Must be set before the field is read, since DeferObjectRef records it for errors
                // that appear only at binding.
                currentField_ = typeName + "." + it.key();
                if (it.key() == "enabled") {
                    auto* behaviour = dynamic_cast<Behaviour*>(component);
                    if (!behaviour) Fail(path, currentField_ + ": this component has no enabled flag");
                    // The key is known to be present, so the fallback of true is never used; Get
                    // is called for its error reporting.
                    behaviour->SetEnabled(Get<bool>(entry, "enabled", true, path));
                    continue;
                }
                const FieldInfo* field = type->FindField(it.key());
                if (!field) Fail(path, typeName + " has no field '" + it.key() + "'");
                try {
                    field->read(*component, it.value(), *this);
                } catch (const FieldError& e) {
                    Fail(path, currentField_ + ": " + e.what());
                } catch (const SceneError& e) {
                    // Loading an asset or template named by the field can throw SceneError. It is
                    // rethrown with this object and field in front, so the chain of files stays
                    // readable.
                    Fail(path, currentField_ + ": " + e.what());
                }
            }
        }
    }

    // Returns null when nothing matches. "#door" looks up the id "door"; other text is a path
    // starting at a root.
    SceneObject* FindByPath(const std::string& text) const {
        if (!text.empty() && text[0] == '#') {
            auto it = ids_.find(text.substr(1));
            return it == ids_.end() ? nullptr : it->second.Get();
        }
        // "Level/Player/Gun" splits into the root "Level" and the rest "Player/Gun". Without a
        // slash, substr up to npos takes the whole text as the root's name.
        const std::size_t slash = text.find('/');
        const std::string rootName = text.substr(0, slash);
        for (const Ref<SceneObject>& root : roots_) {
            if (!root || root->GetName() != rootName) continue;
            if (slash == std::string::npos) return root.Get();
            // Root names need not be unique. If the rest of the path is not under this root, the
            // search goes on to the next root of the same name.
            Transform* found = root->GetTransform().Find(std::string_view(text).substr(slash + 1));
            if (found) return &found->GetSceneObject();
        }
        return nullptr;
    }

    // Needs the complete roots_ and ids_, so it runs after the last entry. bind answers with an
    // empty text on success and otherwise with the problem; the first one ends the load.
    void BindReferences() {
        for (const Deferred& ref : deferred_) {
            SceneObject* target = FindByPath(ref.path);
            if (!target) Fail(ref.object, ref.field + ": no object '" + ref.path + "' in this file");
            const std::string problem = ref.bind(*target);
            if (!problem.empty()) Fail(ref.object, ref.field + ": " + problem);
        }
    }

    AssetDatabase& assets_;
    std::string file_;
    std::vector<Ref<SceneObject>> roots_;
    // The root being read, from its creation until ReadObject returns; empty at other times.
    // Children are never put here.
    Ref<SceneObject> pending_;
    std::vector<Deferred> deferred_;
    // Filled as entries are read and used by FindByPath for "#id".
    std::map<std::string, Ref<SceneObject>> ids_;
    std::map<Guid, std::string> guids_;
    std::string currentObject_;
    std::string currentField_;
    std::size_t made_ = 0;
};

}  // namespace

// Builds a fresh reader for each call, so a template loaded in the middle of a scene has its own
// counts, ids and guids.
std::vector<SceneObject*> LoadDocumentOrThrow(AssetDatabase& assets, const Json& document,
                                              std::string_view file) {
    DocumentReader reader(assets, std::string(file));
    return reader.Read(document);
}

// Only SceneError becomes an error result. Other exceptions pass through to the caller, after the
// reader has cleaned up.
Result<std::vector<SceneObject*>> LoadDocument(AssetDatabase& assets, const Json& document,
                                               std::string_view file) {
    try {
        return LoadDocumentOrThrow(assets, document, file);
    } catch (const SceneError& e) {
        return Error{e.what()};
    }
}

}  // namespace sw::platform
