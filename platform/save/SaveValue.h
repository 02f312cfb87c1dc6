#pragma once
// Decoding one stored value: the text of a kv row to JSON, JSON to a 32-bit integer, and a short
// quote of a value for a log line. Apart from the store so that each piece can be tested (and
// fuzzed) on its own; every stored value is outside input, since any tool can edit the file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Result.h"

namespace sw::platform {

// The JSON of a stored value; an error (without the key) when it is not JSON, holds a number out
// of range, or nests deeper than MAX_JSON_DEPTH.
[[nodiscard]] Result<nlohmann::json> DecodeSaveValue(std::string_view text);

// The value as a 32-bit integer when it is a whole number in range (3.0 counts: a hand edit or
// another JSON writer may put it so); nullopt otherwise.
[[nodiscard]] std::optional<std::int32_t> AsInt32(const nlohmann::json& value);

// The value as compact JSON text, cut at about `limit` characters with "...". Walks at most a few
// levels down and only as far as it needs, so a huge or deep value costs no more than a small one.
[[nodiscard]] std::string Excerpt(const nlohmann::json& value, std::size_t limit = 60);

}  // namespace sw::platform
