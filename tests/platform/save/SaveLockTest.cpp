// One running game per save file: a second one is refused, naming the file, and a game that is
// killed never leaves the file locked.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using test::TempFolder;

TEST(SaveLock, ASecondGameOnTheSameFileIsRefusedNamingIt) {
    TempFolder folder;
    const auto file = folder / "save.db";
    auto first = SaveStore::Open(file, SaveService::GameOptions());
    ASSERT_TRUE(first->IsOpen());
    ASSERT_TRUE(first->SaveJson("GameLauncher/LevelIndex", 2));

    LogCapture log;
    auto second = SaveStore::Open(file, SaveService::GameOptions());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_NE(second->OpenProblem().find(file.string()), std::string::npos) << second->OpenProblem();
    EXPECT_NE(second->OpenProblem().find("in use by another running game"), std::string::npos)
        << second->OpenProblem();
    EXPECT_FALSE(log.Contains("in use by another running game"))
        << "the refusal is the caller's to tell, or the player reads it twice";
    EXPECT_FALSE(second->SaveJson("GameLauncher/LevelIndex", 0)) << "the refused store writes nothing";
    EXPECT_FALSE(second->Recovery().Happened()) << "nor does it judge the file the first one plays on";

    // A reader without the lock (a tool, the sqlite3 shell) is kept out too, by the file's
    // exclusive hold, and is told so: the file is not judged damaged.
    {
        auto reader = SaveStore::Open(file);
        EXPECT_FALSE(reader->IsOpen());
        EXPECT_FALSE(reader->Recovery().Happened());
    }
    EXPECT_EQ(first->LoadInt("GameLauncher/LevelIndex", 0), 2);

    first.reset();
    auto third = SaveStore::Open(file, SaveService::GameOptions());
    EXPECT_TRUE(third->IsOpen()) << "the file is free once the first game has quit";
    EXPECT_EQ(third->LoadInt("GameLauncher/LevelIndex", 0), 2);
}

// The lock goes with the process however it ends: kill -9 leaves nothing that blocks the restart.
TEST(SaveLock, AKilledGameLeavesTheFileFree) {
    TempFolder folder;
    const auto file = folder / "save.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        auto store = SaveStore::Open(file, SaveService::GameOptions());
        const char byte = store->IsOpen() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    {
        LogCapture log;
        auto refused = SaveStore::Open(file, SaveService::GameOptions());
        EXPECT_FALSE(refused->IsOpen());
        EXPECT_NE(refused->OpenProblem().find("process " + std::to_string(child)), std::string::npos)
            << refused->OpenProblem();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto after = SaveStore::Open(file, SaveService::GameOptions());
    EXPECT_TRUE(after->IsOpen()) << after->OpenProblem();
}

}  // namespace
}  // namespace sw::platform
