#include "lib/util/RankManager.h"

#include <algorithm>
#include <cmath>

#include "lib/util/RankUnit.h"
#include "platform/core/World.h"

namespace sw::lib {

void RankManager::Awake() {
    if (RankManager* older = instance.Get(); older && older != this) GetWorld().Destroy(*older);
    instance = *this;
}

void RankManager::Start() {
    StartRoutine(Ranking());
}

platform::Routine RankManager::Ranking() {
    for (;;) {
        UpdateRank();
        co_await platform::WaitSeconds{time};
    }
}

void RankManager::UpdateRank() {
    // Units leave the list when they are destroyed; this only drops one that went with its
    // manager's world before it could.
    std::erase_if(unitList, [](const platform::Ref<RankUnit>& unit) { return !unit.IsAlive(); });
    const bool highestFirst = rankType == RankType::Descendant;
    // A score that is not a number would break the sort's ordering (and the sort with it); such a
    // unit ranks last, whichever way the ranking runs.
    std::sort(unitList.begin(), unitList.end(), [highestFirst](const auto& a, const auto& b) {
        const bool aNaN = std::isnan(a->data);
        const bool bNaN = std::isnan(b->data);
        if (aNaN || bNaN) return !aNaN && bNaN;
        return highestFirst ? a->data > b->data : a->data < b->data;
    });
    for (std::size_t i = 0; i < unitList.size(); ++i)
        unitList[i]->rank = static_cast<std::int32_t>(i);
}

// Out of line: the list's reference type needs RankUnit complete.
void RankManager::Reflect(platform::TypeBuilder<RankManager>& t) {
    t.Field("rankType", &RankManager::rankType).Field("time", &RankManager::time);
}

}  // namespace sw::lib
