#pragma once
// The save key of one scene object, formed (by one of SaveKeys' functions) again only when the
// object's identifier changes: the wallet and the facilities write theirs at every change of hands,
// and forming it formats the identifier and joins it to the prefix each time.

#include <optional>
#include <string>
#include <string_view>

#include "lib/util/GameUtil.h"
#include "platform/core/Guid.h"
#include "platform/core/SceneObject.h"

namespace sw::game {

class ObjectSaveKey {
  public:
    using Form = std::string (*)(std::string_view id);
    explicit ObjectSaveKey(Form form) : form_(form) {}

    // The key of the owner's scene object's identifier text; empty when the object has none
    // (which the look-up logs, as it always has).
    [[nodiscard]] const std::string& Of(const platform::Component& owner) {
        const std::optional<platform::Guid>& guid = owner.GetSceneObject().GetGuid();
        if (!guid || guid != formedFor_) {
            const std::string id = lib::GameUtil::GetGUID(owner);
            key_ = id.empty() ? std::string() : form_(id);
            formedFor_ = guid;
        }
        return key_;
    }

  private:
    Form form_;
    std::optional<platform::Guid> formedFor_;
    std::string key_;
};

}  // namespace sw::game
