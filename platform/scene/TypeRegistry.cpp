/*
 * Looks up registered types by name or by C++ type and uses their field descriptions to turn
 * objects into JSON and back. Writing and reading start from the object's dynamic type, find its
 * TypeInfo in the global registry and go through its fields one by one. Types must therefore be
 * registered before their objects are written or read. The colour codec and the kind names used in
 * error messages are here too.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sw::platform {

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "an unsupported value";
    }
}

// Accepts hex text, three numbers or four. Each form is parsed completely before value is
// assigned, so a bad colour leaves it unchanged.
void FieldCodec<Color>::Read(const Json& j, Color& value, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        auto hex = [&](std::size_t at) -> float {
            const std::string pair = text.substr(at, 2);
            // The digit test is needed because stoi alone would accept a pair such as "+f" or stop
            // early at "1g".
            if (pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
                !std::isxdigit(static_cast<unsigned char>(pair[1])))
                throw FieldError("expected a colour like \"#rrggbb\", got \"" + text + "\"");
            return static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        };
        if (text.size() != 7 && text.size() != 9)
            throw FieldError("expected a colour like \"#rrggbb\", got \"" + text + "\"");
        if (text[0] != '#') throw FieldError("expected a colour like \"#rrggbb\", got \"" + text + "\"");
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0 and alpha 1. The length check
        // above makes sure that every pair read here exists.
        value = {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        Vec3 rgb;
        FieldCodec<Vec3>::Read(j, rgb, ctx);
        value = {rgb.x, rgb.y, rgb.z, 1.0f};
        return;
    }
    // All remaining kinds of JSON end here, and the Vec4 codec decides whether to accept them.
    Vec4 rgba;
    FieldCodec<Vec4>::Read(j, rgba, ctx);
    value = {rgba.x, rgba.y, rgba.z, rgba.w};
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byType_.find(info.type); it != byType_.end()) {
        // Registering a type again (each test binary's set-up may) keeps the first entry.
        return *it->second;
    }
    // A clash of names is logged but the type is still added. emplace does not overwrite, so the
    // name keeps leading to the first type, while the second is found by its C++ type.
    if (byName_.count(info.name)) {
        LogError("two types are registered as '{}'", info.name);
    }
    // Each entry is allocated on its own so that its address holds as the list grows; both maps
    // and the callers keep plain pointers to it.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo& added = *types_.back();
    byName_.emplace(added.name, &added);
    byType_.emplace(added.type, &added);
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : types_)
        all.push_back(type.get());
    // Sorted by name, so the result does not depend on the order of registration.
    std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return all;
}

// An empty list of names means every field. Names that match no field are ignored, and an
// unregistered type gives an empty object.
Json WriteFields(const Object& object, const std::vector<std::string>& names) {
    const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(object)));
    Json values = Json::object();
    if (!type) return values;
    for (const FieldInfo& field : type->fields) {
        if (names.empty() || std::find(names.begin(), names.end(), field.name) != names.end()) {
            values[field.name] = field.write(object);
        }
    }
    return values;
}

// The text counterpart of WriteFields, with the same choice of fields but no JSON tree. listed and
// listedNames run in parallel, so one index from JsonMemberOrder serves both.
std::string WriteFieldsText(const Object& object, const std::vector<std::string>& names) {
    const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(object)));
    if (!type) return "{}";
    std::vector<const FieldInfo*> listed;
    std::vector<std::string_view> listedNames;
    for (const FieldInfo& field : type->fields) {
        if (names.empty() || std::find(names.begin(), names.end(), field.name) != names.end()) {
            listed.push_back(&field);
            listedNames.push_back(field.name);
        }
    }
    std::string text;
    text.reserve(256);  // a facility's record, the most written value, is about 250 bytes
    text += '{';
    bool first = true;
    // Fields declared as "hp" and then "ammo" come out with "ammo" first, as in a printed object.
    // Of two fields with one name the later is written, just as assignment in WriteFields
    // overwrites the earlier.
    for (const std::size_t i : JsonMemberOrder(listedNames)) {
        if (!first) text += ',';
        first = false;
        AppendJsonString(text, listed[i]->name);
        text += ':';
        listed[i]->append(text, object);
    }
    text += '}';
    return text;
}

// Tries every member and gathers the field errors into one message, separated by semicolons.
// Nothing is rolled back: fields that loaded keep their new values even when an error is returned.
// Fields not mentioned in values are left as they are.
Status ReadFields(Object& object, const Json& values) {
    const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(object)));
    if (!type) return Error{"the object's type is not registered"};
    if (!values.is_object()) return Error{"expected an object, got " + JsonKindName(values)};
    std::string problems;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = type->FindField(it.key());
        try {
            // Thrown here so that an unknown name is reported in the same form as a bad value,
            // with type and key in front.
            if (!field) throw FieldError("no such field");
            field->load(object, it.value());
        } catch (const FieldError& e) {
            problems += (problems.empty() ? "" : "; ") + type->name + "." + it.key() + ": " + e.what();
        }
    }
    if (!problems.empty()) return Error{problems};
    return OkStatus();
}

}  // namespace sw::platform
