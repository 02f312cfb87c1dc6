/*
 * Checks how objects registered under a key are written to a save store and handed back. Register
 * takes a key, a callback that returns JSON and one that receives it, and returns a handle; the
 * entry lasts as long as that handle holds the key. SaveAll gathers the values into the store in
 * one transaction, and LoadAll passes stored values back and returns how many it delivered. Each
 * test works on a database in its own temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/save/AutoSave.h"
#include "tests/platform/save/SaveTestUtil.h"

namespace sw::platform {
namespace {

using json = nlohmann::json;

// The order of the members matters: the store opens a file inside `folder`, and since members are
// destroyed in reverse, it is closed before the folder goes away.
class AutoSaveTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    std::unique_ptr<SaveStore> store = SaveStore::Open(folder / "save.db");
    AutoSave autoSave;
};

TEST_F(AutoSaveTest, SaveAllWritesEveryRegisteredObjectAndLoadAllHandsThemBack) {
    int coins = 12;
    bool firstTime = false;
    auto wallet = autoSave.Register(
        "PlayerRes/w",
        [&] {
            return json{{"Coin", coins}};
        },
        [&](const json& v) { coins = v.at("Coin"); });
    auto sequence = autoSave.Register(
        "LevelSequence/s",
        [&] {
            return json{{"isFirstTimeEnteringLevel", firstTime}};
        },
        [&](const json& v) { firstTime = v.at("isFirstTimeEnteringLevel"); });
    EXPECT_EQ(autoSave.Count(), 2u);

    ASSERT_TRUE(autoSave.SaveAll(*store));
    EXPECT_EQ(store->LoadJson("PlayerRes/w"), json({{"Coin", 12}}));

    // Both variables are moved away from their saved values, so the checks below can pass only if
    // LoadAll really ran the callbacks.
    coins = 0;
    firstTime = true;
    EXPECT_EQ(autoSave.LoadAll(*store), 2);
    EXPECT_EQ(coins, 12);
    EXPECT_FALSE(firstTime);
}

TEST_F(AutoSaveTest, SaveAllIsOneTransaction) {
    for (int i = 0; i < 3; ++i) {
        (void)autoSave
            .Register(
                "K/" + std::to_string(i), [i] { return json(i); }, nullptr)
            .Active();
    }
    // Registrations dropped at once unregister: nothing left to save.
    EXPECT_EQ(autoSave.Count(), 0u);

    std::vector<AutoSave::Registration> kept;
    std::vector<std::string> seenInsideSave;
    for (int i = 0; i < 3; ++i) {
        // The handles are kept in a vector because dropping one unregisters its key, as the loop
        // above shows. `i` is captured by value since the callbacks run after the loop has ended.
        kept.push_back(autoSave.Register(
            "K/" + std::to_string(i),
            [&, i] {
                // Another connection sees none of the batch until it commits.
                seenInsideSave.push_back(test::RawQuery(folder / "save.db", "SELECT count(*) FROM kv")[0][0]);
                return json(i);
            },
            nullptr));
    }
    ASSERT_TRUE(autoSave.SaveAll(*store));
    // Had each value been committed on its own, the second connection would have counted 0, 1 and
    // 2.
    EXPECT_EQ(seenInsideSave, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(store->Keys().size(), 3u);
}

TEST_F(AutoSaveTest, AbsentKeysAreSkippedOnLoad) {
    int loaded = 0;
    // Either callback may be null: this entry can only load, and those in the tests above that
    // pass a null second callback can only save.
    auto a = autoSave.Register("Present/1", nullptr, [&](const json&) { ++loaded; });
    auto b = autoSave.Register("Absent/1", nullptr, [&](const json&) { ++loaded; });
    store->SaveJson("Present/1", 1);
    EXPECT_EQ(autoSave.LoadAll(*store), 1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AutoSaveTest, UnregisteredObjectsAreNoLongerSaved) {
    auto a = autoSave.Register(
        "A/1", [] { return json(1); }, nullptr);
    auto b = autoSave.Register(
        "B/1", [] { return json(2); }, nullptr);
    // An entry can end in two ways, by an explicit Unregister as here or by its handle leaving
    // scope as with "C/1" below.
    b.Unregister();
    EXPECT_FALSE(b.Active());
    {
        auto c = autoSave.Register(
            "C/1", [] { return json(3); }, nullptr);
    }
    ASSERT_TRUE(autoSave.SaveAll(*store));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"A/1"});
}

TEST_F(AutoSaveTest, TheNewestRegistrationOfAKeyWins) {
    LogCapture log;
    auto older = autoSave.Register(
        "A/1", [] { return json("older"); }, nullptr);
    auto newer = autoSave.Register(
        "A/1", [] { return json("newer"); }, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(older.Active());
    EXPECT_TRUE(newer.Active());
    // If this removed the entry by key alone, it would take the newer one with it and nothing
    // would be saved.
    older.Unregister();  // harmless: it no longer holds the key
    ASSERT_TRUE(autoSave.SaveAll(*store));
    EXPECT_EQ(store->LoadJson("A/1"), json("newer"));
}

TEST_F(AutoSaveTest, ARegistrationMayOutliveItsManager) {
    AutoSave::Registration survivor;
    {
        AutoSave shortLived;
        survivor = shortLived.Register(
            "A/1", [] { return json(1); }, nullptr);
        EXPECT_TRUE(survivor.Active());
    }
    // The manager is gone by now, so the handle has to notice that and report itself inactive;
    // Unregister must then do nothing.
    EXPECT_FALSE(survivor.Active());
    survivor.Unregister();
}

}  // namespace
}  // namespace sw::platform
