#pragma once
// What the save store hands back is the player's file, not ours: a hand edit, a build with other
// tables or a damaged write can put any number there. Every loader passes what it read through
// here, so that the game only ever runs on values inside their range. A value outside is moved to
// the nearest end of its range with one warning that names the key, the field and both values;
// the loader keeps the moved value, so the next save writes it back in range.
//
// Loading happens once per level start, so each bad value is reported once, never per frame.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/save/SaveStore.h"

namespace sw::game {

class LoadedValue {
  public:
    // The most of one kind a count may hold: far beyond anything a game can reach (a coin a frame
    // for years), and far enough below the 32-bit limit that adding to it can never overflow.
    static constexpr std::int32_t MAX_COUNT = 1'000'000'000;

    // `value` moved into [lo, hi]; `what` names the field within the key ("level", "Coin"). An
    // empty range (hi < lo) is read as [lo, lo].
    [[nodiscard]] static std::int32_t Clamp(std::int64_t value, std::int64_t lo, std::int64_t hi,
                                            std::string_view key, std::string_view what);
    // A count: [0, MAX_COUNT].
    [[nodiscard]] static std::int32_t Count(std::int64_t value, std::string_view key, std::string_view what) {
        return Clamp(value, 0, MAX_COUNT, key, what);
    }
    // An index into a table of `rows` rows: [0, rows - 1] (just 0 for an empty table).
    [[nodiscard]] static std::int32_t Index(std::int64_t value, std::int64_t rows, std::string_view key,
                                            std::string_view what) {
        return Clamp(value, 0, rows - 1, key, what);
    }

    // A length of time that must be positive (a timer period): `fallback` when it is not, or not
    // a number at all.
    [[nodiscard]] static float Positive(float value, float fallback, std::string_view key,
                                        std::string_view what);

    // The stored integer (or `fallback` when absent or not an integer) in [lo, hi].
    [[nodiscard]] static std::int32_t LoadInt(const platform::SaveStore& store, std::string_view key,
                                              std::int32_t fallback, std::int64_t lo, std::int64_t hi);
    // The stored object's listed members, loaded into `object`; any other member of the stored
    // value is left out with one warning, so a save can never reach a field that is not saved (a
    // facility's kinds, its data sheet). False when the key holds no object.
    static bool LoadMembers(const platform::SaveStore& store, std::string_view key, platform::Object& object,
                            std::initializer_list<std::string_view> members);
};

}  // namespace sw::game
