/*
 * Turns stored text into JSON, narrows JSON to a 32-bit integer and quotes JSON for a log line.
 * The three entry points share no state and need no order of calls; bad input comes back as an
 * error or nullopt.
 */
#include "platform/save/SaveValue.h"

#include <cmath>
#include <limits>

#include "platform/scene/BoundedJson.h"

namespace sw::platform {
namespace {

// Containers below this depth are quoted as "[...]" or "{...}".
constexpr int EXCERPT_DEPTH = 4;

// The size test runs before each value, so a wide container stops soon after the limit. Five
// nested arrays around 1 come out as [[[[[...]]]]].
void Quote(const nlohmann::json& value, int depth, std::size_t limit, std::string& out) {
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        if (depth >= EXCERPT_DEPTH && !value.empty()) {
            out += array ? "[...]" : "{...}";
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ':';
            Quote(it.value(), depth + 1, limit, out);
        }
        // Also reached when the loop stopped early; the text is then over the limit, so Excerpt
        // cuts this bracket off.
        out += array ? ']' : '}';
        return;
    }
    // A scalar: a string may be long, but it is one flat piece of text.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Result<nlohmann::json> DecodeSaveValue(std::string_view text) {
    return ParseBoundedJson(text);
}

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    constexpr auto LO = std::numeric_limits<std::int32_t>::min();
    constexpr auto HI = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(HI)) return static_cast<std::int32_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= LO && n <= HI) return static_cast<std::int32_t>(n);
    } else if (value.is_number_float()) {
        const double n = value.get<double>();
        // The range test must precede the cast, which is undefined for a double outside the target
        // range.
        if (std::isfinite(n) && std::trunc(n) == n && n >= LO && n <= HI) return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

std::string Excerpt(const nlohmann::json& value, std::size_t limit) {
    std::string text;
    Quote(value, 0, limit, text);
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

}  // namespace sw::platform
