// The wallet on a terminal: display names in one order whatever the level's wallet holds.

#include <gtest/gtest.h>

#include "app/WalletText.h"

namespace sw::app {
namespace {

using game::ResourceType;

struct WalletCase {
    game::SaveResDict wallet;
    const char* text;
};

TEST(WalletText, DisplayNamesInTheOrderGoodsTravel) {
    const WalletCase cases[] = {
        {{{ResourceType::Coin, 12}, {ResourceType::RawSugar, 3}, {ResourceType::Lolipop01, 0}},
         "coins 12 \u00b7 sugar 3 \u00b7 lollipops 0"},
        // The map sorts by value (lollipops, the sign bit, first; candy after sugar): the text does not.
        {{{ResourceType::Candy, 1},
          {ResourceType::Lolipop01, 2},
          {ResourceType::Donut01, 4},
          {ResourceType::Coin, 0}},
         "coins 0 \u00b7 lollipops 2 \u00b7 candy 1 \u00b7 donuts 4"},
        {{{ResourceType::Coin, -3}}, "coins -3"},
        {{}, ""},
        // None is no kind a person holds.
        {{{ResourceType::None, 5}, {ResourceType::RawMilk, 1}}, "milk 1"},
    };
    for (const WalletCase& c : cases)
        EXPECT_EQ(WalletText(c.wallet), c.text);
}

TEST(WalletText, EveryKindHasAWordOfItsOwn) {
    for (const auto& [kind, id] : platform::EnumNames<ResourceType>::values) {
        if (kind == ResourceType::None) continue;
        const std::string_view name = DisplayName(kind);
        EXPECT_NE(name, id) << "not the identifier";
        EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string_view::npos) << name;
        for (const auto& [other, otherId] : platform::EnumNames<ResourceType>::values) {
            if (other != kind) {
                EXPECT_NE(DisplayName(other), name) << id << " and " << otherId;
            }
        }
    }
}

}  // namespace
}  // namespace sw::app
