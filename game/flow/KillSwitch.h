#pragma once
// A development tool on the debug console that ends the process abruptly, as a phone's system
// ends a game in the background: SIGKILL, no quit, no save. It is how the saves are proven to
// survive a kill at the worst moments:
//
//   kill [N]                 N frames from now (at once without N)
//   kill-after-payment [N]   N frames after the next save of a payment toward an upgrade
//   kill-after-upgrade [N]   ... of a payment that completed an upgrade
//   kill-after-chest [N]     ... of an item taken from a chest
//   kill-after-door [N]      ... of a level's completion (N frames into the exit flight)
//
// Just before it stops the process it writes one line to standard error:
//
//   kill-switch: {"atKill": STATE, "lastSave": STATE or null}
//
// STATE is what the game held in memory (frame, levelIndex, levelComplete, wallet, abilities,
// facilities by identifier with their mainData) at the kill; "lastSave" is what the game
// manager's saves since the tool was armed have put in the file: the state of the last whole
// save, with the wallet, the abilities and the facility of each later change of hands as they
// were at that change.
//
// A delay runs on the level's cheat, so one that outlasts the level's scene ends with it.

#include "platform/core/World.h"

namespace sw::game {

class KillSwitch {
  public:
    // Puts the commands on the world's debug console (none without one).
    static void RegisterCommands(platform::World& world);
    static void UnregisterCommands(platform::World& world);
};

}  // namespace sw::game
