// The text the save store writes without building a JSON value must be the dump it replaced, byte
// for byte, and read back to the same value.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {

// Lolipop is the lowest int32, written as a subtraction because 2147483648 does not fit a 32-bit
// int. With it the enumerators run neither in numeric order nor in name order.
enum class StoredKind : std::int32_t { None = 0, Coin = 1, RawSugar = 2048, Unnamed = 7, Lolipop = -2147483647 - 1 };

template <>
struct EnumNames<StoredKind> {
    // A std::map of these walks by number: Lolipop, Coin 1, RawSugar 2048. A JSON object sorts by
    // name: Coin, Lolipop01, RawSugar. The direct writer must therefore sort by name itself.
    // Unnamed has no entry, which gives the tests a value whose name lookup finds nothing.
    static constexpr std::pair<StoredKind, std::string_view> values[] = {
        {StoredKind::None, "None"}, {StoredKind::Coin, "Coin"}, {StoredKind::RawSugar, "RawSugar"}, {StoredKind::Lolipop, "Lolipop01"}};
};

// Two values under one name, and one value under two names.
enum class AliasKind { X = 1, Y = 2, Z = 3 };

template <>
struct EnumNames<AliasKind> {
    // X and Y compete for the one key "Same" when both are in a map, so both writers have to keep
    // the same one of the two values. For Z both have to pick the same one of its two names.
    static constexpr std::pair<AliasKind, std::string_view> values[] = {
        {AliasKind::X, "Same"}, {AliasKind::Y, "Same"}, {AliasKind::Z, "Zed"}, {AliasKind::Z, "Zeta"}};
};

namespace {

using Json = nlohmann::json;

// Members declared out of name order, one name given twice (the later one is what an object keeps),
// and a nested record.
struct Inner {
    std::string label;
    std::vector<float> points;
    // The names given here become the keys of the stored object, so renaming one changes the text.
    static void Describe(StructBuilder<Inner>& b) { b.Field("label", &Inner::label).Field("points", &Inner::points); }
};

struct Record {
    std::int32_t zeta = 0;
    std::int64_t alpha = 0;
    float cycle = 0;
    bool flag = false;
    StoredKind kind = StoredKind::None;
    Inner inner;
    std::int32_t shadowed = 0;
    std::int32_t shadowing = 0;
    // The dump orders keys by byte, upper case before lower: Cycle, alpha, flag, inner, kind,
    // twice, zeta. A writer that followed the order of these calls would start with zeta and fail
    // the comparison.
    static void Describe(StructBuilder<Record>& b) {
        b.Field("zeta", &Record::zeta)
            .Field("alpha", &Record::alpha)
            .Field("Cycle", &Record::cycle)
            .Field("twice", &Record::shadowed)
            .Field("flag", &Record::flag)
            .Field("kind", &Record::kind)
            .Field("inner", &Record::inner)
            .Field("twice", &Record::shadowing);
    }
};

// The reference text: build the JSON value, then dump it. Indent -1 puts everything on one line,
// false leaves non-ASCII characters as UTF-8, and the replace handler writes U+FFFD for invalid
// bytes where the default handler would throw.
template <typename T>
std::string Dumped(const T& value) {
    return FieldCodec<T>::Write(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text under test. It starts from an empty string because AppendJsonText adds to what is
// already there.
template <typename T>
std::string Appended(const T& value) {
    std::string text;
    AppendJsonText(text, value);
    return text;
}

template <typename T>
void ExpectDumpText(const T& value, const char* what) {
    EXPECT_EQ(Appended(value), Dumped(value)) << what;
}

TEST(StoredText, ScalarsAreWrittenAsTheDumpWritesThem) {
    ExpectDumpText(true, "true");
    ExpectDumpText(false, "false");
    ExpectDumpText(0, "zero");
    ExpectDumpText(-1, "minus one");
    ExpectDumpText(std::numeric_limits<std::int32_t>::min(), "int32 min");
    ExpectDumpText(std::numeric_limits<std::int32_t>::max(), "int32 max");
    ExpectDumpText(std::numeric_limits<std::int64_t>::min(), "int64 min");
    // 18446744073709551615 is above the int64 maximum, so a writer that went through a signed type
    // would print a negative number.
    ExpectDumpText(std::numeric_limits<std::uint64_t>::max(), "uint64 max");
    // std::uint8_t is a character type in C++; it has to come out as the number 200 and not as one
    // raw byte.
    ExpectDumpText(std::uint8_t{200}, "small unsigned");
    ExpectDumpText(StoredKind::Coin, "named enum");
    ExpectDumpText(StoredKind::Lolipop, "named enum, negative");
    ExpectDumpText(StoredKind::Unnamed, "enum value without a name");
}

TEST(StoredText, FloatsAreWrittenAsTheDumpWritesThemAndReadBackExactly) {
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.0f,
                                       3.0f,
                                       -2.5f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       0.04f,
                                       1e-4f,
                                       1e-5f,
                                       123456789.0f,
                                       1e20f,
                                       -1e-30f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest()};
    for (const float f : floats) {
        const std::string text = Appended(f);
        EXPECT_EQ(text, Dumped(f)) << f;
        // A start value that is not in the list: a Read that left the target untouched would fail
        // the comparison below.
        float back = 12345.0f;
        // Read takes a reader for object references as well; a float holds none, so this one is
        // enough.
        NoReferenceReads noReferences;
        FieldCodec<float>::Read(Json::parse(text), back, noReferences);
        // -0.0f == 0.0f is true, so the equality check alone would not notice a lost minus sign.
        EXPECT_EQ(std::signbit(back), std::signbit(f)) << text;
        // Exact equality, with no tolerance: the text must carry enough digits to give back the
        // same float.
        EXPECT_EQ(back, f) << text;
    }
    // 5e-324 is the smallest positive double, and 1e15 and 1e16 check how large whole values are
    // laid out.
    const std::vector<double> doubles = {0.1, 1e-300, -1e300, 5e-324, 1e16, 1e15, 123.456};
    for (const double d : doubles)
        ExpectDumpText(d, "double");
    // JSON has no form for NaN or infinity. They are kept out of the list above because null does
    // not read back to them, and NaN is not even equal to itself.
    for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Appended(odd), "null");
        EXPECT_EQ(Appended(odd), Dumped(odd));
    }
}

TEST(StoredText, StringsAreEscapedAsTheDumpEscapesThem) {
    // The string with a zero byte needs its length, 8, since a plain literal would stop after
    // "nul". The last two are invalid UTF-8: 0xff and 0xfe occur in no valid text, and e2 82 is
    // the three-byte euro sign without its last byte.
    const std::vector<std::string> texts = {"",
                                            "Coin",
                                            "say \"hi\"",
                                            "back\\slash",
                                            "line\nbreak\ttab\rreturn\bbell\fform",
                                            std::string("nul\0byte", 8),
                                            "\x01\x1f control",
                                            "\x7f delete is not escaped",
                                            "/ slash is not escaped",
                                            "caf\xc3\xa9 and \xe2\x82\xac",
                                            "broken \xff\xfe utf-8",
                                            "cut short \xe2\x82"};
    for (const std::string& text : texts) {
        EXPECT_EQ(Appended(text), Dumped(text)) << text;
        // The two parsed strings are compared with each other and not with the input, because
        // invalid bytes were replaced on the way and cannot come back.
        EXPECT_EQ(Json::parse(Appended(text)).get<std::string>(), Json::parse(Dumped(text)).get<std::string>());
    }
}

TEST(StoredText, ContainersAndRecordsAreWrittenAsTheDumpWritesThem) {
    ExpectDumpText(std::vector<int>{}, "empty list");
    ExpectDumpText(std::vector<std::vector<int>>{{1, 2}, {}, {-3}}, "nested lists");
    ExpectDumpText(std::array<float, 3>{0.5f, -0.0f, 2.0f}, "fixed array");
    // The quote in the last key must be escaped, and that key also sorts first:
    // {"\"q":3,"a":1,"b":2}.
    ExpectDumpText(std::map<std::string, int>{{"b", 2}, {"a", 1}, {"\"q", 3}}, "text keys");
    ExpectDumpText(std::map<std::string, int>{}, "empty object");
    // Members go by name, not by the enumeration's order (RawSugar 2048 before Lolipop01 -2^31).
    ExpectDumpText(std::map<StoredKind, std::int32_t>{{StoredKind::Coin, 12}, {StoredKind::RawSugar, 0}, {StoredKind::Lolipop, -4}},
                   "named keys");
    ExpectDumpText(std::map<AliasKind, int>{{AliasKind::X, 1}, {AliasKind::Y, 2}, {AliasKind::Z, 3}},
                   "names shared");
    ExpectDumpText(std::map<int, float>{{3, 0.5f}, {-1, 2.0f}}, "pairs");
    ExpectDumpText(Vec3{1.5f, -0.0f, 1e-7f}, "vector, through the dump");

    Record record;
    record.zeta = -7;
    // Too large for 32 bits, so it shows that alpha is written at its full width.
    record.alpha = 1'700'000'000'123;
    record.cycle = 0.3f;
    record.flag = true;
    record.kind = StoredKind::RawSugar;
    record.inner = {"tab\tinside", {0.25f, 1e30f}};
    record.shadowed = 1;
    record.shadowing = 2;
    const std::string text = Appended(record);
    EXPECT_EQ(text, Dumped(record));
    // The comparison above would also hold if both paths kept the first "twice". This pins the
    // rule itself: shadowing, described later, wins with 2 over shadowed with 1.
    EXPECT_EQ(Json::parse(text).at("twice"), 2);
}

// A kind without a name (a value from a newer build, say) must not make the save throw: both paths
// write it under its number, which the loader then refuses as an unknown kind.
TEST(StoredText, AnUnnamedKeyIsWrittenUnderItsNumberByBothPaths) {
    const std::map<StoredKind, int> unnamed = {{StoredKind::Coin, 1}, {StoredKind::Unnamed, 2}};
    // Starts non-empty to show that the text is added after what is there and does not replace it.
    std::string text = "kept";
    AppendJsonText(text, unnamed);
    EXPECT_EQ(text, "kept" + Dumped(unnamed));
    // The values are 1 and 2, so a 7 in the text can only come from the key.
    EXPECT_NE(text.find(std::to_string(static_cast<int>(StoredKind::Unnamed))), std::string::npos);
}

TEST(StoredText, JsonScalarsAreWrittenDirectlyAsTheDumpWritesThem) {
    // In the last value each inner pair starts with a string, so the library makes an object of it
    // and not an array. It lists b first, while the dump writes a first.
    const std::vector<Json> values = {nullptr, true, 0, -12, std::uint64_t{18446744073709551615u}, 2.5, -0.0,
                                      1e-7, "x\ny", Json::object(), Json::array({1, "a"}),
                                      Json{{"b", 1}, {"a", {{"d", 0.5}}}}};
    for (const Json& value : values) {
        std::string text;
        AppendJsonValue(text, value);
        EXPECT_EQ(text, value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

class StoredMembers : public Behaviour {
  public:
    Record mainData;
    bool isFirstTimeEnteringLevel = true;
    std::string note = "n";
    static void Reflect(TypeBuilder<StoredMembers>& t) {
        t.Field("note", &StoredMembers::note)
            .Field("mainData", &StoredMembers::mainData)
            .Field("isFirstTimeEnteringLevel", &StoredMembers::isFirstTimeEnteringLevel);
    }
};

class StoredMembersTest : public ::testing::Test {
  protected:
    // Member initialisers run before this body, so the component below is added before its type is
    // registered. The tests run after both. Googletest makes a new fixture for each test, so
    // Register is called again with the same name.
    StoredMembersTest() { TypeRegistry::Global().Register<StoredMembers>("StoredMembers"); }
    World world;
    // Must stay below world: members are initialised in the order of declaration, and this
    // reference binds to a component that world owns.
    StoredMembers& behaviour = world.CreateObject("saved").AddComponent<StoredMembers>();
};

TEST_F(StoredMembersTest, ListedMembersAreWrittenAsTheDumpOfWriteFields) {
    behaviour.mainData.cycle = 1.1f;
    behaviour.mainData.kind = StoredKind::Coin;
    // Besides the plain case: names in another order than Reflect gives them, no names, a name
    // that is not registered, and one name twice. Both writers have to treat each of these alike.
    const std::vector<std::vector<std::string>> lists = {
        {"mainData"}, {"isFirstTimeEnteringLevel", "note"}, {}, {"noSuchMember"}, {"mainData", "mainData"}};
    for (const auto& names : lists)
        EXPECT_EQ(WriteFieldsText(behaviour, names),
                  WriteFields(behaviour, names).dump(-1, ' ', false, Json::error_handler_t::replace))
            << names.size();
}

TEST_F(StoredMembersTest, TheStoreHoldsTheSameTextWhicheverWayAValueIsSaved) {
    test::TempFolder folder;
    auto store = SaveStore::Open(folder / "save.db");
    behaviour.mainData.inner.points = {0.1f};
    const std::map<StoredKind, std::int32_t> wallet = {{StoredKind::Coin, 3}, {StoredKind::RawSugar, 9}};
    // Keys under dom/ are saved through a built JSON value, keys under text/ through the direct
    // writer, with the same data behind each pair.
    ASSERT_TRUE(store->SaveJson("dom/members", WriteFields(behaviour, {"mainData"})));
    ASSERT_TRUE(store->SaveMembers("text/members", behaviour, {"mainData"}));
    ASSERT_TRUE(store->SaveJson("dom/wallet", FieldCodec<std::map<StoredKind, std::int32_t>>::Write(wallet)));
    ASSERT_TRUE(store->SaveValue("text/wallet", wallet));
    // Reads the column with SQL and not through the store, so the stored texts are compared as
    // they are, before any parsing could hide a difference.
    const auto text = [&](const char* key) {
        return test::RawQuery(folder / "save.db", std::string("SELECT value FROM kv WHERE key = '") + key + "'");
    };
    EXPECT_EQ(text("text/members"), text("dom/members"));
    EXPECT_EQ(text("text/wallet"), text("dom/wallet"));

    // A fresh component, whose points are empty until LoadInto fills them.
    StoredMembers& loaded = world.CreateObject("loaded").AddComponent<StoredMembers>();
    ASSERT_TRUE(store->LoadInto("text/members", loaded));
    EXPECT_EQ(loaded.mainData.inner.points, behaviour.mainData.inner.points);
    EXPECT_EQ(loaded.mainData.cycle, behaviour.mainData.cycle);
    EXPECT_FALSE(store->SaveValue("", wallet));
}

}  // namespace
}  // namespace sw::platform
