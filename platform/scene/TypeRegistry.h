#pragma once
// The reflection registry: every component and data-asset type that scenes and assets may name is
// registered here under its class name, with the fields a scene may set. The same field lists load
// scenes, copy objects and show state in tools.
//
//   class Spinner : public Behaviour {
//   public:
//       float degreesPerSecond = 90;
//       Ref<Transform> pivot;
//       static void Reflect(TypeBuilder<Spinner>& t) {
//           t.Field("degreesPerSecond", &Spinner::degreesPerSecond).Field("pivot", &Spinner::pivot);
//       }
//   };
//   registry.Register<Spinner>("Spinner");
//
// A subclass lists its base's fields first with t.Base<BaseClass>().

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Result.h"

namespace sw::platform {

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Object&, const Json&, ReadContext&)> read;
    // Reads a value that refers to nothing (a saved value, a tool's edit) all or nothing: a misfit
    // throws FieldError and leaves the field as it was.
    std::function<void(Object&, const Json&)> load;
    std::function<Json(const Object&)> write;
    std::function<void(Object&, const Object&, CloneContext&)> copy;
    // Appends the JSON text of `write`'s value (AppendJsonText), for the save store.
    std::function<void(std::string&, const Object&)> append;
};

template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        fields_.push_back(
            {std::move(name), FieldCodec<M>::Name(),
             [member](Object& o, const Json& j, ReadContext& ctx) {
                 FieldCodec<M>::Read(j, static_cast<T&>(o).*member, ctx);
             },
             [member](Object& o, const Json& j) {
                 NoReferenceReads noReferences;
                 M value = static_cast<T&>(o).*member;
                 FieldCodec<M>::Read(j, value, noReferences);
                 static_cast<T&>(o).*member = std::move(value);
             },
             [member](const Object& o) { return FieldCodec<M>::Write(static_cast<const T&>(o).*member); },
             [member](Object& dst, const Object& src, CloneContext& ctx) {
                 FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
             },
             [member](std::string& out, const Object& o) {
                 AppendJsonText(out, static_cast<const T&>(o).*member);
             }});
        return *this;
    }

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(fields_);
        B::Reflect(base);
        return *this;
    }

  private:
    std::vector<FieldInfo>& fields_;
};

template <typename T>
concept Reflectable = requires(TypeBuilder<T>& t) {
    T::Reflect(t);
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    // For components: adds a new one to an object (dormant objects get no hooks yet).
    std::function<Component&(SceneObject&)> addTo;
    // For data assets: a new, empty one.
    std::function<std::unique_ptr<Asset>()> createAsset;

    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
    [[nodiscard]] bool IsComponent() const { return static_cast<bool>(addTo); }
};

class TypeRegistry {
  public:
    // The registry scenes and assets are read with.
    [[nodiscard]] static TypeRegistry& Global();

    template <typename T>
    TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                      "only components and data assets are registered");
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        if constexpr (Reflectable<T>) {
            TypeBuilder<T> builder(info.fields);
            T::Reflect(builder);
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            info.addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        } else {
            info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
        }
        return Add(std::move(info));
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    [[nodiscard]] const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    [[nodiscard]] std::vector<const TypeInfo*> All() const;

  private:
    TypeInfo& Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Writes the listed fields of an object as a JSON object (all registered fields when the list is
// empty).
[[nodiscard]] Json WriteFields(const Object& object, const std::vector<std::string>& names = {});
// The same object as the save store stores it: the text of WriteFields(object, names) dumped
// compactly, written without building the JSON value.
[[nodiscard]] std::string WriteFieldsText(const Object& object, const std::vector<std::string>& names = {});
// Reads such an object back into the fields it names; the object's other fields stay as they are.
// Each field takes its value whole or not at all: the error lists the names the type does not have
// and the values that did not fit, which left their fields unchanged.
Status ReadFields(Object& object, const Json& values);

}  // namespace sw::platform
