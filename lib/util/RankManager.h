#pragma once
// A live ranking of the scene's RankUnits by their `data` score, sorted again every `time` seconds
// (scaled). After each update `unitList` is in rank order and every unit's `rank` is its place in
// it (0 is first). The sort is not stable: units with equal scores may swap places between
// updates. One manager per scene: the newest one wins and destroys the older.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class RankUnit;

class RankManager : public platform::Behaviour {
  public:
    enum class RankType : std::int32_t { Descendant = 0, Ascendant = 1 };  // highest / lowest first

    static inline platform::Ref<RankManager> instance;

    std::vector<platform::Ref<RankUnit>> unitList;
    RankType rankType = RankType::Descendant;
    float time = 0.2f;  // seconds between updates

    void UpdateRank();

    static void Reflect(platform::TypeBuilder<RankManager>& t);

  protected:
    void Awake() override;
    void Start() override;

  private:
    platform::Routine Ranking();
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::RankManager::RankType> {
    using RankType = sw::lib::RankManager::RankType;
    static constexpr std::pair<RankType, std::string_view> values[] = {
        {RankType::Descendant, "Descendant"},
        {RankType::Ascendant, "Ascendant"},
    };
};
