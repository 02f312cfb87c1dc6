// `sugarworks check-assets`: the shipped assets pass, and a small sound level broken in one way at
// a time is reported with exactly the line that names the file, the object and the fault.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/CheckAssets.h"
#include "app/Cli.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A copy of tests/fixtures/check_assets in a folder of its own, to break.
class AssetsCopy {
  public:
    // The process id keeps test programs running side by side apart, and the name keeps copies
    // within one program apart. An earlier process may have had the same id and left its folder
    // behind, so the folder is emptied before the copy.
    explicit AssetsCopy(const std::string& name)
        : root_(fs::temp_directory_path() / ("sw-check-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(root_);
        fs::copy(test::FixturesDir() / "check_assets", root_, fs::copy_options::recursive);
    }
    ~AssetsCopy() { fs::remove_all(root_); }
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;

    [[nodiscard]] const fs::path& Root() const { return root_; }

    // Reads the whole file, lets the caller change it in memory and writes it back. Rewriting may
    // reorder the keys of an object but never the entries of a list, so row and entry numbers in
    // the expected lines still hold.
    void Edit(const std::string& file, const std::function<void(Json&)>& change) {
        Json document = Read(file);
        change(document);
        Write(file, document);
    }
    // Replaces the file or creates a new one. The stream closes at the end of the statement, so
    // the file is complete before CheckAssets reads it.
    void Write(const std::string& file, const Json& document) {
        std::ofstream(root_ / file) << document.dump(1);
    }
    // The scene's object at a path of names ("Factory/RawPile").
    void EditObject(const std::string& path, const std::function<void(Json&)>& change) {
        // The change works on a reference into the loaded scene, so what it does is part of the
        // document that Edit then writes.
        Edit("scenes/level.json", [&](Json& scene) { change(Object(scene["objects"], path)); });
    }
    // The first component of that type on that object.
    void EditComponent(const std::string& path, std::string_view type,
                       const std::function<void(Json&)>& change) {
        EditObject(path, [&](Json& object) {
            for (Json& component : object["components"]) {
                // Leaves the lambda at the first match, so a second component of the same type
                // stays untouched.
                if (component["type"] == type) return change(component);
            }
            // FAIL returns from the lambda only: the test is marked as failed, and the scene is
            // written back unchanged.
            FAIL() << path << " has no " << type;
        });
    }

  private:
    [[nodiscard]] Json Read(const std::string& file) const {
        std::ifstream in(root_ / file);
        return Json::parse(in);
    }
    // Follows the path one name at a time. For "Factory/RawPile" it finds "Factory" in the list
    // and calls itself with that object's children and "RawPile"; a path without a slash is the
    // last name, and its object is the result.
    static Json& Object(Json& list, std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        for (Json& object : list) {
            if (object["name"] != name) continue;
            return slash == std::string_view::npos ? object
                                                   : Object(object["children"], path.substr(slash + 1));
        }
        // The failure is recorded without stopping, because a function returning a reference
        // cannot use a fatal assertion. The list is returned only so that there is something to
        // refer to.
        ADD_FAILURE() << "no object " << name;
        return list;
    }

    fs::path root_;
};

// Calls the program's real entry point within the test. The arguments are taken by value because
// Main wants writable characters, and these strings must live until it returns.
int RunCli(std::vector<std::string> args) {
    // Has to come before the pointers are collected, since inserting moves the strings and would
    // leave earlier pointers dangling.
    args.insert(args.begin(), "sugarworks");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return Main(static_cast<int>(argv.size()), argv.data());
}

constexpr const char* SCENE = "scenes/level.json";
// Left open on purpose: each case adds the name of a dictionary and the closing bracket.
constexpr const char* CATALOGUE = "(GameManager/Catalogue: IdleConst.";

std::string Line(const std::string& text) {
    return std::string(SCENE) + ": " + text;
}

// The fixture itself must be free of problems, or the cases below could not expect a list holding
// nothing but the fault they put in.
TEST(CheckAssets, TheShippedAssetsAndTheSoundFixtureHaveNoProblems) {
    EXPECT_EQ(CheckAssets(SW_SOURCE_ASSETS), std::vector<std::string>{});
    EXPECT_EQ(CheckAssets(test::FixturesDir() / "check_assets"), std::vector<std::string>{});
}

// One way to break the fixture, with the complete list of lines it must lead to, in order.
struct BrokenCase {
    const char* name;
    std::function<void(AssetsCopy&)> breakIt;
    std::vector<std::string> expected;
};

// Each case starts from a fresh copy and compares the whole list, so an extra, missing or
// reordered line fails as much as a wrong word.
TEST(CheckAssets, EachKindOfFaultIsReportedOnceByFileAndObject) {
    // The guid that the fixture's GameManager/Wallet already has, given to a second object further
    // down.
    const std::string wallet = "0c4a5f10-0000-4000-8000-00000000a001";
    const std::vector<BrokenCase> cases = {
        {"reference to nothing",
         [](AssetsCopy& a) {
             a.EditComponent("Factory", "FactoryFC", [](Json& c) { c["rawMatPile"] = "Factory/Nope"; });
         },
         {Line("Factory: FactoryFC.rawMatPile: no object 'Factory/Nope' in this file")}},
        {"empty reference",
         [](AssetsCopy& a) {
             a.EditComponent("Factory", "FactoryFC", [](Json& c) { c["rawMatPile"] = nullptr; });
         },
         {Line("Factory: FactoryFC.rawMatPile is empty")}},
        {"empty list entry",
         [](AssetsCopy& a) {
             a.EditComponent("Factory", "FactoryFC", [](Json& c) { c["skins"][1] = nullptr; });
         },
         {Line("Factory: FactoryFC.skins[1] is empty")}},
        {"the same guid in two scenes",
         [&](AssetsCopy& a) {
             // The second scene has to be listed here as well as written, so that it belongs to
             // the build that is checked.
             a.Write("build.json", {{"scenes", {"scenes/level.json", "scenes/other.json"}}});
             a.Write("scenes/other.json", {{"objects", {{{"name", "Copy"}, {"guid", wallet}}}}});
         },
         {"scenes/other.json: Copy: guid " + wallet +
          " is also used by scenes/level.json: GameManager/Wallet"}},
        {"a saving object without a guid",
         [](AssetsCopy& a) { a.EditObject("Market", [](Json& o) { o.erase("guid"); }); },
         {Line("Market: MarketFC saves under its object's identifier, but the object has no guid")}},
        {"a data sheet row that cannot produce",
         [](AssetsCopy& a) {
             // Rows are counted from 0, so this breaks the third row and the expected line says
             // row 2.
             a.Edit("sheets/factory.json", [](Json& s) { s["facilityDiskDatas"][2]["productionCycle"] = 0; });
         },
         {"sheets/factory.json: row 2: productionCycle must be positive, got 0"}},
        {"a research table shorter than its sheet",
         [](AssetsCopy& a) {
             // Research needs one entry for each step between rows, so 3 rows need 2 entries.
             // Skins, in the next case, need one for each row.
             a.EditComponent("Research", "ResearchFC", [](Json& c) { c["researchEntries"].erase(1); });
         },
         {Line("Research: ResearchFC.researchEntries has 1 entries; the 3 rows of sheets/research.json need "
               "2")}},
        {"fewer skins than rows",
         [](AssetsCopy& a) { a.EditComponent("Market", "MarketFC", [](Json& c) { c["skins"].erase(1); }); },
         {Line("Market: MarketFC.skins has 1 entries for the 2 rows of sheets/market.json")}},
        {"a pile of a kind the catalogue lacks",
         [](AssetsCopy& a) {
             a.EditComponent("Factory/RawPile", "ResourcePile", [](Json& c) { c["resType"] = "Candy"; });
         },
         {Line(std::string(
                   "Factory/RawPile: ResourcePile.resType Candy has no item template in the catalogue ") +
               CATALOGUE + "resTemplateDict)")}},
        {"a plant of a kind the catalogue lacks",
         [](AssetsCopy& a) {
             a.EditComponent("Field/Plant", "SugarCane", [](Json& c) { c["resType"] = "Donut01"; });
         },
         {Line(std::string("Field/Plant: SugarCane.resType Donut01 has no item template in the catalogue ") +
               CATALOGUE + "resTemplateDict)")}},
        {"a market whose goods have no product model",
         [](AssetsCopy& a) {
             a.EditComponent("GameManager/Catalogue", "IdleConst",
                             [](Json& c) { c["productModelDict"] = Json::object(); });
         },
         {Line(std::string("Market: MarketFC.resTypes Lolipop01 has no product model in the catalogue ") +
               CATALOGUE + "productModelDict)")}},
        {"a research step paid in a kind without an icon",
         [](AssetsCopy& a) {
             // One missing icon is reported twice, since both the research entries and the display
             // of the player's resources need it.
             a.EditComponent("GameManager/Catalogue", "IdleConst",
                             [](Json& c) { c["resIconDict"].erase("RawSugar"); });
         },
         {Line(std::string("Research: ResearchFC.researchEntries RawSugar has no icon in the catalogue ") +
               CATALOGUE + "resIconDict)"),
          Line(std::string("Hud: PlayerResGUI RawSugar has no icon in the catalogue ") + CATALOGUE +
               "resIconDict)")}},
        {"an inline icon that no picture draws",
         [](AssetsCopy& a) {
             // Only "coin" is drawn, so of the two inline icons set below just "cane" is reported.
             // The explicit array keeps the nested braces from being taken for an object.
             a.Write("icons.json", {{"icons", {{"coin", Json::array({{{"shape", "Circle"}}})}}}});
             a.EditComponent("GameManager/Catalogue", "IdleConst", [](Json& c) {
                 c["resIconDict"]["Coin"] = "<sprite=coin>";
                 c["resIconDict"]["RawSugar"] = "<sprite=cane>";
             });
         },
         {Line("GameManager/Catalogue: IdleConst.resIconDict RawSugar: icons.json has no icon 'cane'")}},
        {"an item template of another kind",
         [](AssetsCopy& a) {
             // The file exists and loads, but its item is of another kind than the key it is
             // entered under.
             a.EditComponent("GameManager/Catalogue", "IdleConst",
                             [](Json& c) { c["resTemplateDict"]["Coin"] = "asset:items/sugar.json"; });
         },
         {Line("GameManager/Catalogue: IdleConst.resTemplateDict Coin: template 'SugarCrate' is an item of "
               "RawSugar")}},
        {"a facility the registry does not list",
         [](AssetsCopy& a) {
             a.EditComponent("GameManager/Facilities", "FacilitiesManager",
                             [](Json& c) { c["facilities"].erase(3); });
         },
         {Line("Field: is not listed by the FacilitiesManager on GameManager/Facilities, so it never loads "
               "or shows")}},
        {"an error logged while loading",
         [](AssetsCopy& a) {
             a.Edit(SCENE, [](Json& s) {
                 // The new object makes the scene use the clip, whose error then appears while the
                 // scene loads. Such lines are marked "while loading" and name the clip's file,
                 // not the object.
                 s["objects"].push_back(
                     {{"name", "Speaker"},
                      {"components", {{{"type", "AudioSource"}, {"clip", "asset:audio/silent.json"}}}}});
             });
         },
         {Line(
             "while loading: audio/silent.json: an audio clip names a \"file\" or a sound to \"generate\"")}},
        {"a scene missing from the folder",
         [](AssetsCopy& a) {
             // The second scene is listed but never written.
             a.Write("build.json", {{"scenes", {"scenes/level.json", "scenes/gone.json"}}});
         },
         {"scenes/gone.json: cannot be read"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's position in the list names its folder. This works only because c is a
        // reference to the element itself; the address of a copy would not lie inside the list.
        AssetsCopy assets(std::to_string(&c - cases.data()));
        c.breakIt(assets);
        EXPECT_EQ(CheckAssets(assets.Root()), c.expected);
    }
}

// Problems go to standard output and the closing count to standard error, so the list can be piped
// on by itself. The exit code is 0 without problems and 1 with them.
TEST(CheckAssets, TheCommandListsTheProblemsAndExitsOneOrZero) {
    AssetsCopy assets("cli");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"check-assets", "--assets", assets.Root().string()}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no problems"), std::string::npos);

    // Two independent faults, to show that checking goes on after the first one.
    assets.EditComponent("Factory", "FactoryFC", [](Json& c) { c["productionEndPos"] = nullptr; });
    assets.EditObject("Market", [](Json& o) { o.erase("guid"); });
    // Fetching the captured text ended the earlier capture, so both streams have to be captured
    // anew before the second run.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli({"check-assets", "--assets", assets.Root().string()}), 1);
    // The whole output is compared: one line for each problem, each ended by a newline, with
    // nothing before or after.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              Line("Factory: FactoryFC.productionEndPos is empty\n") +
                  Line("Market: MarketFC saves under its object's identifier, but the object has no guid\n"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("2 problems"), std::string::npos);
}

}  // namespace
}  // namespace sw::app
