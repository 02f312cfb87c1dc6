/*
 * Looks up a level template by index, with a range check that logs failures.
 */
#include "lib/util/LevelListData.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sw::lib {

platform::SceneObject* LevelListData::operator[](int i) const {
    // The sign is tested first, since a negative index would become huge in the cast.
    if (i < 0 || static_cast<std::size_t>(i) >= levelList.size()) {
        platform::LogError("{}: no level {} in a list of {}", GetPath(), i, levelList.size());
        return nullptr;
    }
    return levelList[static_cast<std::size_t>(i)].Get();
}

}  // namespace sw::lib
