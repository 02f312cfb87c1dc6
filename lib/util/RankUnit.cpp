#include "lib/util/RankUnit.h"

#include <algorithm>

#include "lib/util/RankManager.h"

namespace sw::lib {

void RankUnit::EnterRank() {
    RankManager* manager = RankManager::instance.Get();
    if (!manager) return;
    // Listed once: a second entry would take two places in the ranking.
    const platform::Ref<RankUnit> self(*this);
    if (std::find(manager->unitList.begin(), manager->unitList.end(), self) == manager->unitList.end()) {
        manager->unitList.push_back(self);
    }
}

void RankUnit::ExitRank() {
    if (RankManager* manager = RankManager::instance.Get()) {
        std::erase(manager->unitList, platform::Ref<RankUnit>(*this));
    }
}

}  // namespace sw::lib
