/*
 * Turns a wallet into one line of text, using a single table for both the names and their order.
 */
#include "app/WalletText.h"

#include <array>
#include <utility>

namespace sw::app {
namespace {

using game::ResourceType;

// Row order is display order. Keep the size equal to the rows: a spare entry would be
// zero-initialized with an empty name.
constexpr std::array<std::pair<ResourceType, std::string_view>, 9> NAMES_IN_ORDER = {{
    {ResourceType::Coin, "coins"},
    {ResourceType::CoinStack, "coin stacks"},
    {ResourceType::RawSugar, "sugar"},
    {ResourceType::RawMilk, "milk"},
    {ResourceType::RawMat, "material"},
    {ResourceType::Lolipop01, "lollipops"},
    {ResourceType::Candy, "candy"},
    {ResourceType::Donut01, "donuts"},
    {ResourceType::Donut, "plain donuts"},
}};

}  // namespace

std::string_view DisplayName(ResourceType kind) {
    for (const auto& [named, name] : NAMES_IN_ORDER)
        if (named == kind) return name;
    return "nothing";  // None: no wallet keeps it
}

std::string WalletText(const game::SaveResDict& wallet) {
    std::string text;
    // Walks the table, not the wallet, so a kind without a row is left out, while one held at zero
    // still shows, as in `coins 0`.
    for (const auto& [kind, name] : NAMES_IN_ORDER) {
        const auto held = wallet.find(kind);
        if (held == wallet.end()) continue;
        if (!text.empty()) text += " \u00b7 ";
        text += std::string(name) + " " + std::to_string(held->second);
    }
    return text;
}

}  // namespace sw::app
