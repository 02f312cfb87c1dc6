/*
 * Converts identifiers between 16 bytes and hyphenated text, with both directions sharing
 * IsHyphenAt so that they agree on the layout.
 */
#include "platform/core/Guid.h"

namespace sw::platform {
namespace {

constexpr bool IsHyphenAt(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Guid::ToString() const {
    static constexpr char DIGITS[] = "0123456789abcdef";
    // Written into place: every save key of a facility or the wallet is made from this text.
    std::string text(36, '-');
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The hyphens are already in the text, so they are only stepped over. Groups hold whole
        // bytes, so no hyphen falls between a byte's two digits.
        if (IsHyphenAt(at)) ++at;
        text[at++] = DIGITS[bytes[i] >> 4];
        text[at++] = DIGITS[bytes[i] & 0xf];
    }
    return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // The fixed length also bounds the loop: the last pair starts at 34, so reading i + 1 stays
    // inside the text, and the 32 digits fill exactly 16 bytes.
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]);
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0 || IsHyphenAt(i + 1)) return std::nullopt;
        // The first digit is the high half: "7f" gives 7 << 4 | 15 = 127.
        guid.bytes[byte++] = static_cast<std::uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return guid;
}

}  // namespace sw::platform
