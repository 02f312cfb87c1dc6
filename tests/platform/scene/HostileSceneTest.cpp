// Scenes and assets that are not what a level author would write: nested far too deep, numbers
// out of range, templates that multiply. Each is refused with an error naming the file, and the
// process survives it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/BoundedJson.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/save/SaveTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using platform::test::TempFolder;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A scene whose one object has `levels` generations of children below it, the last one `leaf`.
std::string DeepChildren(int levels, const std::string& leaf = R"({"name": "leaf"})") {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += leaf;
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// A field value of `levels` nested arrays.
std::string DeepValue(int levels) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "points": )" +
           std::string(levels, '[') + std::string(levels, ']') + "}]}]}";
}

struct HostileFile {
    const char* name;
    std::string text;
    const char* fragment;
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

class HostileAssets : public testing::TestWithParam<HostileFile> {};

// Read as a template through the asset database, the way check-assets and the game read files.
TEST_P(HostileAssets, AreRefusedWithTheFileNamed) {
    TempFolder folder;
    Write(folder / "bad.json", GetParam().text);
    TestWorld t(folder.Path());
    platform::LogCapture quiet;
    platform::Result<platform::SceneObject*> loaded = t.assets.LoadTemplate("bad.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find("bad.json"), std::string::npos) << loaded.ErrorMessage();
    EXPECT_NE(loaded.ErrorMessage().find(GetParam().fragment), std::string::npos) << loaded.ErrorMessage();
    EXPECT_TRUE(t.world.Roots().empty()) << "nothing of a refused file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAssets,
    testing::Values(HostileFile{"deepChildren", DeepChildren(100000), "nested deeper than 256"},
                    HostileFile{"deepValue", DeepValue(100000), "nested deeper than 256"},
                    HostileFile{"hugeNumber",
                                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e400}]}]})",
                                "out of range"},
                    HostileFile{"hugeNumberAlone", "1e400", "out of range"}),
    [](const testing::TestParamInfo<HostileFile>& param) { return std::string(param.param.name); });

TEST(HostileAssets, JsonNestingLimitIsExact) {
    EXPECT_TRUE(platform::ParseBoundedJson(std::string(256, '[') + std::string(256, ']')));
    EXPECT_FALSE(platform::ParseBoundedJson(std::string(257, '[') + std::string(257, ']')));
}

// Within the depth limit the bounded parse is the library's own: the same value, or the same
// message (a number out of range with its prefix), for broken, cut-off and odd documents alike.
TEST(HostileAssets, ShallowDocumentsParseAsTheLibraryParsesThem) {
    using Json = nlohmann::json;
    for (const char* raw :
         {"", "   ", "[1, 2", "{\"a\":", "{\"a\" 1}", "[1] x", "[1]  \n", "nul", "\"abc", "{\"a\":1,}",
          "[1e400]", "-1e400", "{\"a\": [1, -1e999]}", "18446744073709551616", "-9223372036854775809",
          "{\"a\":1,\"a\":2}", "[\"\\ud800\"]", "\"\xff\"", "[[[]], {\"b\": {}}]", "0.1e-400", "[1,]"}) {
        const std::string text = raw;
        const platform::Result<Json> bounded = platform::ParseBoundedJson(text);
        try {
            const Json expected = Json::parse(text);
            ASSERT_TRUE(bounded.Ok()) << "'" << text << "': " << bounded.ErrorMessage();
            EXPECT_EQ(bounded.Value(), expected) << "'" << text << "'";
            EXPECT_EQ(bounded.Value().dump(), expected.dump()) << "'" << text << "'";
        } catch (const Json::out_of_range& e) {
            ASSERT_FALSE(bounded.Ok()) << "'" << text << "'";
            EXPECT_EQ(bounded.ErrorMessage(), std::string("a number is out of range: ") + e.what());
        } catch (const Json::exception& e) {
            ASSERT_FALSE(bounded.Ok()) << "'" << text << "'";
            EXPECT_EQ(bounded.ErrorMessage(), e.what());
        }
    }
}

// Each file is shallow enough, but a template's tree placed deep in another one nests beyond what
// the recursive walks over a hierarchy can take.
TEST(HostileAssets, TemplatesStackedTooDeepAreRefused) {
    TempFolder folder;
    Write(folder / "deep.json", DeepChildren(120));  // 121 objects deep
    const std::string useDeep = R"({"name": "leaf", "template": "deep.json"})";
    Write(folder / "stacked.json", DeepChildren(100, useDeep));  // 100 + 121
    Write(folder / "fits.json", DeepChildren(50, useDeep));      // 50 + 121
    TestWorld t(folder.Path());
    platform::LogCapture quiet;
    EXPECT_TRUE(t.assets.LoadTemplate("fits.json"));
    platform::Result<platform::SceneObject*> stacked = t.assets.LoadTemplate("stacked.json");
    ASSERT_FALSE(stacked);
    EXPECT_NE(stacked.ErrorMessage().find("stacked.json"), std::string::npos) << stacked.ErrorMessage();
    EXPECT_NE(stacked.ErrorMessage().find("nest 221 deep"), std::string::npos) << stacked.ErrorMessage();
}

// Ten copies of the template one level down, seven levels of it: ten million objects if nothing
// stopped it.
TEST(HostileAssets, TemplatesThatMultiplyAreCapped) {
    TempFolder folder;
    constexpr int LEVELS = 7;
    for (int level = 0; level < LEVELS; ++level) {
        std::string text = R"({"objects": [{"name": "t)" + std::to_string(level) + R"(", "children": [)";
        if (level + 1 < LEVELS) {
            for (int i = 0; i < 10; ++i) {
                text += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) +
                        R"(", "template": "t)" + std::to_string(level + 1) + R"(.json"})";
            }
        }
        text += "]}]}";
        Write(folder / ("t" + std::to_string(level) + ".json"), text);
    }
    Write(folder / "build.json", R"({"scenes": ["scene.json"]})");
    Write(folder / "scene.json", R"({"objects": [{"name": "Root", "template": "t0.json"}]})");
    TestWorld t(folder.Path());
    platform::LogCapture quiet;
    const platform::Status loaded = t.LoadBuildIndex(0);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find("scene.json"), std::string::npos) << loaded.ErrorMessage();
    EXPECT_NE(loaded.ErrorMessage().find("more than " + std::to_string(platform::MAX_OBJECTS_PER_DOCUMENT)),
              std::string::npos)
        << loaded.ErrorMessage();
    EXPECT_TRUE(t.world.Roots().empty());
    // A smaller tree of the same templates is fine: t4 makes 111 objects.
    EXPECT_TRUE(t.assets.LoadTemplate("t4.json"));
}

}  // namespace
}  // namespace sw::test
