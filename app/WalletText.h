#pragma once
// The wallet as a person reads it on a terminal: "coins 12 · sugar 3 · lollipops 0". Each kind by
// its display name, always in the order goods travel (money, then what the field and the farms
// give, then what the factories make), so that the numbers stay in their places from one progress
// line to the next. Only the kinds the level's wallet keeps are shown.
//
// The names are plain words of their own rather than the catalogue's icon texts: those are for
// the game's text component (inline pictures) and mean nothing on a terminal.

#include <string>
#include <string_view>

#include "game/player/PlayerRes.h"

namespace sw::app {

// "coins", "sugar", "lollipops", ...; never the enumeration's identifier.
[[nodiscard]] std::string_view DisplayName(game::ResourceType kind);

[[nodiscard]] std::string WalletText(const game::SaveResDict& wallet);

}  // namespace sw::app
