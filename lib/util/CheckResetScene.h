#pragma once
// The reset key: when "Esc" comes up, either the active scene loads again (a level starts over
// from what its save holds) or LevelReset is broadcast for whoever resets in place.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class CheckResetScene : public platform::Behaviour {
  public:
    enum class Type : std::int32_t { ReloadScene = 0, LevelResetEvent = 1 };

    Type OnReset = Type::ReloadScene;

    void Update() override;

    static void Reflect(platform::TypeBuilder<CheckResetScene>& t);
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::CheckResetScene::Type> {
    static constexpr std::array<std::pair<sw::lib::CheckResetScene::Type, std::string_view>, 2> values{{
        {sw::lib::CheckResetScene::Type::ReloadScene, "ReloadScene"},
        {sw::lib::CheckResetScene::Type::LevelResetEvent, "LevelResetEvent"},
    }};
};

// After the names, which the field's codec needs.
inline void sw::lib::CheckResetScene::Reflect(platform::TypeBuilder<CheckResetScene>& t) {
    t.Field("OnReset", &CheckResetScene::OnReset);
}
