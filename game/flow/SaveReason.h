#pragma once
// Why the game manager wrote a save. Every change of ownership (an item or a coin moving between
// the wallet and a facility, a level completed) is saved at once as one transaction holding both
// sides; the other reasons are the manager's own moments.

#include <cstdint>

namespace sw::game {

enum class SaveReason : std::uint8_t {
    Payment,        // wallet -> facility, toward an upgrade
    Upgrade,        // the payment that completed an upgrade, saved with the level and abilities gained
    Donate,         // wallet -> facility stock
    Collect,        // facility -> wallet
    Chest,          // chest -> wallet
    LevelComplete,  // the level's keys deleted and the next level's index stored
    Periodic,       // every few seconds of play
    Pause,          // application pause or resume
    Quit,
    LevelStart,
};

}  // namespace sw::game
