/*
 * These tests pin how the level's wallet, its save file, the screen label and the carried stack
 * stay in agreement. A level is built from JSON with a chosen wallet, loaded, changed through the
 * static PlayerRes calls, and then read back through the label text, the stack counts and the
 * stored JSON. The save store outlives a scene load, so a second load within one test plays the
 * part of a later run. The static calls reach whichever wallet is the current PlayerRes::instance,
 * which is why one test replaces it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/SaveKeys.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResGUI.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "tests/game/ItemLevel.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using test_level::ItemLevel;
using test_level::Json;
using test_level::WALLET_KEY;
using tween::GameEvent;
using tween::TweenExt;

// The level with a screen label of the wallet.
ItemLevel WithLabel(Json wallet) {
    // The label component and the PlayerResGUI sit on the same object, and mainLabel finds the
    // text by the object's name, so renaming "Hud" here breaks Label() as well.
    ItemLevel level;
    level.wallet = std::move(wallet);
    level.extra.push_back({{"name", "Hud"},
                           {"components", Json::array({{{"type", "UIText"}},
                                                       {{"type", "PlayerResGUI"}, {"mainLabel", "Hud"}}})}});
    return level;
}

struct Wallet : test_level::ItemWorld {
    [[nodiscard]] std::string Label() const { return Root("Hud").GetComponent<platform::UIText>()->text; }
    // Loading a scene replaces the running one; the save file stays.
    void Replay(const ItemLevel& level) { Load(level); }
};

TEST_F(Wallet, AFreshLevelShowsTheScenesAmountsInTheLabelAndOnTheStack) {
    Load(WithLabel({{"Coin", 5}, {"RawSugar", 2}, {"Lolipop01", 0}}));
    // The label has a fixed line for each of four kinds. The wallet above does not list donuts,
    // and their line still reads 0.
    EXPECT_EQ(Label(), "5 <c>\n 2 <s>\n 0 <l> \n 0 <d>");
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 5);
    EXPECT_EQ(StackCountOf(ResourceType::RawSugar), 2);
    // One item is carried per unit: 5 coins + 2 sugar + 0 lollipops = 7.
    EXPECT_EQ(Stack().Count(), 7);
}

TEST_F(Wallet, AnUntrackedKindReadsZeroCannotBeRaisedAndStillRefreshesTheLabel) {
    Load(WithLabel({{"Coin", 1}}));
    std::vector<ResourceType> broadcast;
    // The listener hangs on the label's own object, so it records the same broadcasts that object
    // receives, with the kind as the event's data.
    TweenExt::Add(Root("Hud").GetTransform(), GameEvent::PlayerResUpdate, [&](const platform::TweenEvent& e) {
        broadcast.push_back(std::any_cast<ResourceType>(e.data));
    });
    // Overwriting the text by hand makes a refresh visible even when the amounts are unchanged.
    Root("Hud").GetComponent<platform::UIText>()->text = "stale";

    PlayerRes::Add(ResourceType::RawSugar, 3);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 0);
    EXPECT_FALSE(PlayerRes::HasRes(ResourceType::RawSugar));
    EXPECT_EQ(Label(), "1 <c>\n 0 <s>\n 0 <l> \n 0 <d>") << "refreshed although nothing changed";

    PlayerRes::Add(ResourceType::Coin, 2);
    // Minus does not clamp at zero: 1 + 2 - 5 leaves -2, and HasRes is false for a negative amount
    // too.
    PlayerRes::Minus(ResourceType::Coin, 5);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), -2) << "callers test before taking";
    EXPECT_FALSE(PlayerRes::HasRes(ResourceType::Coin));
    // The refused Add of sugar is broadcast like the two that changed an amount, so a listener
    // cannot take the event as proof of a change.
    EXPECT_EQ(broadcast, (std::vector{ResourceType::RawSugar, ResourceType::Coin, ResourceType::Coin}));
}

TEST_F(Wallet, SavesEveryTrackedPairAndALaterRunMergesThemIntoTheScenes) {
    const ItemLevel level = WithLabel({{"Coin", 5}, {"RawSugar", 2}, {"Lolipop01", 0}});
    Load(level);
    PlayerRes::Minus(ResourceType::RawSugar, 2);
    PlayerRes::Add(ResourceType::Lolipop01, 4);
    t.world.SendApplicationPause(true);  // the game manager saves its participants
    // Sugar went 2 - 2 = 0 and is still written. Dropping zeros from the save would bring the
    // scene's 2 back on the next load.
    EXPECT_EQ(t.saves.LoadJson(WALLET_KEY), (Json{{"Coin", 5}, {"RawSugar", 0}, {"Lolipop01", 4}}));

    // A saved kind the scene no longer lists is added; a scene kind the save lacks keeps its value.
    ASSERT_TRUE(t.saves.SaveJson(WALLET_KEY, Json{{"RawSugar", 0}, {"Lolipop01", 4}, {"Donut01", 3}}));
    // The coins are missing from the save, so the scene's 5 stands; sugar and lollipops take the
    // saved 0 and 4; donuts come from the save alone.
    Replay(WithLabel({{"Coin", 5}, {"RawSugar", 2}, {"Lolipop01", 0}}));
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 5);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 0) << "a saved zero is restored";
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01), 4);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Donut01), 3);
    EXPECT_EQ(Label(), "5 <c>\n 0 <s>\n 4 <l> \n 3 <d>");
    EXPECT_EQ(StackCountOf(ResourceType::Lolipop01), 4) << "the stack is built from the loaded wallet";
}

TEST_F(Wallet, ASavedPairThatIsNotAKindAndACountIsSkippedAndTheRestLoads) {
    // "Gold" names no kind and "many" is no number. Each bad pair is skipped by itself, so sugar
    // keeps the scene's 2 while coins still change from 0 to 7.
    ASSERT_TRUE(t.saves.SaveJson(WALLET_KEY, Json{{"Coin", 7}, {"Gold", 3}, {"RawSugar", "many"}}));
    Load(WithLabel({{"Coin", 0}, {"RawSugar", 2}}));
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 7);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 2);
    EXPECT_TRUE(LoadLogContains("\"Gold\""));
    EXPECT_TRUE(LoadLogContains("\"RawSugar\""));
}

TEST_F(Wallet, CompletingTheLevelDeletesTheSaveSoAReplayStartsFromTheScene) {
    const ItemLevel level = WithLabel({{"Coin", 5}});
    Load(level);
    PlayerRes::Add(ResourceType::Coin, 10);
    // Saving by hand puts 15 coins in the store, so the missing key after the event proves a
    // deletion and the replay's 5 cannot come from the save.
    PlayerRes::instance->Save();
    ASSERT_TRUE(t.saves.HasKey(WALLET_KEY));

    TweenExt::Dispatch(*PlayerRes::instance, GameEvent::LevelComplete);
    EXPECT_FALSE(t.saves.HasKey(WALLET_KEY));
    Replay(level);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 5);
}

// Without an identifier the key would be the bare prefix, the same in every level: one level's
// coins would turn up in the next.
TEST(WalletWithoutAnIdentifier, NeitherLoadsNorStores) {
    const platform::LogCapture logs;
    test::TestWorld t;
    const std::string bare(SaveKeys::PLAYER_RES_PREFIX);
    // The 99 is bait: a wallet that read the bare prefix would show it instead of its own 5.
    t.saves.SaveJson(bare, Json{{"Coin", 99}});
    PlayerRes& wallet = t.world.CreateObject("Wallet").AddComponent<PlayerRes>();
    wallet.saveResources = {{ResourceType::Coin, 5}};
    wallet.Init();
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 5);

    // With the bait removed, a key found after Save() could only have been written by the wallet.
    t.saves.Delete(bare);
    PlayerRes::Add(ResourceType::Coin, 1);
    wallet.Save();
    EXPECT_FALSE(t.saves.HasKey(bare));
    EXPECT_TRUE(logs.Contains("has no guid"));
}

TEST_F(Wallet, ALaterWalletDestroysTheEarlierOne) {
    Load(WithLabel({{"Coin", 5}}));
    PlayerRes* first = PlayerRes::instance.Get();
    platform::SceneObject& other = t.world.CreateObject("Other");
    PlayerRes& second = other.AddComponent<PlayerRes>();
    second.saveResources = {{ResourceType::Coin, 1}};
    // The weak reference is taken while the first wallet still exists; the raw pointer could not
    // be asked later whether its object is gone.
    const platform::Ref<PlayerRes> firstRef(first);
    {
        platform::LogCapture noIdentifier;  // the added object has no identifier to key a save with
        second.Init();
    }
    t.Step();
    EXPECT_EQ(PlayerRes::instance.Get(), &second);
    EXPECT_FALSE(firstRef.IsAlive());
    // The object that carried the first wallet must survive, because only the component on it is
    // destroyed.
    EXPECT_NE(t.world.FindRoot("GameManager")->GetTransform().Find("Wallet"), nullptr)
        << "only the behaviour goes";
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 1);
}

}  // namespace
}  // namespace sw::game
