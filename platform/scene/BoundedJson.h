#pragma once
// JSON from outside (save values, scenes, assets, the command line) parsed with a nesting limit.
// A value nested tens of thousands deep is never a real save or scene, and every recursive walk
// over it (dump, destruction, the scene reader) would run out of stack. The parser itself walks
// iteratively, so the limit is enforced while parsing and nothing deep is ever built.

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/scene/Result.h"

namespace sw::platform {

// Arrays and objects inside one another at most this deep; far beyond any scene or save.
inline constexpr int MAX_JSON_DEPTH = 256;

// The parsed value, or why not: the parser's own message (with line and column), "a number is out
// of range" for 1e400 and friends, or "nested deeper than N levels". The message has no file or
// key in it; the caller adds its own context.
[[nodiscard]] Result<nlohmann::json> ParseBoundedJson(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

}  // namespace sw::platform
