// Stored values that no game wrote: any tool can edit the file, so every value is outside input.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/save/SaveValue.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using test::RawQuery;
using test::TempFolder;

std::string Nested(int levels) {
    return std::string(levels, '[') + "1" + std::string(levels, ']');
}

struct StoredText {
    const char* name;
    std::string text;
    const char* logged;  // in the warning, besides the key
};

void PrintTo(const StoredText& stored, std::ostream* out) {
    *out << stored.name;
}

class HostileValues : public testing::TestWithParam<StoredText> {};

// Every read of the value gives the caller's default with one warning naming the key, and the
// process lives: a value that crashed every start would lock the player out of the game.
TEST_P(HostileValues, ReadAsAbsentWithTheKeyNamed) {
    TempFolder folder;
    const auto file = folder / "save.db";
    { ASSERT_TRUE(SaveStore::Open(file)->SaveJson("Tutorial/x", 1)); }
    RawQuery(file, "UPDATE kv SET value = '" + GetParam().text + "' WHERE key = 'Tutorial/x'");
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->IsOpen());
    LogCapture captured;
    EXPECT_EQ(store->LoadInt("Tutorial/x", 7), 7);
    EXPECT_FALSE(store->LoadJson("Tutorial/x"));
    EXPECT_FALSE(store->LoadShaped("Tutorial/x", JsonShape::Array));
    ASSERT_GE(captured.Lines().size(), 1u);
    EXPECT_TRUE(captured.Contains("Tutorial/x"));
    EXPECT_TRUE(captured.Contains(GetParam().logged)) << captured.Lines().front().text;
    EXPECT_EQ(captured.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileValues,
                         testing::Values(StoredText{"deep", Nested(70000), "nested deeper than 256"},
                                         StoredText{"justTooDeep", Nested(257), "nested deeper than 256"},
                                         StoredText{"hugeNumber", "1e400", "out of range"},
                                         StoredText{"hugeInList", "[1, 1e400]", "out of range"},
                                         StoredText{"notJson", "{\"a\": ", "not JSON"}),
                         [](const testing::TestParamInfo<StoredText>& p) { return std::string(p.param.name); });

TEST(SaveValue, NestingUpToTheLimitIsAValue) {
    Result<nlohmann::json> value = DecodeSaveValue(Nested(256));
    ASSERT_TRUE(value) << value.ErrorMessage();
    EXPECT_FALSE(AsInt32(value.Value()));
}

// The quote in a log line stays short whatever the value: long, wide or deep.
TEST(SaveValue, ExcerptIsShortForAnyValue) {
    nlohmann::json deep = 1;
    for (int i = 0; i < 5000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    for (const nlohmann::json* value : {&deep, &wide}) {
        const std::string text = Excerpt(*value);
        EXPECT_LE(text.size(), 64u) << text;
    }
    EXPECT_EQ(Excerpt(wide).substr(0, 8), "[0,1,2,3");
    EXPECT_EQ(Excerpt(deep).substr(0, 5), "[[[[[");
    EXPECT_EQ(Excerpt(nlohmann::json({{"Coin", 3}})), R"({"Coin":3})") << "a small value is quoted whole";
}

TEST(SaveValue, WholeNumbersInRangeAreIntegers) {
    EXPECT_EQ(AsInt32(nlohmann::json(3.0)), 3);
    EXPECT_EQ(AsInt32(nlohmann::json(-2147483648LL)), -2147483648LL);
    EXPECT_FALSE(AsInt32(nlohmann::json(2147483648LL)));
    EXPECT_FALSE(AsInt32(nlohmann::json(2.5)));
    EXPECT_FALSE(AsInt32(nlohmann::json("3")));
}

}  // namespace
}  // namespace sw::platform
