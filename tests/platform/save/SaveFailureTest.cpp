// A disk that refuses writes: the store logs, returns false, and goes on.
//
// Tests often run as root, where file permissions do not stop a write. A full disk is made with
// RLIMIT_FSIZE, which binds root too; the read-only cases run in a child process that gives up
// root first.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// While alive, no file of this process may grow beyond `bytes`; a write past it fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    [[nodiscard]] bool Ok() const { return ok_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

rlim_t LargestOf(const fs::path& file) {
    std::error_code ec;
    std::uintmax_t largest = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const auto size = fs::file_size(file.string() + suffix, ec);
        if (!ec) largest = std::max(largest, size);
    }
    return static_cast<rlim_t>(largest);
}

TEST(SaveFailure, AFullDiskIsLoggedAndTheGameGoesOn) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->SaveJson("Kept/1", 1));
    const std::string big(256 * 1024, 'x');
    {
        FileSizeLimit full(LargestOf(file));
        ASSERT_TRUE(full.Ok());
        LogCapture log;

        // A single save.
        EXPECT_FALSE(store->SaveJson("Big/1", big));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("could not save Big/1")) << (log.Lines().empty() ? "" : log.Lines()[0].text);

        // A game-manager save: none of it lands, and it is one line, not one per key.
        {
            SaveStore::Batch batch(*store);
            for (int i = 0; i < 40; ++i)
                store->SaveJson("Batch/" + std::to_string(i), big.substr(0, 8000));
            EXPECT_FALSE(batch.Commit());
        }
        // The same kind of failure again: a full disk stays full, and one line says so.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        // Reads go on.
        EXPECT_EQ(store->LoadInt("Kept/1", 0), 1);
        EXPECT_FALSE(store->HasKey("Batch/0"));
    }
    // Room again: the same store saves as before.
    EXPECT_TRUE(store->SaveJson("Big/1", big));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Big/1", "Kept/1"}));
    store.reset();
    EXPECT_EQ(test::IntegrityCheck(file), "ok");
}

// Rewrites one key until the journal holds `frames` commits; no checkpoint runs meanwhile (a
// commit checkpoints only past the store's hard limit, far above this), so the journal only grows.
void GrowJournal(SaveStore& store, int frames) {
    const std::string value(3000, 'v');
    for (int i = 0; i < frames; ++i)
        ASSERT_TRUE(store.SaveJson("Grow/1", value + std::to_string(i)));
}

// The journal may fill the disk while the file itself has room: checkpointing the journal into
// the file and truncating it makes the room, and the save goes through on its second try.
TEST(SaveFailure, AFullJournalIsCheckpointedAndTheSaveTriedAgain) {
    TempFolder folder;
    const auto file = folder / "save.db";
    const fs::path wal = file.string() + "-wal";
    auto store = SaveStore::Open(file);
    GrowJournal(*store, 1200);
    const auto grown = fs::file_size(wal);
    ASSERT_GT(grown, 1'000'000u);
    {
        FileSizeLimit full(static_cast<rlim_t>(grown));
        ASSERT_TRUE(full.Ok());
        LogCapture log;
        EXPECT_TRUE(store->SaveJson("Single/1", 1));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_LT(fs::file_size(wal), grown) << "the journal was truncated";

    // A game-manager save fails at its commit: the whole batch is done again.
    GrowJournal(*store, 1200);
    const auto again = fs::file_size(wal);
    {
        FileSizeLimit full(static_cast<rlim_t>(again));
        ASSERT_TRUE(full.Ok());
        LogCapture log;
        SaveStore::Batch batch(*store);
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(store->SaveJson("Batch/" + std::to_string(i), i));
        EXPECT_TRUE(store->Delete("Single/1"));
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(store->FailedWrites(), 0u);
    EXPECT_EQ(store->LoadInt("Batch/9", 0), 9);
    EXPECT_FALSE(store->HasKey("Single/1"));
    store.reset();
    EXPECT_EQ(test::IntegrityCheck(file), "ok");
}

// One line for a disk that stays full, not one per save; the player is told while it lasts.
TEST(SaveFailure, AFullDiskIsLoggedOnceAndToldWhileItLasts) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->SaveJson("Kept/1", 1));
    const std::string big(64 * 1024, 'x');
    {
        FileSizeLimit full(LargestOf(file));
        ASSERT_TRUE(full.Ok());
        LogCapture log;
        for (int i = 0; i < 20; ++i)
            EXPECT_FALSE(store->SaveJson("Big/" + std::to_string(i), big));
        for (int i = 0; i < 5; ++i) {
            SaveStore::Batch batch(*store);
            store->SaveJson("Batch/1", big);
            EXPECT_FALSE(batch.Commit());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(store->FailedWrites(), 25u);
        const std::optional<std::string> notice = SavingNotice(*store);
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find("not being saved"), std::string::npos) << *notice;
    }
    EXPECT_TRUE(store->SaveJson("Big/1", big));
    EXPECT_FALSE(SavingNotice(*store)) << "the notice goes once saves work again";
    // A run's end reports why its last failed save failed, whatever was written after it.
    EXPECT_EQ(store->WriteProblem(), "");
    EXPECT_EQ(store->LastFailure(), "the disk refused a write (disk I/O error (778))");
}

// The game backs up at every level start, pause and quit: on a full disk each of them fails, and
// one line says so until a backup works again.
TEST(SaveFailure, ABackupThatKeepsFailingIsLoggedOnceUntilOneWorks) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->SaveJson("Big/1", std::string(256 * 1024, 'x')));
    ASSERT_TRUE(store->Checkpoint());
    auto failFiveTimes = [&] {
        FileSizeLimit full(64 * 1024);
        ASSERT_TRUE(full.Ok());
        LogCapture log;
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(store->CreateBackup());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("could not back up"));
    };
    failFiveTimes();
    EXPECT_FALSE(fs::exists(store->BackupFile()));
    ASSERT_TRUE(store->CreateBackup());
    failFiveTimes();  // after a success, a new failure is news again
    EXPECT_EQ(test::IntegrityCheck(store->BackupFile()), "ok") << "the last good backup is kept whole";
}

// Under `ulimit -f` the kernel ends a process that writes past the limit, unless it ignores the
// signal; the store does, and the write fails like a full disk.
TEST(SaveFailure, TheFileSizeSignalDoesNotEndTheGame) {
    TempFolder folder;
    const auto file = folder / "save.db";
    { ASSERT_TRUE(SaveStore::Open(file)->SaveJson("Kept/1", 1)); }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(77);
        LogCapture quiet;
        auto store = SaveStore::Open(file);
        const bool refused = !store->SaveJson("Big/1", std::string(256 * 1024, 'x'));
        _exit(refused && store->LoadInt("Kept/1", 0) == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot set a file-size limit";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Runs `body` in a child process without root (when the test runs as root); its exit status is
// the number of failed checks, 77 when privileges could not be dropped.
int RunUnprivileged(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

#define CHILD_CHECK(condition)                                            \
    do {                                                                  \
        if (!(condition)) {                                               \
            std::fprintf(stderr, "child check failed: %s\n", #condition); \
            ++failed;                                                     \
        }                                                                 \
    } while (0)

class SaveReadOnly : public ::testing::Test {
  protected:
    void SetUp() override {
        auto store = SaveStore::Open(file);
        ASSERT_TRUE(store->SaveJson("Kept/1", 5));
    }
    TempFolder folder;
    fs::path file = folder / "save.db";
};

TEST_F(SaveReadOnly, AReadOnlyFileIsReadButNotWritten) {
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int result = RunUnprivileged([&] {
        int failed = 0;
        LogCapture log;
        auto store = SaveStore::Open(file);
        CHILD_CHECK(!store->Recovery().Happened());
        // Said at start, before any play is lost to it.
        CHILD_CHECK(store->IsReadOnly());
        CHILD_CHECK(log.Contains("is read-only: this run's progress will not be kept"));
        const std::vector<std::string> notices = StartNotices(*store);
        CHILD_CHECK(notices.size() == 1 && notices[0].find("read-only") != std::string::npos);
        CHILD_CHECK(!store->SaveJson("New/1", 1));
        CHILD_CHECK(!store->Delete("Kept/1"));
        {
            SaveStore::Batch batch(*store);
            store->SaveJson("New/2", 2);
            CHILD_CHECK(!batch.Commit());
        }
        CHILD_CHECK(log.Count(LogLevel::Error) == 1);
        CHILD_CHECK(store->FailedWrites() == 3);
        if (store->IsOpen()) CHILD_CHECK(store->LoadInt("Kept/1", 0) == 5);
        return failed;
    });
    if (result == 77) GTEST_SKIP() << "running as root and could not drop to an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::RawQuery(file, "SELECT group_concat(key) FROM kv")[0][0], "Kept/1");
}

// A read-only run leaves SQLite's -wal and -shm beside the file, made read-only like it. Once the
// player makes the file writable again, those two must not keep it read-only for good, with saves
// failing at every quit and no word about it at start.
TEST_F(SaveReadOnly, AFileMadeWritableAgainIsWrittenDespiteWhatTheReadOnlyRunLeft) {
    fs::permissions(folder.Path(), fs::perms::all);
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readable);
    const SaveStoreOptions game = SaveService::GameOptions();
    const int readOnlyRun = RunUnprivileged([&] {
        int failed = 0;
        LogCapture log;
        auto store = SaveStore::Open(file, game);
        CHILD_CHECK(store->IsReadOnly());
        CHILD_CHECK(!store->SaveJson("New/1", 1));
        return failed;
    });
    if (readOnlyRun == 77) GTEST_SKIP() << "running as root and could not drop to an unprivileged user";
    ASSERT_EQ(readOnlyRun, 0);

    fs::permissions(file,
                    readable | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    const int writableRun = RunUnprivileged([&] {
        int failed = 0;
        LogCapture log;
        auto store = SaveStore::Open(file, game);
        CHILD_CHECK(store->IsOpen());
        CHILD_CHECK(!store->IsReadOnly());
        CHILD_CHECK(StartNotices(*store).empty());
        CHILD_CHECK(store->SaveJson("New/1", 1));
        CHILD_CHECK(store->FailedWrites() == 0);
        CHILD_CHECK(log.Count(LogLevel::Error) == 0);
        return failed;
    });
    EXPECT_EQ(writableRun, 0);
    EXPECT_EQ(test::RawQuery(file, "SELECT group_concat(key) FROM kv ORDER BY key")[0][0], "Kept/1,New/1");
}

TEST_F(SaveReadOnly, AReadOnlyFolderNeverCrashesAndRefusesWrites) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const int result = RunUnprivileged([&] {
        int failed = 0;
        LogCapture log;
        auto store = SaveStore::Open(file);
        // Whether SQLite can read a WAL file it cannot journal depends on the files beside it;
        // either way nothing is lost, nothing is moved, and writes are refused with a line.
        CHILD_CHECK(!store->Recovery().Happened());
        CHILD_CHECK(!store->SaveJson("New/1", 1));
        CHILD_CHECK(!store->CreateBackup());
        CHILD_CHECK(log.Count(LogLevel::Error) >= 2);
        const std::int32_t kept = store->LoadInt("Kept/1", 0);
        CHILD_CHECK(kept == 5 || (!store->IsOpen() && kept == 0));
        return failed;
    });
    fs::permissions(folder.Path(), fs::perms::owner_all);
    if (result == 77) GTEST_SKIP() << "running as root and could not drop to an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::RawQuery(file, "SELECT group_concat(key) FROM kv")[0][0], "Kept/1");
}

}  // namespace
}  // namespace sw::platform
