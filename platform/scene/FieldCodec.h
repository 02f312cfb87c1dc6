/*
 * Turns typed C++ values into JSON and back, and copies them between objects, choosing the code
 * for each type at compile time. Records, lists and dictionaries call the codecs of their members
 * and elements, so one Read, Write or Copy at the top walks the whole value. Reading reports a
 * misfit by throwing FieldError, which records, lists and dictionaries extend with their own
 * position as it passes up. References to scene objects are only queued while reading and bound
 * later, so a value being read must stay at its address until then. Append is a faster route to
 * the text of Write's result, and the two must agree.
 */
#pragma once
// How one field type is read from JSON, written to JSON and copied between objects (with the
// references inside a copied tree remapped to the copies). One FieldCodec<T> per value type.
//
// Value records describe their members once, in a static Describe:
//   struct AbilityRow {
//       float value = 0;
//       int cost = 0;
//       static void Describe(StructBuilder<AbilityRow>& b) {
//           b.Field("value", &AbilityRow::value).Field("cost", &AbilityRow::cost);
//       }
//   };
// Enumerations name their values in an EnumNames<E> specialisation.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Asset.h"
#include "platform/scene/JsonText.h"

namespace sw::platform {

using Json = nlohmann::json;

// A value that does not fit its field; the loader adds the file, object and field to the message.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What reading needs beyond the value itself: references to other objects and to assets.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    // A reference to an object of the same document, by path ("Root/Child") or by "#id"; `bind`
    // runs once every object of the document exists and returns an error text or "".
    virtual void DeferObjectRef(std::string path, std::function<std::string(SceneObject&)> bind) = 0;
    // "asset:PATH" references: a template's root object, or a data asset.
    virtual SceneObject& LoadTemplateRef(std::string_view path) = 0;
    virtual Asset& LoadAssetRef(std::string_view path) = 0;
};

// For values that may refer to nothing: any reference in them is an error.
class NoReferenceReads final : public ReadContext {
  public:
    // There is no later step here that could run `bind`, so it is dropped and the read fails at
    // once instead of leaving a reference that would stay unbound.
    void DeferObjectRef(std::string path, std::function<std::string(SceneObject&)>) override {
        throw FieldError("a reference ('" + path + "') cannot be read here");
    }
    SceneObject& LoadTemplateRef(std::string_view path) override {
        throw FieldError("a template reference ('" + std::string(path) + "') cannot be read here");
    }
    Asset& LoadAssetRef(std::string_view path) override {
        throw FieldError("an asset reference ('" + std::string(path) + "') cannot be read here");
    }
};

// Maps the objects of a copied tree to their copies.
struct CloneContext {
    // Plain pointers that own nothing. Objects, their transforms and their components are all
    // entered under their common base, so one lookup serves a reference of any of these types.
    std::unordered_map<const Object*, Object*> copies;
    // Null means "not part of the copied tree", and a null `original` gives null too as long as
    // nobody enters a null key. Callers take null as the sign to keep the original reference.
    [[nodiscard]] Object* CopyOf(const Object* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? nullptr : it->second;
    }
};

// Names the kind of a JSON value for the "expected ..., got ..." messages below.
std::string JsonKindName(const Json& value);

// The second parameter stays void and exists for the enable_if specialisations further down. The
// primary template has no body, so a field whose type has no codec fails to compile rather than at
// load time.
template <typename T, typename = void>
struct FieldCodec;

// ---- Stored text

template <typename T>
concept AppendsText = requires(std::string& out, const T& value) { FieldCodec<T>::Append(out, value); };

// Appends the JSON text of FieldCodec<T>::Write(value) as the save store dumps it (see JsonText.h),
// without building the value where the codec can write its text directly.
template <typename T>
void AppendJsonText(std::string& out, const T& value) {
    // Codecs without an Append, such as those for vectors, rotations, colours and references, take
    // the slower branch: build the JSON value, then dump it.
    if constexpr (AppendsText<T>) {
        FieldCodec<T>::Append(out, value);
    } else {
        AppendJsonDump(out, FieldCodec<T>::Write(value));
    }
}

// ---- Value records

template <typename S>
struct StructField {
    // The key in the JSON object. The functions beside it hide the member's type, so members of
    // different types can sit in one list for the record S.
    std::string name;
    std::function<void(S&, const Json&, ReadContext&)> read;
    std::function<Json(const S&)> write;
    std::function<void(S&, const S&, CloneContext&)> copy;
    std::function<void(std::string&, const S&)> append;
};

// Collects the members a record names in Describe. The member pointer passed to Field fixes M, and
// with it the codec, so Describe never has to state a type.
template <typename S>
class StructBuilder {
  public:
    explicit StructBuilder(std::vector<StructField<S>>& fields) : fields_(fields) {}
    template <typename M>
    StructBuilder& Field(std::string name, M S::*member) {
        // Each lambda holds the member pointer by value and no object, so one entry serves every S
        // for as long as the list lives.
        fields_.push_back(
            {std::move(name),
             [member](S& s, const Json& j, ReadContext& ctx) { FieldCodec<M>::Read(j, s.*member, ctx); },
             [member](const S& s) { return FieldCodec<M>::Write(s.*member); },
             [member](S& dst, const S& src, CloneContext& ctx) {
                 FieldCodec<M>::Copy(dst.*member, src.*member, ctx);
             },
             [member](std::string& out, const S& s) { AppendJsonText(out, s.*member); }});
        return *this;
    }

  private:
    // The list belongs to StructFields; the builder only fills it while Describe runs.
    std::vector<StructField<S>>& fields_;
};

// Having a static Describe is all it takes for a type to get the record codec.
template <typename S>
concept Describable = requires(StructBuilder<S>& b) {
    S::Describe(b);
};

// The list is built on the first call for S and kept until the program ends. Initialising a local
// static is thread-safe, and since the list is const afterwards, pointers to its entries stay
// valid; Append below keeps such pointers.
template <Describable S>
const std::vector<StructField<S>>& StructFields() {
    static const std::vector<StructField<S>> fields = [] {
        std::vector<StructField<S>> list;
        StructBuilder<S> builder(list);
        S::Describe(builder);
        return list;
    }();
    return fields;
}

// Codec for every type with a Describe. Only described members take part: one left out of Describe
// is neither read, written nor copied.
template <Describable S>
struct FieldCodec<S> {
    static std::string Name() { return "record"; }
    // Walks the members of the JSON rather than those of the record. A member missing from the
    // JSON therefore keeps the value it already had, usually its initialiser, while a name the
    // record does not know is an error. When a member fails, those read before it stay changed.
    static void Read(const Json& j, S& value, ReadContext& ctx) {
        if (!j.is_object()) throw FieldError("expected an object, got " + JsonKindName(j));
        const auto& fields = StructFields<S>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto field =
                std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == it.key(); });
            if (field == fields.end()) throw FieldError("unknown member '" + it.key() + "'");
            try {
                field->read(value, it.value(), ctx);
            } catch (const FieldError& e) {
                // The path grows from the inside out. A bad `cost` in the third element of a list
                // `rows` starts as "integer out of range", becomes "cost: integer out of range"
                // here, "[2]: cost: ..." in the list codec and "rows: [2]: cost: ..." in the outer
                // record.
                throw FieldError(it.key() + ": " + e.what());
            }
        }
    }
    static Json Write(const S& value) {
        // Started as an object so that a record without members gives {} and not null.
        Json j = Json::object();
        for (const auto& field : StructFields<S>())
            j[field.name] = field.write(value);
        return j;
    }
    // Must give the same text as dumping Write's result, where the object orders its members by
    // name and not as Describe lists them. With the members value and cost the openings are
    // `{"cost":` and then `,"value":`, so the loop only adds an opening and a value in turn.
    static void Append(std::string& out, const S& value) {
        // The members' order and their `{"name":` / `,"name":` texts are the same for every value.
        struct Member {
            std::string opening;
            const StructField<S>* field;
        };
        // Worked out once per record type. The pointers lead into the static list of StructFields,
        // which never changes after it is built.
        static const std::vector<Member> members = [] {
            const auto& fields = StructFields<S>();
            std::vector<std::string_view> names;
            for (const auto& field : fields)
                names.push_back(field.name);
            std::vector<Member> ordered;
            for (const std::size_t i : JsonMemberOrder(names)) {
                std::string opening(ordered.empty() ? "{" : ",");
                AppendJsonString(opening, fields[i].name);
                opening += ':';
                ordered.push_back({std::move(opening), &fields[i]});
            }
            return ordered;
        }();
        // The opening brace is part of the first member's text, so a record without members has to
        // add it here.
        if (members.empty()) out += '{';
        for (const Member& member : members) {
            out += member.opening;
            member.field->append(out, value);
        }
        out += '}';
    }
    // Goes member by member instead of assigning the record whole, so that a reference nested in
    // it reaches its own Copy and is remapped.
    static void Copy(S& dst, const S& src, CloneContext& ctx) {
        for (const auto& field : StructFields<S>())
            field.copy(dst, src, ctx);
    }
};

// ---- Scalars

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    // Strict: 0, 1 and "true" are refused, not converted.
    static void Read(const Json& j, bool& value, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + JsonKindName(j));
        value = j.get<bool>();
    }
    static Json Write(bool value) { return value; }
    static void Append(std::string& out, bool value) { out += value ? "true" : "false"; }
    static void Copy(bool& dst, const bool& src, CloneContext&) { dst = src; }
};

// Covers every integral type except bool, which has its own codec above; without the exclusion
// both would claim bool's values as numbers or truth values depending on the match.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return "integer"; }
    static void Read(const Json& j, T& value, ReadContext&) {
        if (j.is_number_integer()) {
            if constexpr (std::is_signed_v<T>) {
                const auto v = j.get<std::int64_t>();
                // Tested on the unsigned value, because get<int64_t> wraps above the signed
                // maximum. For a 64-bit field 9223372036854775808 would turn into the lowest
                // negative number and pass the range test that follows.
                if (j.is_number_unsigned() &&
                    j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    throw FieldError("integer out of range");
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    throw FieldError("integer " + std::to_string(v) + " out of range");
                value = static_cast<T>(v);
            } else {
                // The parser stores an integer without a minus sign as unsigned, so in parsed text
                // a signed one here was written with a minus. Checking first keeps -1 from
                // wrapping to a huge value.
                if (!j.is_number_unsigned()) throw FieldError("expected a non-negative integer");
                const auto v = j.get<std::uint64_t>();
                if (v > std::numeric_limits<T>::max())
                    throw FieldError("integer " + std::to_string(v) + " out of range");
                value = static_cast<T>(v);
            }
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // A number with a fraction point or exponent is taken when it is whole and fits: 3.0
            // gives 3 and 1e3 gives 1000. 2.5 fails the trunc test, and 300.0 for an 8-bit field
            // fails the range test.
            if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max())) {
                value = static_cast<T>(d);
                return;
            }
            throw FieldError("expected an integer, got " + j.dump());
        }
        throw FieldError("expected an integer, got " + JsonKindName(j));
    }
    static Json Write(T value) { return value; }
    static void Append(std::string& out, T value) {
        // As the JSON value holds it: signed types as 64-bit integers, unsigned ones as unsigned.
        if constexpr (std::is_signed_v<T>) {
            AppendJsonInteger(out, static_cast<std::int64_t>(value));
        } else {
            AppendJsonInteger(out, static_cast<std::uint64_t>(value));
        }
    }
    static void Copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() { return "number"; }
    // Integers are accepted as well, so 3 reads as 3.0. The value passes through double and is
    // then narrowed to T.
    static void Read(const Json& j, T& value, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + JsonKindName(j));
        value = static_cast<T>(j.get<double>());
    }
    // JSON has no text for infinity or NaN, so they are written as null.
    static Json Write(T value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
    // Widened to double because that is how the JSON value holds any floating-point number; a
    // float 0.1 is the same 0.10000000149011612 on both routes.
    static void Append(std::string& out, T value) { AppendJsonFloat(out, static_cast<double>(value)); }
    static void Copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "text"; }
    // Numbers and booleans are refused rather than turned into their text.
    static void Read(const Json& j, std::string& value, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected text, got " + JsonKindName(j));
        value = j.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
    static void Append(std::string& out, const std::string& value) { AppendJsonString(out, value); }
    static void Copy(std::string& dst, const std::string& src, CloneContext&) { dst = src; }
};

// ---- Enumerations: names or numbers in, names out

template <typename E>
struct EnumNames;  // specialise: static constexpr std::pair<E, std::string_view> values[] = {...};

// An enumeration without an EnumNames specialisation does not satisfy this, and as it is not an
// integral type either, it has no codec and cannot be used as a field.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

// The match is exact, case included. When a name is listed twice, the first entry wins.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [value, text] : EnumNames<E>::values) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// An empty result means the value has no name, and the callers test for just that, so no value may
// be listed with an empty name. If a value is listed under two names, the first is the one
// written.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [v, text] : EnumNames<E>::values) {
        if (v == value) return text;
    }
    return {};
}

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string Name() { return "enum"; }
    static void Read(const Json& j, E& value, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto found = EnumFromName<E>(j.get<std::string>())) {
                value = *found;
                return;
            }
            throw FieldError("unknown name '" + j.get<std::string>() + "'");
        }
        // Anything but text goes through the integer codec of the underlying type, which checks
        // the range and rejects other kinds. Whether the number has a name is not checked, so a
        // nameless value 7, written as 7, can be read back.
        std::underlying_type_t<E> raw{};
        FieldCodec<std::underlying_type_t<E>>::Read(j, raw, ctx);
        value = static_cast<E>(raw);
    }
    static Json Write(E value) {
        const std::string_view name = EnumName(value);
        return name.empty() ? Json(static_cast<std::underlying_type_t<E>>(value)) : Json(std::string(name));
    }
    // Makes the same choice as Write, name or else number, without building a JSON value.
    static void Append(std::string& out, E value) {
        const std::string_view name = EnumName(value);
        if (name.empty()) {
            AppendJsonText(out, static_cast<std::underlying_type_t<E>>(value));
        } else {
            AppendJsonString(out, name);
        }
    }
    static void Copy(E& dst, const E& src, CloneContext&) { dst = src; }
};

// ---- Vectors and colours: arrays of numbers

template <typename V, int N>
struct FloatArrayCodec {
    static std::string Name() { return "vector" + std::to_string(N); }
    // The length must be exactly N: neither missing nor extra numbers are tolerated. Elements are
    // stored as they pass, so a failure at the third leaves the first two changed.
    static void Read(const Json& j, V& value, ReadContext&) {
        if (!j.is_array() || j.size() != N)
            throw FieldError("expected " + std::to_string(N) + " numbers, got " + j.dump());
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number())
                throw FieldError("expected " + std::to_string(N) + " numbers, got " + j.dump());
            value[i] = j[i].template get<float>();
        }
    }
    static Json Write(const V& value) {
        Json j = Json::array();
        for (int i = 0; i < N; ++i)
            j.push_back(value[i]);
        return j;
    }
    static void Copy(V& dst, const V& src, CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> : FloatArrayCodec<Vec2, 2> {};
template <>
struct FieldCodec<Vec3> : FloatArrayCodec<Vec3, 3> {};
template <>
struct FieldCodec<Vec4> : FloatArrayCodec<Vec4, 4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string Name() { return "rotation"; }
    // Read into a separate vector, so the rotation changes only after all three numbers were
    // accepted.
    static void Read(const Json& j, Quat& value, ReadContext& ctx) {
        Vec3 euler;
        FieldCodec<Vec3>::Read(j, euler, ctx);
        value = QuatFromEuler(euler);
    }
    // Several sets of angles can mean the same rotation, so the angles written need not be the
    // ones that were read.
    static Json Write(const Quat& value) { return FieldCodec<Vec3>::Write(EulerFromQuat(value)); }
    static void Copy(Quat& dst, const Quat& src, CloneContext&) { dst = src; }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string Name() { return "colour"; }
    static void Read(const Json& j, Color& value, ReadContext& ctx);
    // Always four numbers with alpha last, whichever of the accepted forms the colour was read
    // from.
    static Json Write(const Color& value) { return Json::array({value.r, value.g, value.b, value.a}); }
    static void Copy(Color& dst, const Color& src, CloneContext&) { dst = src; }
};

// ---- Containers

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    // The old elements are dropped first, so a record in the list starts from its initialisers and
    // not from what stood at that index before.
    static void Read(const Json& j, std::vector<T>& value, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + JsonKindName(j));
        // Sized first and never resized again: deferred references bind to the elements.
        value.clear();
        // A deferred reference keeps the address of its element, which a growing vector would
        // move. For the same reason the owner must leave the list's size alone until the
        // references are bound.
        value.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], value[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Json Write(const std::vector<T>& value) {
        Json j = Json::array();
        for (const T& item : value)
            j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
    // The comma goes before each element but the first, so an empty list gives [].
    static void Append(std::string& out, const std::vector<T>& value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            AppendJsonText(out, value[i]);
        }
        out += ']';
    }
    // Elements are made afresh and then copied through their codec, which remaps nested
    // references. `dst` and `src` must be different lists, since clearing comes first.
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i)
            FieldCodec<T>::Copy(dst[i], src[i], ctx);
    }
};

template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string Name() { return FieldCodec<T>::Name() + "[" + std::to_string(N) + "]"; }
    // Elements are overwritten in place. Unlike in a list, a record element keeps its present
    // value for any member the JSON leaves out.
    static void Read(const Json& j, std::array<T, N>& value, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) throw FieldError("expected a list of " + std::to_string(N));
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::Read(j[i], value[i], ctx);
    }
    static Json Write(const std::array<T, N>& value) {
        Json j = Json::array();
        for (const T& item : value)
            j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
    static void Append(std::string& out, const std::array<T, N>& value) {
        out += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out += ',';
            AppendJsonText(out, value[i]);
        }
        out += ']';
    }
    static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, CloneContext& ctx) {
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::Copy(dst[i], src[i], ctx);
    }
};

// Dictionaries: a JSON object when keys are text or named enumerations, else [[key, value], ...].
template <typename K>
concept TextKey = std::is_same_v<K, std::string> || NamedEnum<K>;

// A dictionary key as the object key it is written under. Made straight from the name: a save of
// the wallet writes one per resource kind, and a detour through a JSON value costs two more
// strings each. A value without a name is written as its number rather than thrown on.
template <TextKey K>
std::string KeyText(const K& key) {
    // A name is used where there is one; a nameless value 7 becomes the key "7".
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        const std::string_view name = EnumName(key);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<K>>(key)) : std::string(name);
    }
}

// Any ordering, so that text-keyed tables may look names up without making strings.
template <typename K, typename V, typename Less>
struct FieldCodec<std::map<K, V, Less>> {
    static std::string Name() { return "dictionary"; }
    // Replaces the whole dictionary; entries that are not in the JSON are gone afterwards.
    static void Read(const Json& j, std::map<K, V, Less>& value, ReadContext& ctx) {
        value.clear();
        if constexpr (TextKey<K>) {
            if (!j.is_object()) throw FieldError("expected an object, got " + JsonKindName(j));
            for (auto it = j.begin(); it != j.end(); ++it) {
                K key{};
                // The key's text is wrapped as JSON so that the key's own codec reads it: text
                // stays as it is and an enumeration looks its name up. This stands outside the try
                // because the error for an unknown name already quotes it.
                FieldCodec<K>::Read(Json(it.key()), key, ctx);
                try {
                    // value[key] makes the entry first and reads into it in place. Map entries
                    // never move when others are added, so a deferred reference may keep the
                    // address.
                    FieldCodec<V>::Read(it.value(), value[key], ctx);
                } catch (const FieldError& e) {
                    throw FieldError(it.key() + ": " + e.what());
                }
            }
        } else {
            if (!j.is_array())
                throw FieldError("expected a list of [key, value] pairs, got " + JsonKindName(j));
            for (const Json& pair : j) {
                if (!pair.is_array() || pair.size() != 2)
                    throw FieldError("expected a [key, value] pair, got " + pair.dump());
                K key{};
                FieldCodec<K>::Read(pair[0], key, ctx);
                // A key that occurs twice is read twice into the same entry, so [[1, 5], [1, 7]]
                // leaves 7 under 1.
                FieldCodec<V>::Read(pair[1], value[key], ctx);
            }
        }
    }
    // A map from integers to text comes out as [[3, "a"], [5, "b"]], since object keys can only be
    // text. In the object form, emplace leaves an existing member alone, so of two keys with the
    // same text the first is kept.
    static Json Write(const std::map<K, V, Less>& value) {
        if constexpr (TextKey<K>) {
            Json j = Json::object();
            for (const auto& [key, item] : value)
                j.emplace(KeyText(key), FieldCodec<V>::Write(item));
            return j;
        } else {
            Json j = Json::array();
            for (const auto& [key, item] : value)
                j.push_back(Json::array({FieldCodec<K>::Write(key), FieldCodec<V>::Write(item)}));
            return j;
        }
    }
    static void Append(std::string& out, const std::map<K, V, Less>& value) {
        // The map is ordered by enumeration value but the object by name, so this branch walks the
        // names in sorted order and looks each one up in the map.
        if constexpr (NamedEnum<K>) {
            // An object keeps its members by name: the enumeration's names in that order, once.
            struct Names {
                std::vector<std::pair<std::string_view, K>> sorted;
                bool unique = true;
            };
            static const Names byName = [] {
                Names names;
                for (const auto& [key, name] : EnumNames<K>::values)
                    names.sorted.emplace_back(name, key);
                std::stable_sort(names.sorted.begin(), names.sorted.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                // After sorting, equal names are neighbours, so comparing each with the one before
                // finds every repeat.
                for (std::size_t i = 1; i < names.sorted.size(); ++i)
                    names.unique = names.unique && names.sorted[i - 1].first != names.sorted[i].first;
                return names;
            }();
            // Where this dictionary's text begins; the fallback below cuts back to here and leaves
            // what the caller had already appended.
            const std::size_t start = out.size();
            std::size_t written = 0;
            out += '{';
            for (const auto& [name, key] : byName.sorted) {
                const auto found = value.find(key);
                if (found == value.end()) continue;
                if (written++ > 0) out += ',';
                AppendJsonString(out, name);
                out += ':';
                AppendJsonText(out, found->second);
            }
            out += '}';
            // A key without a name (Write puts it under its number) or a name two values share (the
            // object would keep one of them): the JSON value decides.
            if (written != value.size() || !byName.unique) {
                out.resize(start);
                AppendJsonDump(out, Write(value));
            }
        } else if constexpr (TextKey<K>) {
            // The map's own order is used as it is, which matches the JSON object when Less sorts
            // text as std::less does.
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, key);
                out += ':';
                AppendJsonText(out, item);
            }
            out += '}';
        } else {
            out += '[';
            bool first = true;
            for (const auto& [key, item] : value) {
                if (!first) out += ',';
                first = false;
                out += '[';
                AppendJsonText(out, key);
                out += ',';
                AppendJsonText(out, item);
                out += ']';
            }
            out += ']';
        }
    }
    // Keys are copied unchanged and only the values go through their codec. `dst` is cleared
    // first, so it must not be the same map as `src`.
    static void Copy(std::map<K, V, Less>& dst, const std::map<K, V, Less>& src, CloneContext& ctx) {
        dst.clear();
        for (const auto& [key, item] : src)
            FieldCodec<V>::Copy(dst[key], item, ctx);
    }
};

// ---- References

// The component (or object, or transform) of type T that a reference to `object` means.
template <typename T>
T* PickFromObject(SceneObject& object) {
    // Settled at compile time by T. The result is null when the object has no such component, and
    // callers turn that into an error message.
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.GetTransform();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return object.GetComponent<T>();
    } else {
        return nullptr;
    }
}

template <typename T>
struct FieldCodec<Ref<T>> {
    static std::string Name() { return "reference"; }
    // Null empties the reference, and "asset:" text is loaded and set at once. Other text names an
    // object of the same document that may not exist yet, so it is only queued, and the field
    // keeps its old value until the binding runs.
    static void Read(const Json& j, Ref<T>& value, ReadContext& ctx) {
        if (j.is_null()) {
            value.Reset();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a reference (text), got " + JsonKindName(j));
        const std::string text = j.get<std::string>();
        constexpr std::string_view ASSET = "asset:";
        // True only for text that starts with the prefix. "asset:props/tree" then loses its first
        // six characters and "props/tree" is loaded.
        const bool isAsset = text.rfind(ASSET, 0) == 0;
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!isAsset) throw FieldError("expected \"asset:PATH\", got \"" + text + "\"");
            Asset& asset = ctx.LoadAssetRef(std::string_view(text).substr(ASSET.size()));
            // The loader returns the common base, so the actual type has to be checked before it
            // is stored.
            T* typed = dynamic_cast<T*>(&asset);
            if (!typed) throw FieldError("'" + text + "' is not an asset of the expected type");
            value = Ref<T>(typed);
        } else if (isAsset) {
            SceneObject& root = ctx.LoadTemplateRef(std::string_view(text).substr(ASSET.size()));
            T* picked = PickFromObject<T>(root);
            if (!picked) throw FieldError("template '" + text + "' has no component of the expected type");
            value = Ref<T>(picked);
        } else {
            // Runs after Read has returned, so the text is captured by value, while the field is
            // captured by address and must not move or die before then. A mismatch is returned as
            // text rather than thrown, as DeferObjectRef expects.
            ctx.DeferObjectRef(text, [&value, text](SceneObject& object) -> std::string {
                T* picked = PickFromObject<T>(object);
                if (!picked) return "'" + text + "' has no component of the expected type";
                value = Ref<T>(picked);
                return {};
            });
        }
    }
    // For a component or transform the name of its object is written. The type is not, because the
    // field's T picks the component again when it is read.
    static Json Write(const Ref<T>& value) {
        const T* target = value.Get();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>) {
            return "asset:" + target->GetPath();
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            return target->GetName();
        } else {
            return target->GetSceneObject().GetName();
        }
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        // The cast relies on the map pairing an original with a copy of the same type. An empty
        // reference, or one to something outside the tree, finds no copy and is taken over
        // unchanged.
        if (Object* copy = ctx.CopyOf(src.Get())) {
            dst = Ref<T>(static_cast<T*>(copy));
        } else {
            dst = src;
        }
    }
};

}  // namespace sw::platform
