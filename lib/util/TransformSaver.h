#pragma once
// Remembers its object's pose (at creation, and again on each Save) and puts back the parts named
// by `types` on Load: position and rotation in the parent's space when `local`, else in world
// space; the scale is always the local one.

#include <cstdint>
#include <string_view>
#include <utility>

#include "lib/util/TransformData.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class TransformSaver : public platform::Behaviour {
  public:
    // Flags; combine them with |. Scenes give one name or the sum as a number.
    enum class Type : std::int32_t { None = 0, Position = 2, Rotation = 4, Scale = 8 };

    Type types = Type::Position;
    bool local = true;
    TransformData transformData;

    void Save();
    void Load();

    static void Reflect(platform::TypeBuilder<TransformSaver>& t) {
        t.Field("types", &TransformSaver::types)
            .Field("local", &TransformSaver::local)
            .Field("transformData", &TransformSaver::transformData);
    }

  protected:
    void Awake() override { Save(); }

  private:
    [[nodiscard]] bool Restores(Type part) const;
};

[[nodiscard]] constexpr TransformSaver::Type operator|(TransformSaver::Type a, TransformSaver::Type b) {
    return static_cast<TransformSaver::Type>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::TransformSaver::Type> {
    using Type = sw::lib::TransformSaver::Type;
    static constexpr std::pair<Type, std::string_view> values[] = {
        {Type::None, "None"},
        {Type::Position, "Position"},
        {Type::Rotation, "Rotation"},
        {Type::Scale, "Scale"},
    };
};
