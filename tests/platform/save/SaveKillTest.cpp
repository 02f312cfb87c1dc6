// A process killed in the middle of a batch of saves leaves the old save or the new one: never
// a mix of the two, never a damaged file, and nothing that was committed is lost.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

constexpr int KEYS = 40;

std::string KeyOf(int i) {
    return "Kill/" + std::to_string(i);
}

// The child: batch after batch, every key holding the batch's generation. It reports +g before
// starting generation g and -g once g is committed.
[[noreturn]] void WriteGenerations(const std::filesystem::path& file, const SaveStoreOptions& options,
                                   int report) {
    auto store = SaveStore::Open(file, options);
    if (!store->IsOpen()) _exit(4);
    const std::string padding(300, 'p');
    const std::optional<nlohmann::json> last = store->LoadShaped(KeyOf(0), JsonShape::Object);
    std::int32_t generation = last ? last->value("generation", 0) : 0;
    for (++generation;; ++generation) {
        if (write(report, &generation, sizeof generation) != sizeof generation) _exit(2);
        SaveStore::Batch batch(*store);
        for (int i = 0; i < KEYS; ++i)
            store->SaveJson(KeyOf(i), {{"generation", generation}, {"padding", padding}});
        if (!batch.Commit()) _exit(3);
        const std::int32_t committed = -generation;
        if (write(report, &committed, sizeof committed) != sizeof committed) _exit(2);
    }
}

struct Sharing {
    const char* name;
    SaveStoreOptions options;
};

// As a tool opens the file, and as the game does: held exclusively, with a journal limit low
// enough that some kills land in the middle of a checkpoint.
SaveStoreOptions GameWithSmallJournal() {
    SaveStoreOptions options = SaveService::GameOptions();
    options.journalHardLimit = 96 * 1024;
    return options;
}

class SaveKill : public testing::TestWithParam<Sharing> {};

TEST_P(SaveKill, AKillInTheMiddleOfABatchLeavesTheOldOrTheNewValues) {
    test::TempFolder folder;
    const auto file = folder / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> waitMicros(0, 15'000);

    int midBatchKills = 0;
    bool anyCommitted = false;
    for (int round = 0; round < 30 && (round < 8 || midBatchKills < 3); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteGenerations(file, GetParam().options, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Kill only once the child writes, at a random moment after that.
        pollfd ready{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 5000), 1) << "the child never started writing";
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);

        std::int32_t started = 0;
        std::int32_t committed = 0;
        std::int32_t message = 0;
        while (read(pipeFds[0], &message, sizeof message) == sizeof message) {
            (message > 0 ? started : committed) = message > 0 ? message : -message;
        }
        close(pipeFds[0]);
        if (started > committed) ++midBatchKills;
        anyCommitted = anyCommitted || committed > 0;

        ASSERT_EQ(test::IntegrityCheck(file), "ok");
        auto store = SaveStore::Open(file);
        ASSERT_FALSE(store->Recovery().Happened());
        // A batch may commit and the kill land before the child reports it, so without a reported
        // commit the file may hold no keys or all of them; with one it must hold all.
        const std::size_t keys = store->Keys().size();
        ASSERT_TRUE(keys == static_cast<std::size_t>(KEYS) || (keys == 0 && !anyCommitted))
            << keys << " keys";
        if (store->Keys().empty()) continue;
        const std::int32_t generation = store->LoadJson(KeyOf(0))->at("generation").get<std::int32_t>();
        for (int i = 1; i < KEYS; ++i) {
            ASSERT_EQ(store->LoadJson(KeyOf(i))->at("generation").get<std::int32_t>(), generation)
                << "key " << i << " is of another generation";
        }
        // Committed means kept: the kill may only drop a batch that had not committed.
        EXPECT_GE(generation, committed);
        EXPECT_LE(generation, started);
    }
    EXPECT_GE(midBatchKills, 1) << "no kill landed inside a batch";
    RecordProperty("midBatchKills", midBatchKills);
}

INSTANTIATE_TEST_SUITE_P(Sharing, SaveKill,
                         testing::Values(Sharing{"Shared", {}}, Sharing{"GameExclusive", GameWithSmallJournal()}),
                         [](const testing::TestParamInfo<Sharing>& param) { return param.param.name; });

}  // namespace
}  // namespace sw::platform
