/*
 * Brings values read from the save store into a range the game can run on, with a warning that
 * names the key for each one it changes. LoadInt reads one integer and hands it to Clamp, while
 * LoadMembers filters a stored JSON object by a list of names before the rest is written into the
 * caller's object. The functions share no state, so they can be called in any order.
 */
#include "game/flow/LoadedValue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

std::int32_t LoadedValue::Clamp(std::int64_t value, std::int64_t lo, std::int64_t hi, std::string_view key,
                                std::string_view what) {
    // With hi below lo std::clamp is undefined, so the range shrinks to lo: Index with 0 rows
    // passes hi = -1, top becomes 0 and every value ends as 0.
    const std::int64_t top = std::max(lo, hi);
    const std::int64_t kept = std::clamp(value, lo, top);
    if (kept != value) {
        platform::LogWarning("save: {} under '{}' is {}, outside {} to {}; using {}", what, key, value, lo,
                             top, kept);
    }
    // The cast keeps the value only while lo and top fit in 32 bits, which is up to the caller.
    return static_cast<std::int32_t>(kept);
}

float LoadedValue::Positive(float value, float fallback, std::string_view key, std::string_view what) {
    // NaN fails the comparison; positive infinity passes it and is caught by isfinite.
    if (value > 0.0f && std::isfinite(value)) return value;
    platform::LogWarning("save: {} under '{}' is {}, not a positive number; using {}", what, key, value,
                         fallback);
    return fallback;
}

std::int32_t LoadedValue::LoadInt(const platform::SaveStore& store, std::string_view key,
                                  std::int32_t fallback, std::int64_t lo, std::int64_t hi) {
    return Clamp(store.LoadInt(key, fallback), lo, hi, key, "the value");
}

bool LoadedValue::LoadMembers(const platform::SaveStore& store, std::string_view key,
                              platform::Object& object, std::initializer_list<std::string_view> members) {
    const std::optional<nlohmann::json> stored = store.LoadShaped(key, platform::JsonShape::Object);
    if (!stored) return false;
    nlohmann::json kept = nlohmann::json::object();
    std::string left;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (std::find(members.begin(), members.end(), it.key()) != members.end()) {
            kept[it.key()] = it.value();
        } else {
            left += (left.empty() ? "" : ", ") + it.key();
        }
    }
    if (!left.empty())
        platform::LogWarning("save: '{}' holds members that are not saved ({}); left out", key, left);
    if (platform::Status loaded = platform::ReadFields(object, kept); !loaded) {
        platform::LogWarning("save: {}: {}; those members kept as they were", key, loaded.ErrorMessage());
    }
    // True even after a failed read above: the result only says that the key held an object.
    return true;
}

}  // namespace sw::game
