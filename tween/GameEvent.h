#pragma once
// The broadcast events of the game, dispatched synchronously through TweenExt::Dispatch. Ids stay
// below the engine's event table size.

#include <cstdint>

namespace sw::tween {

enum class GameEvent : std::int32_t {
    CountDownStart = 0,
    CountDownEnd = 1,
    LevelStart = 2,
    LevelFail = 3,
    LevelComplete = 4,
    LevelReset = 5,
    PlayerCollectRes = 6,
    PlayerAbilityUpgrade = 7,
    PlayerResUpdate = 8,
    FacilityUpgraded = 9,
};

}  // namespace sw::tween
