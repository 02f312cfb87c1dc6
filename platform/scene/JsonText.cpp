/*
 * Appends JSON text to a caller's string, taking for each value the cheapest route that still
 * gives the text of nlohmann's dump. AppendJsonValue picks the route from the stored type; strings
 * outside ASCII, objects and arrays fall back to the full dump. The output string is only ever
 * appended to, so a caller builds a record piece by piece and adds braces, colons and commas
 * itself. JsonMemberOrder supplies the order in which those pieces must come to match a printed
 * object.
 */
#include "platform/scene/JsonText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sw::platform {

void AppendJsonString(std::string& out, std::string_view text) {
    const auto plain = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Where char is signed, the UTF-8 byte 0xC3 is -61, so the range tests need the unsigned
        // value. 0x7f passes as plain because the dump, with its ASCII-only option off, prints it
        // unescaped.
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    };
    // Names, keys and identifiers: nothing to escape, so the text goes in whole.
    if (std::all_of(text.begin(), text.end(), plain)) {
        out += '"';
        out.append(text);
        out += '"';
        return;
    }
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        AppendJsonDump(out, nlohmann::json(std::string(text)));
        return;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const char escape[] = {'\\', 'u', '0', '0', HEX[(c >> 4) & 0xf], HEX[c & 0xf]};
                    out.append(escape, sizeof escape);
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendJsonFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The library's own formatter, so the digits are the dump's to the last one.
    char digits[64];
    // Needs a finite value, which the early return ensures, and writes no terminating zero, so the
    // length comes from the returned end.
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendJsonDump(std::string& out, const nlohmann::json& value) {
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonValue(std::string& out, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            out += "null";
            return;
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case nlohmann::json::value_t::number_integer:
            AppendJsonInteger(out, value.get<std::int64_t>());
            return;
        // Kept apart from the signed case so that values above the int64 maximum keep their
        // digits.
        case nlohmann::json::value_t::number_unsigned:
            AppendJsonInteger(out, value.get<std::uint64_t>());
            return;
        case nlohmann::json::value_t::number_float:
            AppendJsonFloat(out, value.get<double>());
            return;
        case nlohmann::json::value_t::string:
            AppendJsonString(out, value.get_ref<const std::string&>());
            return;
        default:
            AppendJsonDump(out, value);
    }
}

std::vector<std::size_t> JsonMemberOrder(const std::vector<std::string_view>& names) {
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // For the names b, a, b the indices sort to 1, 0, 2; the loop below drops 0, because its
    // successor has the same name, and returns 1, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    // Of a run of equal names the stable sort left the last assigned last; keep that one.
    std::vector<std::size_t> kept;
    kept.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + 1 < order.size() && names[order[i]] == names[order[i + 1]]) continue;
        kept.push_back(order[i]);
    }
    return kept;
}

}  // namespace sw::platform
