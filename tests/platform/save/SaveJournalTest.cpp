// The journal is folded into the file at quiet moments, not inside whichever save happens to pass
// a size, and it stays bounded; a running game holds its file exclusively.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::uintmax_t JournalFileBytes(const fs::path& file) {
    std::error_code ec;
    const auto bytes = fs::file_size(file.string() + "-wal", ec);
    return ec ? 0 : bytes;
}

// One facility's save changing each time, as the payments of a long stretch of play do.
void SaveTimes(SaveStore& store, int times, int from = 0) {
    for (int i = from; i < from + times; ++i)
        ASSERT_TRUE(store.SaveJson("Facility/1", {{"mainData", {{"rawMatAmount", i}}}}));
}

std::uintmax_t PageSize(const fs::path& file) {
    return std::stoull(test::RawQuery(file, "PRAGMA page_size").at(0).at(0));
}

// SQLite on its own checkpoints inside the commit that passes 1,000 pages; the store must not.
TEST(SaveJournal, SavesNeverCheckpointBelowTheHardLimit) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    SaveTimes(*store, 1500);
    const std::uintmax_t page = PageSize(file);
    EXPECT_EQ(store->Checkpoints(), 0u);
    EXPECT_GT(JournalFileBytes(file), 1000u * page) << "the journal was folded in during a save";
    EXPECT_EQ(static_cast<std::uintmax_t>(store->JournalBytes()) / page, JournalFileBytes(file) / (page + 24))
        << "the store's count of the journal matches the file";
}

// A single save writes its pages to the journal and a checkpoint syncs them: a new file's pages
// are small, so a facility's save costs a quarter of what SQLite's default pages would.
TEST(SaveJournal, ANewFileHasSmallPages) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->SaveJson("Facility/1", 1));
    EXPECT_EQ(PageSize(file), 1024u);
    EXPECT_LT(JournalFileBytes(file), 4096u * 2) << "one small save, a page or two";
}

TEST(SaveJournal, AQuietMomentFoldsTheJournalInOnlyPastTheSoftLimit) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file, {.journalSoftLimit = 64 * 1024});
    SaveTimes(*store, 5);
    const auto small = JournalFileBytes(file);
    ASSERT_GT(small, 0u);
    EXPECT_TRUE(store->CheckpointIfLarge());
    EXPECT_EQ(store->Checkpoints(), 0u);
    EXPECT_EQ(JournalFileBytes(file), small) << "a small journal is left for later";

    SaveTimes(*store, 100, 5);
    ASSERT_GT(store->JournalBytes(), 64 * 1024);
    EXPECT_TRUE(store->CheckpointIfLarge());
    EXPECT_EQ(store->Checkpoints(), 1u);
    EXPECT_EQ(JournalFileBytes(file), 0u) << "the journal is truncated";
    EXPECT_EQ(store->JournalBytes(), 0);
    EXPECT_EQ(store->LoadJson("Facility/1")->at("mainData").at("rawMatAmount"), 104);
    // What was folded in is in the file itself, for a reader that has no journal to go by.
    store.reset();
    EXPECT_EQ(test::RawQuery(file, "SELECT value FROM kv WHERE key = 'Facility/1'").at(0).at(0),
              R"({"mainData":{"rawMatAmount":104}})");
}

// A game that never pauses (or a headless run of hours) still has a bounded journal.
TEST(SaveJournal, TheHardLimitBoundsTheJournalOfAGameThatNeverPauses) {
    TempFolder folder;
    const auto file = folder / "save.db";
    constexpr std::int64_t LIMIT = 128 * 1024;
    auto store = SaveStore::Open(file, {.journalHardLimit = LIMIT});
    std::uintmax_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        SaveTimes(*store, 1, i);
        largest = std::max(largest, JournalFileBytes(file));
    }
    EXPECT_GE(store->Checkpoints(), 2u);
    EXPECT_LE(largest, static_cast<std::uintmax_t>(LIMIT + 2 * (4096 + 24)));
    EXPECT_EQ(store->LoadJson("Facility/1")->at("mainData").at("rawMatAmount"), 399);
}

TEST(SaveJournal, ABackupFoldsTheJournalIn) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    SaveTimes(*store, 20);
    ASSERT_GT(JournalFileBytes(file), 0u);
    ASSERT_TRUE(store->CreateBackup());
    EXPECT_EQ(JournalFileBytes(file), 0u);
    EXPECT_EQ(SaveStore::Open(store->BackupFile())->LoadJson("Facility/1")->at("mainData").at("rawMatAmount"),
              19);
}

TEST(SaveJournal, NoCheckpointInsideABatch) {
    TempFolder folder;
    auto store = SaveStore::Open(folder / "save.db");
    SaveStore::Batch batch(*store);
    ASSERT_TRUE(store->SaveJson("Wallet", 1));
    {
        LogCapture log;
        EXPECT_FALSE(store->Checkpoint());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_TRUE(batch.Commit()) << "the batch goes on unharmed";
    EXPECT_TRUE(store->Checkpoint());
}

// The game's store holds the file for itself: no other connection reads a half-made state or
// writes behind its back, and no shared-memory file lies beside the save.
TEST(SaveJournal, AGameStoreHoldsTheFileExclusivelyUntilItCloses) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto game = SaveStore::Open(file, SaveService::GameOptions());
    ASSERT_TRUE(game->IsOpen());
    EXPECT_TRUE(game->IsExclusive());
    ASSERT_TRUE(game->SaveJson("GameLauncher/LevelIndex", 2));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));

    int code = SQLITE_OK;
    test::RawQuery(file, "SELECT value FROM kv", &code);
    EXPECT_EQ(code & 0xff, SQLITE_BUSY) << "another connection was let in: " << sqlite3_errstr(code);

    game.reset();
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "closing folds the journal in and removes it";
    const auto rows = test::RawQuery(file, "SELECT value FROM kv WHERE key = 'GameLauncher/LevelIndex'", &code);
    EXPECT_EQ(code, SQLITE_OK);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "2");
}

TEST(SaveJournal, AStoreWithoutALockSharesTheFile) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    EXPECT_FALSE(store->IsExclusive());
    ASSERT_TRUE(store->SaveJson("Tutorial/x", 3));
    int code = SQLITE_OK;
    const auto rows = test::RawQuery(file, "SELECT value FROM kv WHERE key = 'Tutorial/x'", &code);
    EXPECT_EQ(code, SQLITE_OK);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "3");
}

}  // namespace
}  // namespace sw::platform
