#pragma once
// JSON text written straight from values, byte for byte what nlohmann's compact dump gives
// (`dump(-1, ' ', false, replace)`): the save store writes a record at every change of hands, and
// building a JSON tree only to print it cost more than the database write itself. Matching the
// dump exactly keeps every stored value what it has always been, so files, tools and the store's
// cache of what it last wrote see no difference.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

// A quoted, escaped JSON string. Text that is not plain ASCII goes through nlohmann, so that
// invalid UTF-8 is replaced exactly as its dump replaces it.
void AppendJsonString(std::string& out, std::string_view text);
// A number as a JSON number_float: shortest round-trip digits ("0.5", "3.0", "1e+20"), "null"
// for NaN and the infinities.
void AppendJsonFloat(std::string& out, double value);
// Any JSON value, through nlohmann's dump: for what has no direct writer.
void AppendJsonDump(std::string& out, const nlohmann::json& value);
// A JSON scalar (null, boolean, number, string) directly; objects and arrays through the dump.
void AppendJsonValue(std::string& out, const nlohmann::json& value);

template <std::integral T>
void AppendJsonInteger(std::string& out, T value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The order in which a JSON object holds members given under these names: sorted by name, and of
// equal names only the last (an object keeps one member per name, the last assigned). Returns
// indices into `names`.
[[nodiscard]] std::vector<std::size_t> JsonMemberOrder(const std::vector<std::string_view>& names);

}  // namespace sw::platform
