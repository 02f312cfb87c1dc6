#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>

#include "game/economy/ResourceType.h"
#include "platform/scene/FieldCodec.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// Saves and outside tools hold the kind as a 32-bit signed number: only the sign bit is set.
TEST(ResourceType, Lolipop01IsTheSignBitOfA32BitSignedValue) {
    const auto value = static_cast<std::int32_t>(ResourceType::Lolipop01);
    EXPECT_EQ(value, -2147483647 - 1);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    EXPECT_EQ(bits, 0x80000000u);
    EXPECT_NE(ResourceType::Lolipop01, ResourceType::None);
}

TEST(ResourceType, Lolipop01SurvivesTheSaveStoreAsItsNumber) {
    test::TestWorld t;
    t.saves.SaveJson("Test/Kind", static_cast<std::int32_t>(ResourceType::Lolipop01));
    EXPECT_EQ(static_cast<ResourceType>(t.saves.LoadInt("Test/Kind", 0)), ResourceType::Lolipop01);
}

// Scenes and saves key dictionaries by kind names; every kind must read back as itself, whether
// written by name or by number.
TEST(ResourceType, EveryKindRoundTripsThroughADictionaryByNameAndByNumber) {
    std::map<ResourceType, int> all;
    int n = 0;
    for (const auto& [kind, name] : platform::EnumNames<ResourceType>::values)
        all[kind] = ++n;
    ASSERT_EQ(all.size(), 10u) << "ten distinct kinds";

    const platform::Json written = platform::FieldCodec<std::map<ResourceType, int>>::Write(all);
    EXPECT_EQ(written.at("Lolipop01"), all.at(ResourceType::Lolipop01));
    platform::NoReferenceReads noReferences;
    std::map<ResourceType, int> read;
    platform::FieldCodec<std::map<ResourceType, int>>::Read(written, read, noReferences);
    EXPECT_EQ(read, all);

    ResourceType kind = ResourceType::None;
    platform::FieldCodec<ResourceType>::Read(platform::Json(-2147483648LL), kind, noReferences);
    EXPECT_EQ(kind, ResourceType::Lolipop01);
    EXPECT_EQ(platform::FieldCodec<ResourceType>::Write(kind), "Lolipop01");
}

// A kind with no name (a number from outside) must not stop a save: it is written under its number.
TEST(ResourceType, AnUnnamedKindInADictionaryIsWrittenUnderItsNumber) {
    const auto stray = static_cast<ResourceType>(12345);
    const std::map<ResourceType, int> wallet{{ResourceType::Coin, 3}, {stray, 7}};
    platform::Json written;
    ASSERT_NO_THROW(written = (platform::FieldCodec<std::map<ResourceType, int>>::Write(wallet)));
    EXPECT_EQ(written, (platform::Json{{"Coin", 3}, {"12345", 7}}));
}

// A dictionary keyed by kinds takes names only: a number or an unknown word is an error, which the
// wallet's own load turns into a skipped pair.
TEST(ResourceType, AKeyThatIsNotANameIsRefused) {
    using Codec = platform::FieldCodec<std::map<ResourceType, int>>;
    platform::NoReferenceReads noReferences;
    for (const char* key : {"Gold", "12345", "12x", "", "1.5", " 7", "99999999999"}) {
        std::map<ResourceType, int> read;
        EXPECT_THROW(Codec::Read(platform::Json{{key, 1}}, read, noReferences), platform::FieldError)
            << "'" << key << "'";
    }
}

}  // namespace
}  // namespace sw::game
