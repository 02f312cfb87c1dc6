// A save file that is not a sound save store is kept aside; the backup is used when sound.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Log.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using test::RawQuery;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
namespace fs = std::filesystem;

// 2024-03-05 06:07:08 UTC.
constexpr ClockTicks STAMP_TIME = 1'709'618'828LL * TICKS_PER_SECOND;
// The instant of STAMP_TIME as it appears in a kept-aside file name. The two constants describe
// one moment and must change together, or the expected aside path no longer matches.
const char* const STAMP = "20240305T060708Z";

// Gives each test an empty folder and a clock standing still at STAMP_TIME, so the name of a
// kept-aside file is known before the store makes it. The clock is shared by the process, which is
// why the one found in place is put back at the end.
class SaveRecoveryTest : public ::testing::Test {
  protected:
    // SetActiveClock hands back the clock it replaces, which is kept here for TearDown.
    void SetUp() override { previousClock_ = SetActiveClock(std::make_shared<ManualClock>(STAMP_TIME)); }
    void TearDown() override { SetActiveClock(previousClock_); }

    // A store with a backup holding Backed/1 = 1, and Later/1 = 2 written after the backup.
    void MakeSaveWithBackup() {
        // The store is local, so it is closed when this helper returns and the tests can spoil the
        // file with no connection open on it.
        auto store = SaveStore::Open(file);
        store->SaveJson("Backed/1", 1);
        // The backup has to come between the two saves. Later/1 is then in the save file but not
        // in the backup, which lets a test tell a restored backup from a surviving save.
        ASSERT_TRUE(store->CreateBackup());
        store->SaveJson("Later/1", 2);
    }

    // Declared before the two paths, because members are initialised in order and both are built
    // from it.
    TempFolder folder;
    fs::path file = folder / "save.db";
    fs::path aside = folder / (std::string("save.db.corrupt-") + STAMP);

  private:
    std::shared_ptr<const Clock> previousClock_;
};

// Overwrites the bytes of the file from `offset` on with a pattern SQLite cannot read as a b-tree.
void Scribble(const fs::path& file, std::size_t offset, std::size_t count) {
    // The whole file is read, patched in memory and written back, so its size stays the same and
    // just the chosen bytes change.
    std::string bytes = ReadBytes(file);
    // A fatal assertion returns from this helper alone. A file that is too short is left as it
    // was, and the calling test carries on with the failure recorded.
    ASSERT_GE(bytes.size(), offset + count);
    // The pattern varies from byte to byte: i = 0 gives 0xA5, i = 1 gives 0xA5 ^ 0x25 = 0x80, i =
    // 2 gives 0xA5 ^ 0x4A = 0xEF. The cast keeps the low eight bits once i * 37 outgrows a byte.
    for (std::size_t i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<char>(0xA5 ^ (i * 37));
    WriteBytes(file, bytes);
}

// One way of spoiling a closed save file, with a fragment that the store's stated reason must
// contain. The fragment is searched for, not compared whole, so the rest of the wording may change
// freely.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* reason;
};

std::vector<Damage> Damages() {
    return {
        {"text file", [](const fs::path& f) { WriteBytes(f, "player=12 coins\n"); },
         "is not a SQLite database"},
        {"garbled header", [](const fs::path& f) { Scribble(f, 0, 100); }, "is not a SQLite database"},
        // SQLite takes a file of one byte for a new database, as it does an empty one.
        {"one byte", [](const fs::path& f) { WriteBytes(f, "x"); }, "is not a SQLite database: only 1 byte"},
        {"garbled table page",
         [](const fs::path& f) {
             // The second page, past its header: the page size is in the file's header.
             const std::string bytes = ReadBytes(f);
             // The size field read next is at offsets 16 and 17, so a shorter file would be
             // indexed past its end.
             ASSERT_GT(bytes.size(), 18u);
             // The size is stored high byte first: 0x10 0x00 gives 0x10 << 8 | 0x00 = 4096. Going
             // through unsigned char keeps a byte above 0x7F from turning negative before the
             // shift.
             const auto page = static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) << 8 |
                                                        static_cast<unsigned char>(bytes[17]));
             // With 4096-byte pages this overwrites offsets 4104 to 4303. The first page, with the
             // header and the schema, stays whole, so the file still opens as a database and the
             // damage shows up in the integrity check instead.
             Scribble(f, page + 8, 200);
         },
         "fails the integrity check"},
        {"foreign database",
         [](const fs::path& f) {
             // RawQuery creates a missing file, so removing the save first yields a database
             // holding just players. Without the removal the table would join kv, which is the
             // case after this one.
             fs::remove(f);
             RawQuery(f, "CREATE TABLE players(name TEXT, score INTEGER)");
         },
         "another program's database"},
        {"extra table beside kv", [](const fs::path& f) { RawQuery(f, "CREATE TABLE notes(text TEXT)"); },
         "holds table notes"},
        {"kv of another shape",
         [](const fs::path& f) {
             // With the old kv still there, CREATE TABLE would fail, RawQuery would not report it
             // here, and the save would stay sound.
             fs::remove(f);
             RawQuery(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB, extra INTEGER)");
         },
         "kv table of another shape"},
    };
}

TEST_F(SaveRecoveryTest, ADamagedOrForeignFileIsKeptAsideAndTheBackupRestored) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // The clock does not move between rounds. An aside file left from the previous round would
        // already hold the expected name, and this round's file would get another one.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        MakeSaveWithBackup();
        damage.apply(file);
        // Taken before Open, which moves the file away and puts the restored one in its place.
        const std::string damaged = ReadBytes(file);

        LogCapture log;
        auto store = SaveStore::Open(file);
        ASSERT_TRUE(store->IsOpen());
        EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::RestoredFromBackup);
        EXPECT_NE(store->Recovery().reason.find(damage.reason), std::string::npos)
            << store->Recovery().reason;
        EXPECT_EQ(store->Recovery().keptAside, aside);
        EXPECT_EQ(ReadBytes(aside), damaged);

        // The backup's contents, not the writes after it.
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"Backed/1"});
        EXPECT_EQ(store->LoadInt("Backed/1", 0), 1);

        // The damage, the new name and the restoring are told in a single line, so the checks
        // below look into that one line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("kept it as")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("restored the backup")) << log.Lines()[0].text;

        // The restored file is a working store, and the backup is untouched.
        EXPECT_TRUE(store->SaveJson("After/1", 3));
        EXPECT_EQ(test::IntegrityCheck(store->BackupFile()), "ok");
    }
}

TEST_F(SaveRecoveryTest, WithoutABackupTheGameStartsFresh) {
    {
        // The block closes the store before its file is overwritten.
        auto store = SaveStore::Open(file);
        store->SaveJson("Lost/1", 1);
    }
    WriteBytes(file, "definitely not sqlite");
    LogCapture log;
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->IsOpen());
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::StartedFresh);
    EXPECT_EQ(store->Recovery().backupProblem, "there is no backup");
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(fs::exists(aside));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("fresh save")) << log.Lines()[0].text;

    const nlohmann::json summary = store->Recovery().ToJson();
    EXPECT_EQ(summary["kind"], "startedFresh");
    EXPECT_EQ(summary["keptAside"], aside.string());
    EXPECT_TRUE(store->SaveJson("New/1", 1));
}

TEST_F(SaveRecoveryTest, ADamagedBackupIsNotUsed) {
    MakeSaveWithBackup();
    WriteBytes(file, "broken");
    // This hits the start of the file, where SQLite's identifying header is, so the backup fails
    // at the first test of being a database at all.
    Scribble(folder / "save.db.bak", 0, 64);
    const std::string backupBytes = ReadBytes(folder / "save.db.bak");

    LogCapture log;
    auto store = SaveStore::Open(file);
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::StartedFresh);
    EXPECT_NE(store->Recovery().backupProblem.find("the backup is not a SQLite database"), std::string::npos)
        << store->Recovery().backupProblem;
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    // The backup stays as it was: it may still be of use to someone with tools.
    EXPECT_EQ(ReadBytes(folder / "save.db.bak"), backupBytes);
}

TEST_F(SaveRecoveryTest, ASoundFileIsLeftAloneEvenWithABrokenBackup) {
    MakeSaveWithBackup();
    WriteBytes(folder / "save.db.bak", "broken");
    LogCapture log;
    auto store = SaveStore::Open(file);
    EXPECT_FALSE(store->Recovery().Happened());
    EXPECT_EQ(store->Recovery().ToJson(), nlohmann::json({{"kind", "none"}}));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Backed/1", "Later/1"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveRecoveryTest, JournalsGoAsideWithTheirFile) {
    MakeSaveWithBackup();
    WriteBytes(file, "broken");
    // A write-ahead log belongs to one database file. Left under this name it would sit beside the
    // restored save and be taken for its journal.
    WriteBytes(folder / "save.db-wal", "wal bytes");
    WriteBytes(folder / "save.db-shm", "shm bytes");

    LogCapture log;
    auto store = SaveStore::Open(file);
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::RestoredFromBackup);
    EXPECT_EQ(ReadBytes(fs::path(aside.string() + "-wal")), "wal bytes");
    EXPECT_EQ(store->LoadInt("Backed/1", 0), 1);
}

TEST_F(SaveRecoveryTest, AJournalWithoutItsFileIsKeptAsideRatherThanReplayed) {
    MakeSaveWithBackup();
    fs::remove(file);
    WriteBytes(folder / "save.db-wal", "orphan");
    LogCapture log;
    auto store = SaveStore::Open(file);
    // A missing save with a journal beside it counts as damage and brings the backup back, whereas
    // a missing save with nothing beside it is simply a new game.
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::RestoredFromBackup);
    EXPECT_EQ(ReadBytes(fs::path(aside.string() + "-wal")), "orphan");
}

TEST_F(SaveRecoveryTest, ASecondRecoveryInTheSameSecondGetsItsOwnName) {
    LogCapture log;
    WriteBytes(file, "broken once");
    { auto store = SaveStore::Open(file); }
    // The first recovery has left a fresh, closed store under this name, which is now broken a
    // second time.
    WriteBytes(file, "broken twice");
    auto store = SaveStore::Open(file);
    // Both recoveries carry the same stamp because the clock stands still. The second file gets
    // the suffix -2 instead of replacing the first one.
    EXPECT_EQ(store->Recovery().keptAside, fs::path(aside.string() + "-2"));
    EXPECT_EQ(ReadBytes(aside), "broken once");
    EXPECT_EQ(ReadBytes(aside.string() + "-2"), "broken twice");
}

// SQLite would take a 0-byte file for a new database and the game would start over without a
// word; a save file once written is never empty, so it is damage like any other.
TEST_F(SaveRecoveryTest, AnEmptyFileIsDamageAndTheGameSaysItStartsOver) {
    WriteBytes(file, "");
    LogCapture log;
    auto store = SaveStore::Open(file);
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::StartedFresh);
    EXPECT_EQ(store->Recovery().reason, "is empty (0 bytes)");
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_TRUE(store->SaveJson("K/1", 1));
    EXPECT_EQ(log.Lines().size(), 1u);
    const std::vector<std::string> notices = StartNotices(*store);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("starts from the beginning"), std::string::npos) << notices[0];
}

}  // namespace
}  // namespace sw::platform

namespace sw::platform {
namespace {

TEST_F(SaveRecoveryTest, AnEmptyFileIsDamagedAndTheBackupIsRestoredWithANotice) {
    MakeSaveWithBackup();
    WriteBytes(file, "");
    LogCapture log;
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->IsOpen());
    EXPECT_EQ(store->Recovery().kind, SaveRecoveryKind::RestoredFromBackup);
    EXPECT_EQ(store->Recovery().reason, "is empty (0 bytes)");
    EXPECT_EQ(store->LoadInt("Backed/1", 0), 1);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(store->Recovery().backupTime.empty());
    EXPECT_TRUE(log.Contains("restored the backup"));

    const std::vector<std::string> notices = StartNotices(*store);
    ASSERT_EQ(notices.size(), 1u);
    // The fragments are taken from the recovery record, so the notice must name the same path and
    // backup time as the record. Each is a std::string because the elements of a braced list in a
    // range-for must share one type.
    for (const std::string& fragment : {std::string("damaged"), aside.string(), std::string("backup made ") +
                                                                                   store->Recovery().backupTime,
                                        std::string("restored")}) {
        EXPECT_NE(notices[0].find(fragment), std::string::npos) << fragment << " not in: " << notices[0];
    }
}

// The counterpart of the empty-file tests: no file at all is a first start, so neither a recovery
// nor a notice may appear.
TEST_F(SaveRecoveryTest, ANewFileIsNoDamageAndHasNoNotice) {
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->IsOpen());
    EXPECT_FALSE(store->Recovery().Happened());
    EXPECT_TRUE(StartNotices(*store).empty());
}

}  // namespace
}  // namespace sw::platform
