#pragma once
// The level's debug commands, on the world's debug console while a Cheat is enabled:
//
//   reset      "reset level"     completes the level as paying the door does (LevelComplete once)
//   coin N     "add coins"       N more coins in the wallet, the carried stack rebuilt to match
//   sugar N    "add sugar"       the same for RawSugar
//   lolipop N  "add Lolipop01"   the same for Lolipop01
//   kill ...                     the abrupt stops of KillSwitch.h, for crash tests
//
// N defaults to DEFAULT_COUNT. A negative N takes units away, but never below zero; a change that
// the wallet cannot make (below zero, above MAX_AMOUNT, a kind this level's wallet does not track,
// no wallet at all) is refused with a log line and the list of commands, and changes nothing.
// Once the level is complete (by the door or by "reset") a further "reset" is refused, so that a
// second exit flight cannot skip a level.
//
// The console exists only where the app turns it on (headless runs, development builds, --dev);
// without one a Cheat registers nothing and the level plays as it would without it.

#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/ResourceType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class Cheat : public platform::Behaviour {
  public:
    // The cheat whose commands are on the console (the latest enabled).
    static inline platform::Ref<Cheat> instance;

    // Units a count-less "coin", "sugar" or "lolipop" adds.
    static constexpr std::int32_t DEFAULT_COUNT = 100;
    // The most units of one kind a cheat may leave in the wallet: each is an item on the stack.
    static constexpr std::int32_t MAX_AMOUNT = 10000;

    // Each returns false when it refused (and logged why); all act on the registered cheat, the
    // registered wallet and the registered stack.
    static bool ResetLevel();
    static bool AddCoins(std::int32_t count) { return AddResource(ResourceType::Coin, count); }
    static bool AddRawSugar(std::int32_t count) { return AddResource(ResourceType::RawSugar, count); }
    static bool AddLolipop01(std::int32_t count) { return AddResource(ResourceType::Lolipop01, count); }
    // PlayerRes.Add(kind, count), then the stack rebuilt from the wallet.
    static bool AddResource(ResourceType kind, std::int32_t count);

    [[nodiscard]] bool IsLevelComplete() const { return levelComplete_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Logs the reason with the console's list of commands.
    static void Refuse(const std::string& reason);
    void RegisterCommands();
    void UnregisterCommands();

    bool levelComplete_ = false;
};

}  // namespace sw::game
