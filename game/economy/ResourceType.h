#pragma once
// Every kind of thing the player can hold, and how a customer carries a bought product. Kinds are
// single bits for historical reasons only: code compares them for equality and keys dictionaries
// with them, never combines them. Saves and scenes write them by name.

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/scene/FieldCodec.h"

namespace sw::game {

enum class ResourceType : std::int32_t {
    None = 0,
    Coin = 1,
    CoinStack = 2,
    RawMat = 1024,
    RawSugar = 2048,
    RawMilk = 4096,
    Candy = 1073741824,
    // The sign bit: the value is negative, so it must never be read through an unsigned type.
    Lolipop01 = std::numeric_limits<std::int32_t>::min(),
    Donut = 256,
    Donut01 = 512,
};

enum class HoldingType : std::int32_t {
    None = 0,
    Hold = 1,  // in the hand
    Lift = 2,  // lifted over the head
};

}  // namespace sw::game

namespace sw::platform {

template <>
struct EnumNames<game::ResourceType> {
    static constexpr std::pair<game::ResourceType, std::string_view> values[] = {
        {game::ResourceType::None, "None"},           {game::ResourceType::Coin, "Coin"},
        {game::ResourceType::CoinStack, "CoinStack"}, {game::ResourceType::RawMat, "RawMat"},
        {game::ResourceType::RawSugar, "RawSugar"},   {game::ResourceType::RawMilk, "RawMilk"},
        {game::ResourceType::Candy, "Candy"},         {game::ResourceType::Lolipop01, "Lolipop01"},
        {game::ResourceType::Donut, "Donut"},         {game::ResourceType::Donut01, "Donut01"},
    };
};

template <>
struct EnumNames<game::HoldingType> {
    static constexpr std::pair<game::HoldingType, std::string_view> values[] = {
        {game::HoldingType::None, "None"},
        {game::HoldingType::Hold, "Hold"},
        {game::HoldingType::Lift, "Lift"},
    };
};

}  // namespace sw::platform
