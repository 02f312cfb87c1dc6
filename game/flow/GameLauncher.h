#pragma once
// The launch scene's launcher: survives every scene load, remembers the level the player has
// reached and loads its scene. Build index 0 is the launch scene; level i is build index i + 1.

#include <cstdint>
#include <string_view>

#include "game/flow/SaveKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class GameLauncher : public platform::Behaviour {
  public:
    static inline platform::Ref<GameLauncher> instance;
    static inline std::int32_t levelIndex = 0;
    static constexpr std::string_view saveKey = SaveKeys::LEVEL_INDEX;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int TWEEN_CAPACITY = 1000;

    // Scenes in the build minus the launch scene.
    [[nodiscard]] static int levelCount();
    // A registered launcher is alive.
    [[nodiscard]] static bool isLoaded() { return instance.IsAlive(); }
    // No launcher was ever registered (alive or not).
    [[nodiscard]] static bool notLoaded() { return !instance.IsAssigned(); }

    // Reads the stored level index and loads that level.
    void GameInit();
    // Advances to the next level (the last one is played again), stores the index and loads it.
    static void LoadNextLevel();
    // The index LoadNextLevel moves to: the next level, or the last one again.
    [[nodiscard]] static std::int32_t NextLevelIndex();
    // Stores NextLevelIndex() without loading anything: written when a level is completed, in the
    // same transaction that deletes the level's keys, so that a stop during the exit flight
    // resumes at the next level rather than at a wiped copy of this one.
    static void StoreNextLevelIndex();

    void Start() override;

  protected:
    void Awake() override;
};

}  // namespace sw::game
