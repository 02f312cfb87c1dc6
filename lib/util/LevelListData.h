#pragma once
// A data asset listing level templates in play order: list[i] is level i.

#include <cstddef>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {
class SceneObject;
}

namespace sw::lib {

class LevelListData : public platform::Asset {
  public:
    std::vector<platform::Ref<platform::SceneObject>> levelList;

    // Entry i. An index outside the list names no level: it logs an error and gives null, so a list
    // shorter than the game expects shows up in the log instead of reading past its end.
    [[nodiscard]] platform::SceneObject* operator[](int i) const;
    [[nodiscard]] std::size_t Count() const { return levelList.size(); }

    static void Reflect(platform::TypeBuilder<LevelListData>& t) {
        t.Field("levelList", &LevelListData::levelList);
    }
};

}  // namespace sw::lib
