/*
 * Exercises the save store on real SQLite files in a temporary folder, from single values up to
 * batches and backups. Most tests write through the store and then look at the file through
 * RawQuery, a second connection that sees just what has been committed. LogCapture objects are
 * created after the setup steps, so the line counts cover the calls under test. Reopening is
 * tested by letting the first store go out of scope before the second one opens the file. The last
 * fixture leaves the store aside and checks how the default save path follows the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using test::RawQuery;
using test::TempFolder;
using json = nlohmann::json;

// One id used under several prefixes. Facility/, PlayerRes/ and LevelSequence/ followed by the
// same id must remain separate records.
const char* const GUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// A record nested inside a behaviour. Describe gives the field names used as JSON keys, so {4,
// 2.0f} is stored as {"level":4,"productionCycle":2.0}.
struct FacilityRecord {
    int level = 0;
    float productionCycle = 1.5f;
    static void Describe(platform::StructBuilder<FacilityRecord>& b) {
        b.Field("level", &FacilityRecord::level).Field("productionCycle", &FacilityRecord::productionCycle);
    }
};

// A behaviour saved by its listed members, the way facilities and the level sequence are.
class SavedBehaviour : public platform::Behaviour {
  public:
    FacilityRecord mainData;
    bool isFirstTimeEnteringLevel = true;
    // Reflected like the other two but left out of the saved list, which shows that being
    // reflected does not by itself get a member stored.
    int notListed = 9;
    // The names given here are the ones SaveMembers is called with and the ones LoadInto matches
    // against the stored keys.
    static void Reflect(platform::TypeBuilder<SavedBehaviour>& t) {
        t.Field("mainData", &SavedBehaviour::mainData)
            .Field("isFirstTimeEnteringLevel", &SavedBehaviour::isFirstTimeEnteringLevel)
            .Field("notListed", &SavedBehaviour::notListed);
    }
};

class SaveStoreTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test while the registry is global, so this
    // registers the same type under the same name repeatedly within one run.
    SaveStoreTest() { platform::TypeRegistry::Global().Register<SavedBehaviour>("SavedBehaviour"); }
    TempFolder folder;
    std::filesystem::path file = folder / "save.db";
};

TEST_F(SaveStoreTest, ValuesRoundTripThroughTheFileAcrossReopening) {
    // timestamp is not a field of FacilityRecord. SaveJson takes any JSON value and does not check
    // it against a described type.
    const json facility = {
        {"mainData", {{"level", 3}, {"timestamp", 1'700'000'000}, {"productionCycle", 2.5}}}};
    const json wallet = {{"Coin", 12}, {"RawSugar", 0}};
    {
        // Destroying this store at the end of the block closes the file, so the loads further down
        // read what was really written and not something held in memory.
        auto store = SaveStore::Open(file);
        ASSERT_TRUE(store->IsOpen());
        EXPECT_FALSE(store->Recovery().Happened());
        EXPECT_TRUE(store->SaveJson("GameLauncher/LevelIndex", 2));
        EXPECT_TRUE(store->SaveJson(std::string("Facility/") + GUID, facility));
        EXPECT_TRUE(store->SaveJson(std::string("PlayerRes/") + GUID, wallet));
        EXPECT_TRUE(
            store->SaveJson(std::string("LevelSequence/") + GUID, {{"isFirstTimeEnteringLevel", false}}));
    }
    auto store = SaveStore::Open(file);
    EXPECT_EQ(store->LoadInt("GameLauncher/LevelIndex", 0), 2);
    EXPECT_EQ(store->LoadJson(std::string("Facility/") + GUID), facility);
    EXPECT_EQ(store->LoadShaped(std::string("PlayerRes/") + GUID, JsonShape::Object), wallet);
    EXPECT_EQ(store->LoadJson(std::string("LevelSequence/") + GUID)->at("isFirstTimeEnteringLevel"), false);
}

// A value the file already holds is not written again, but only what the file is known to hold
// counts: a rolled-back batch, a delete and another writer on the file each make the next save land.
TEST_F(SaveStoreTest, AnUnchangedValueIsSkippedOnlyWhileTheFileHoldsIt) {
    auto store = SaveStore::Open(file);
    // Reads through a separate connection, so it shows the committed value and not what the store
    // believes the file holds.
    const auto stored = [&] { return RawQuery(file, "SELECT value FROM kv WHERE key = 'k'"); };
    ASSERT_TRUE(store->SaveJson("k", 1));
    {
        // The file holds 1 throughout this block as far as others can see. The 2 exists just
        // inside the transaction and is gone after the rollback.
        SaveStore::Batch batch(*store);
        EXPECT_TRUE(store->SaveJson("k", 2));
        batch.Rollback();
    }
    EXPECT_EQ(store->LoadInt("k", 0), 1);
    // The same value as the one rolled back. If the store still took 2 for the value on file, it
    // would skip this save and the next load would give 1.
    EXPECT_TRUE(store->SaveJson("k", 2));
    EXPECT_EQ(store->LoadInt("k", 0), 2) << "the rolled-back write is not taken for one that landed";

    ASSERT_TRUE(store->Delete("k"));
    // Again the value last saved, but the delete has removed the row, so skipping the write would
    // leave the key absent.
    EXPECT_TRUE(store->SaveJson("k", 2));
    EXPECT_TRUE(store->HasKey("k")) << "saved again after its delete";

    {
        SaveStore::Batch batch(*store);
        EXPECT_TRUE(store->SaveJson("k", 3));
        EXPECT_TRUE(batch.Commit());
    }
    const auto before = stored();
    EXPECT_TRUE(store->SaveJson("k", 3));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(store->LoadInt("k", 0), 3);

    // This delete goes round the store, which gets no call that tells it. The save of the same 3
    // must still notice the change and write the row again.
    RawQuery(file, "DELETE FROM kv WHERE key = 'k'");
    EXPECT_TRUE(store->SaveJson("k", 3));
    EXPECT_EQ(store->LoadInt("k", 0), 3) << "another writer's delete is seen, and the save lands";
}

TEST_F(SaveStoreTest, AbsentKeysReadAsDefaultsWithoutALogLine) {
    auto store = SaveStore::Open(file);
    LogCapture log;
    EXPECT_EQ(store->LoadInt("PlayerAbilities/MOVEMENT", 0), 0);
    // A default other than zero shows that the caller's value comes back and not a fixed 0.
    EXPECT_EQ(store->LoadInt("Tutorial/x", 7), 7);
    EXPECT_FALSE(store->LoadJson("PlayerRes/x").has_value());
    EXPECT_FALSE(store->LoadShaped("Facility/x", JsonShape::Object).has_value());
    EXPECT_FALSE(store->HasKey("Facility/x"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, ExistsFromSaveUntilDeleteAndDeletingAnAbsentKeyIsHarmless) {
    auto store = SaveStore::Open(file);
    EXPECT_FALSE(store->HasKey("Tutorial/a"));
    store->SaveJson("Tutorial/a", 4);
    EXPECT_TRUE(store->HasKey("Tutorial/a"));
    store->SaveJson("Tutorial/a", 5);
    EXPECT_EQ(store->LoadInt("Tutorial/a", 0), 5);
    EXPECT_TRUE(store->Delete("Tutorial/a"));
    EXPECT_FALSE(store->HasKey("Tutorial/a"));
    EXPECT_EQ(store->LoadInt("Tutorial/a", 0), 0);
    LogCapture log;
    // Deleting a key that is already gone counts as success and logs nothing, so callers need not
    // ask HasKey first.
    EXPECT_TRUE(store->Delete("Tutorial/a"));
    EXPECT_TRUE(store->Delete("Never/there"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, KeysAreSorted) {
    auto store = SaveStore::Open(file);
    // Saved out of order on purpose, so that insertion order cannot pass for sorted order.
    for (const char* key : {"Tutorial/b", "Facility/z", "Facility/a", "GameLauncher/LevelIndex"}) {
        store->SaveJson(key, 1);
    }
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Facility/a", "Facility/z", "GameLauncher/LevelIndex",
                                                       "Tutorial/b"}));
}

TEST_F(SaveStoreTest, TheFileIsTheDocumentedFormat) {
    {
        // The journal mode is read while the store is open. The schema and the rows are read after
        // the block has closed it.
        auto store = SaveStore::Open(file);
        store->SaveJson("GameLauncher/LevelIndex", 3);
        store->SaveJson("PlayerRes/w", {{"Coin", 12}});
        // While open the journal is the write-ahead log.
        EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode")[0][0], "wal");
    }
    // The stored CREATE statement is compared character for character, so even a change of spacing
    // in the store's schema fails here.
    EXPECT_EQ(RawQuery(file, "SELECT sql FROM sqlite_schema WHERE name = 'kv'")[0][0],
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    // typeof shows that the number 3 is kept as the text "3" and not as an SQLite integer.
    const auto rows = RawQuery(file, "SELECT key, value, typeof(value) FROM kv ORDER BY key");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"GameLauncher/LevelIndex", "3", "text"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"PlayerRes/w", R"({"Coin":12})", "text"}));
}

TEST_F(SaveStoreTest, ValuesWrittenByAnOutsideToolAreRead) {
    // The table must have the store's own shape, since a kv table with other columns is treated as
    // damage. The blanks in ' 6 ' are allowed because the value is parsed as JSON, where
    // surrounding whitespace has no meaning.
    RawQuery(file,
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
             "INSERT INTO kv VALUES('Tutorial/t', ' 6 '), ('PlayerRes/w', '{\"Coin\": 3}')");
    auto store = SaveStore::Open(file);
    EXPECT_FALSE(store->Recovery().Happened());
    EXPECT_EQ(store->LoadInt("Tutorial/t", 0), 6);
    EXPECT_EQ(store->LoadJson("PlayerRes/w"), json({{"Coin", 3}}));
}

// One raw text for the value column, what LoadInt must return for it with a default of -1, and
// whether the load must leave a log line.
struct IntCase {
    const char* stored;
    std::int32_t expected;
    bool logged;
};

TEST_F(SaveStoreTest, LoadIntAcceptsOnlyWhole32BitNumbers) {
    // The limits are tested on both sides: 2147483647 loads, 2147483648 gives the default. 3.0
    // passes because it is whole, 2.5 does not. 18446744073709551615 cut down to 32 bits would
    // also be -1, the same as the default, so there it is the log line that tells a refusal from a
    // wrapped number.
    const IntCase cases[] = {
        {"0", 0, false},
        {"-7", -7, false},
        {"2147483647", std::numeric_limits<std::int32_t>::max(), false},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), false},
        {"3.0", 3, false},
        {"2147483648", -1, true},
        {"-2147483649", -1, true},
        {"18446744073709551615", -1, true},
        {"2.5", -1, true},
        {"1e300", -1, true},
        {"true", -1, true},
        {"\"4\"", -1, true},
        {"[4]", -1, true},
        {"{\"level\": 4}", -1, true},
        {"null", -1, true},
        {"not json", -1, true},
    };
    auto store = SaveStore::Open(file);
    for (const IntCase& c : cases) {
        // Written past the store so that text such as "not json" can get into the file. OR REPLACE
        // is needed because the cases share one key, and the text goes between single quotes, so a
        // new case must not contain one.
        RawQuery(file, std::string("INSERT OR REPLACE INTO kv VALUES('Tutorial/t', '") + c.stored + "')");
        // A new capture for each case starts its count at zero.
        LogCapture log;
        EXPECT_EQ(store->LoadInt("Tutorial/t", -1), c.expected) << c.stored;
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.stored;
    }
}

TEST_F(SaveStoreTest, AValueOfTheWrongShapeReadsAsAbsentWithOneLogLine) {
    auto store = SaveStore::Open(file);
    // These two are valid JSON of the wrong shape for their readers. The LevelSequence row below
    // is not JSON at all and has to be written past the store.
    store->SaveJson("PlayerRes/w", json::array({1, 2}));
    store->SaveJson("Facility/f", "hello");
    RawQuery(file, "INSERT INTO kv VALUES('LevelSequence/s', '{not json')");

    LogCapture log;
    EXPECT_FALSE(store->LoadShaped("PlayerRes/w", JsonShape::Object).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("PlayerRes/w")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("not an object")) << log.Lines()[0].text;

    EXPECT_FALSE(store->LoadShaped("Facility/f", JsonShape::Object).has_value());
    EXPECT_FALSE(store->LoadJson("LevelSequence/s").has_value());
    // One line for each of the three failed loads so far: two wrong shapes and one text that does
    // not parse.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("not JSON"));

    // Absent means absent everywhere, so the caller's default applies; the key is still there.
    EXPECT_TRUE(store->HasKey("Facility/f"));
    // The same record loads once the right shape is asked for, so the refused read has not altered
    // or removed it.
    EXPECT_EQ(store->LoadShaped("Facility/f", JsonShape::String), json("hello"));
}

TEST_F(SaveStoreTest, SaveMembersStoresOnlyTheListedMembers) {
    auto store = SaveStore::Open(file);
    platform::World world;
    auto& saved = world.CreateObject("f").AddComponent<SavedBehaviour>();
    // 2.0 is exact in binary, as are 0.5 and 2.5 elsewhere, so the JSON comparison needs no
    // tolerance.
    saved.mainData = {4, 2.0f};
    // The two members not named here must be missing from the stored object, not stored with their
    // defaults.
    EXPECT_TRUE(store->SaveMembers("Facility/f", saved, {"mainData"}));
    EXPECT_EQ(store->LoadJson("Facility/f"), json({{"mainData", {{"level", 4}, {"productionCycle", 2.0}}}}));
}

TEST_F(SaveStoreTest, LoadIntoWritesStoredMembersAndLeavesTheRest) {
    auto store = SaveStore::Open(file);
    platform::World world;
    auto& saved = world.CreateObject("f").AddComponent<SavedBehaviour>();
    store->SaveJson("Facility/f", {{"mainData", {{"level", 6}, {"productionCycle", 0.5}}}});
    // Set to values other than the stored 6 and 0.5, so the checks below can pass only if the load
    // has overwritten them.
    saved.mainData = {1, 3.0f};
    EXPECT_TRUE(store->LoadInto("Facility/f", saved));
    EXPECT_EQ(saved.mainData.level, 6);
    EXPECT_FLOAT_EQ(saved.mainData.productionCycle, 0.5f);
    EXPECT_TRUE(saved.isFirstTimeEnteringLevel);  // not stored: kept
    EXPECT_EQ(saved.notListed, 9);

    // A member that does not fit, or that the object lacks, is left alone with a line; the other
    // members still load, and a record missing a member keeps that member's value.
    store->SaveJson("Facility/s",
                    {{"isFirstTimeEnteringLevel", "yes"}, {"mainData", {{"level", 2}}}, {"stray", 1}});
    LogCapture log;
    // The load still reports success although one member does not fit and one is unknown. Both are
    // named in a single log line.
    EXPECT_TRUE(store->LoadInto("Facility/s", saved));
    EXPECT_TRUE(saved.isFirstTimeEnteringLevel);
    EXPECT_EQ(saved.mainData.level, 2);
    // The stored mainData has just a level, so the 0.5 from the previous load is kept.
    EXPECT_FLOAT_EQ(saved.mainData.productionCycle, 0.5f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("isFirstTimeEnteringLevel")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("stray"));

    // A misfit inside a record leaves the whole record as it was.
    store->SaveJson("Facility/h", {{"mainData", {{"level", 7}, {"productionCycle", "slow"}}}});
    EXPECT_TRUE(store->LoadInto("Facility/h", saved));
    // The stored level 7 would fit by itself, but it comes with a productionCycle that does not.
    // The level therefore remains the 2 from the load before.
    EXPECT_EQ(saved.mainData.level, 2);

    // Not an object, or absent: nothing is touched.
    store->SaveJson("Facility/g", 5);
    EXPECT_FALSE(store->LoadInto("Facility/g", saved));
    EXPECT_FALSE(store->LoadInto("Facility/absent", saved));
    EXPECT_EQ(saved.mainData.level, 2);
}

TEST_F(SaveStoreTest, ABatchCommitsAllOrNothing) {
    auto store = SaveStore::Open(file);
    {
        SaveStore::Batch batch(*store);
        store->SaveJson("A/1", 1);
        store->SaveJson("A/2", 2);
        // A read inside the batch sees its own writes.
        EXPECT_EQ(store->LoadInt("A/1", 0), 1);
        // Another connection does not, until the commit.
        EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM kv")[0][0], "0");
        EXPECT_TRUE(batch.Commit());
    }
    // The count goes from 0 to 2 in one step, with no moment at which another connection sees just
    // A/1.
    EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM kv")[0][0], "2");
    {
        SaveStore::Batch batch(*store);
        store->SaveJson("A/1", 10);
        store->Delete("A/2");
        // Undoes an overwrite and a delete together: A/1 goes back from 10 to 1 and A/2 is there
        // again.
        batch.Rollback();
    }
    EXPECT_EQ(store->LoadInt("A/1", 0), 1);
    EXPECT_TRUE(store->HasKey("A/2"));
    {
        SaveStore::Batch batch(*store);
        // No Commit follows. Leaving the block is enough, so a batch that must not land needs an
        // explicit Rollback.
        store->SaveJson("A/3", 3);
    }  // committed by its end
    EXPECT_EQ(store->LoadInt("A/3", 0), 3);
}

TEST_F(SaveStoreTest, NestedBatchesJoinTheOutermost) {
    auto store = SaveStore::Open(file);
    {
        SaveStore::Batch outer(*store);
        store->SaveJson("B/1", 1);
        {
            SaveStore::Batch inner(*store);
            store->SaveJson("B/2", 2);
            // Success here means that the inner batch has nothing against the commit. The data is
            // written by the outermost one.
            EXPECT_TRUE(inner.Commit());
        }
        // The inner commit did not reach the file.
        EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM kv")[0][0], "0");
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B/1", "B/2"}));

    // An inner rollback discards the shared transaction; the outer commit says so.
    {
        SaveStore::Batch outer(*store);
        store->SaveJson("B/3", 3);
        {
            SaveStore::Batch inner(*store);
            store->SaveJson("B/4", 4);
            inner.Rollback();
        }
        // The transaction is gone after the inner rollback but the outer batch is still open.
        // Saves are refused until it ends, otherwise B/5 could land without B/3 and B/4, which
        // belong to the same unit.
        EXPECT_FALSE(store->SaveJson("B/5", 5));
        EXPECT_FALSE(outer.Commit());
    }
    // Neither the write before the inner batch, nor the one in it, nor the one after it has
    // reached the file.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B/1", "B/2"}));
}

TEST_F(SaveStoreTest, BackupIsAStandaloneCopyThatReplacesTheOldOne) {
    auto store = SaveStore::Open(file);
    store->SaveJson("C/1", 1);
    ASSERT_TRUE(store->CreateBackup());
    const auto backup = folder / "save.db.bak";
    ASSERT_EQ(store->BackupFile(), backup);
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(RawQuery(backup, "SELECT value FROM kv WHERE key = 'C/1'")[0][0], "1");

    store->SaveJson("C/1", 2);
    store->SaveJson("C/2", 2);
    ASSERT_TRUE(store->CreateBackup());
    // Both the changed C/1 and the new C/2 must appear, which shows that the second backup took
    // the place of the first.
    EXPECT_EQ(RawQuery(backup, "SELECT group_concat(key || '=' || value) FROM kv")[0][0], "C/1=2,C/2=2");
    // A rollback-journal file: reading it needs no -wal or -shm beside it.
    EXPECT_EQ(RawQuery(backup, "PRAGMA journal_mode")[0][0], "delete");
    EXPECT_EQ(test::IntegrityCheck(backup), "ok");
    // Names that working files of the backup could leave behind. None may remain, so that
    // save.db.bak can be copied or restored by itself.
    for (const char* left :
         {"save.db.bak.tmp", "save.db.bak-wal", "save.db.bak-shm", "save.db.bak.tmp-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / left)) << left;
    }
}

TEST_F(SaveStoreTest, NoBackupInsideABatch) {
    auto store = SaveStore::Open(file);
    SaveStore::Batch batch(*store);
    store->SaveJson("C/1", 1);
    LogCapture log;
    // The batch holds unsaved changes at this point, so the backup is refused with an error line
    // and no file is made.
    EXPECT_FALSE(store->CreateBackup());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The refusal does not spoil the batch, which can still be committed.
    EXPECT_TRUE(batch.Commit());
    EXPECT_FALSE(std::filesystem::exists(store->BackupFile()));
}

TEST_F(SaveStoreTest, AFolderThatCannotBeMadeGivesAClosedStoreThatReturnsDefaults) {
    // A plain file stands where a folder is needed, so creating the path fails whatever
    // permissions the test runs with.
    test::WriteBytes(folder / "plain-file", "x");
    LogCapture log;
    auto store = SaveStore::Open(folder / "plain-file" / "sub" / "save.db");
    // Open gives back a store even when it fails. Callers check IsOpen, not the pointer.
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // This save, the delete and the D/2 save in the batch make up the 3 failed writes counted
    // below. The refused backup and the refused commit are not among them.
    EXPECT_FALSE(store->SaveJson("D/1", 1));
    EXPECT_FALSE(store->Delete("D/1"));
    EXPECT_FALSE(store->CreateBackup());
    EXPECT_EQ(store->LoadInt("D/1", 4), 4);
    EXPECT_FALSE(store->LoadJson("D/1").has_value());
    EXPECT_FALSE(store->HasKey("D/1"));
    EXPECT_TRUE(store->Keys().empty());
    {
        SaveStore::Batch batch(*store);
        EXPECT_FALSE(store->SaveJson("D/2", 2));
        EXPECT_FALSE(batch.Commit());
    }
    // Every refused write counts, but a closed store is one kind of failure: logged once (after
    // the line saying why it is closed), not at every save.
    EXPECT_EQ(store->FailedWrites(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "the open, the first refused write, the backup";
}

TEST_F(SaveStoreTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
    // The inner folder makes the save path a non-empty directory, and its survival is checked at
    // the end.
    std::filesystem::create_directories(file / "inside");
    LogCapture log;
    auto store = SaveStore::Open(file);
    EXPECT_FALSE(store->IsOpen());
    // A folder is no damaged save, so it is not moved aside and no fresh file takes its place. The
    // store just stays closed.
    EXPECT_FALSE(store->Recovery().Happened());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_FALSE(store->SaveJson("D/1", 1));
}

TEST_F(SaveStoreTest, ParentFoldersAreCreated) {
    const auto deep = folder / "a" / "b" / "save.db";
    auto store = SaveStore::Open(deep);
    EXPECT_TRUE(store->IsOpen());
    EXPECT_TRUE(store->SaveJson("E/1", 1));
    EXPECT_TRUE(std::filesystem::exists(deep));
}

// Saves the two environment variables the default path depends on and restores them afterwards,
// because they belong to the whole process and would otherwise leak into later tests.
class DefaultSaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may not survive a later setenv. A
            // variable that was not set is kept as nullopt, which is different from one set to an
            // empty string.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that did not exist is removed again. Setting it to an empty string
                // would leave the environment different from how it was found.
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultSaveFileTest, FollowsXdgDataHomeThenHome) {
    // HOME stays set through all three checks, so whenever XDG_DATA_HOME does not count, the
    // fallback path is known.
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(DefaultSaveFile(), std::filesystem::path("/data/player/sugarworks/save.db"));
    // The XDG rules call for absolute paths, so a relative value is passed over as if the variable
    // were not set, and the result is the same as after the unsetenv below.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DefaultSaveFile(), std::filesystem::path("/home/player/.local/share/sugarworks/save.db"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveFile(), std::filesystem::path("/home/player/.local/share/sugarworks/save.db"));
}

}  // namespace
}  // namespace sw::platform
