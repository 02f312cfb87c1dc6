#pragma once
// Which of a facility's zone operations a trigger zone fires. A zone may combine several kinds
// (a collect-and-donate zone is 5), so the values are bits.
//
// Scenes write one name ("Collect"), a list of names (["Collect", "Donate"]) or the number.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/FieldCodec.h"

namespace sw::game {

enum class FCType : std::int32_t {
    None = 0,
    Donate = 1,
    Upgrade = 2,
    Collect = 4,
    Info = 8,
};

[[nodiscard]] constexpr FCType operator|(FCType a, FCType b) {
    return static_cast<FCType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// True when `flags` holds every bit of `flag` (and `flag` is not None).
[[nodiscard]] constexpr bool HasFlag(FCType flags, FCType flag) {
    const auto bits = static_cast<std::int32_t>(flag);
    return bits != 0 && (static_cast<std::int32_t>(flags) & bits) == bits;
}

}  // namespace sw::game

namespace sw::platform {

template <>
struct EnumNames<game::FCType> {
    static constexpr std::pair<game::FCType, std::string_view> values[] = {
        {game::FCType::None, "None"},       {game::FCType::Donate, "Donate"},
        {game::FCType::Upgrade, "Upgrade"}, {game::FCType::Collect, "Collect"},
        {game::FCType::Info, "Info"},
    };
};

// A set of flags: a name, a list of names or a number in; a name when one flag (or None) is set,
// else the list of names, out. Bits no name covers are written as the number, so nothing is lost.
template <>
struct FieldCodec<game::FCType> {
    static std::string Name() { return "flags"; }
    static void Read(const Json& j, game::FCType& value, ReadContext& ctx) {
        std::int32_t bits = 0;
        if (j.is_string()) {
            bits = Bits(OneName(j));
        } else if (j.is_array()) {
            for (const Json& name : j)
                bits |= Bits(OneName(name));
        } else {
            FieldCodec<std::int32_t>::Read(j, bits, ctx);
        }
        value = static_cast<game::FCType>(bits);
    }
    static Json Write(game::FCType value) {
        const std::string_view single = EnumName(value);
        if (!single.empty()) return std::string(single);
        std::int32_t rest = static_cast<std::int32_t>(value);
        Json names = Json::array();
        for (const auto& [flag, text] : EnumNames<game::FCType>::values) {
            if (game::HasFlag(value, flag)) {
                names.push_back(std::string(text));
                rest &= ~static_cast<std::int32_t>(flag);
            }
        }
        if (rest != 0) return static_cast<std::int32_t>(value);
        return names;
    }
    static void Copy(game::FCType& dst, const game::FCType& src, CloneContext&) { dst = src; }

  private:
    static game::FCType OneName(const Json& j) {
        if (!j.is_string()) throw FieldError("expected a zone kind name, got " + JsonKindName(j));
        const std::string text = j.get<std::string>();
        if (auto found = EnumFromName<game::FCType>(text)) return *found;
        throw FieldError("unknown zone kind '" + text + "'");
    }
    static std::int32_t Bits(game::FCType type) { return static_cast<std::int32_t>(type); }
};

}  // namespace sw::platform
