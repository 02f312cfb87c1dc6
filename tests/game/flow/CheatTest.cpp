/*
 * Types cheat commands into the debug console and checks that the wallet and the item stack change
 * together. Each test loads a small level with a cheat object and a chosen wallet, executes a
 * line, lets flying items settle and compares the wallet's counts with the stack's. Refused
 * changes, unreadable lines, a command given before the stack starts and the removal of the
 * commands with the level are covered as well.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "game/flow/Cheat.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "tests/game/ItemLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::DebugConsole;
using test_level::ItemLevel;
using test_level::Json;
using tween::GameEvent;
using tween::TweenExt;

// The default wallet lists all three kinds even at zero, because a kind that is missing from the
// wallet can't be added by a command.
ItemLevel WithCheat(Json wallet = {{"Coin", 0}, {"RawSugar", 0}, {"Lolipop01", 0}}) {
    ItemLevel level;
    level.wallet = std::move(wallet);
    level.extra = Json::array({{{"name", "Cheat"}, {"components", Json::array({{{"type", "Cheat"}}})}}});
    return level;
}

struct Cheats : test_level::ItemWorld {
    // The app turns the console on before the level loads.
    DebugConsole& console = DebugConsole::Of(t.world);

    // Every item in the level, wherever it is: on the stack, flying, or left behind.
    [[nodiscard]] int ItemsInTheLevel() const {
        return static_cast<int>(t.world.FindObjectsOfType<ResourceObject>().size());
    }
    // The stack shows the wallet: its items of each kind number the wallet's count, and there are
    // no other items anywhere.
    void ExpectStackShowsWallet() const {
        int total = 0;
        for (const ResourceType kind :
             {ResourceType::Coin, ResourceType::RawSugar, ResourceType::Lolipop01}) {
            EXPECT_EQ(StackCountOf(kind), PlayerRes::GetRes(kind)) << platform::EnumName(kind);
            total += PlayerRes::GetRes(kind);
        }
        // The loop compares three kinds only. An item of some other kind would pass it, but would
        // make the stack's count larger than the total.
        EXPECT_EQ(Stack().Count(), total);
        EXPECT_EQ(ItemsInTheLevel(), total) << "no item is left behind by the rebuild";
    }
    // A loose item handed to the stack as the pickup zone would: it is still flying afterwards.
    ResourceObject& Collect(ResourceType kind) {
        platform::SceneObject& spot = t.world.CreateObject("Spot");
        // The spot lies away from the stack, so the item has a distance to fly.
        spot.GetTransform().SetPosition({3, 0, 3});
        ResourceObject* item = ResourceObject::Spawn(kind, spot.GetTransform());
        TweenExt::Dispatch(Stack(), GameEvent::PlayerCollectRes, std::any(item));
        return *item;
    }
};

TEST_F(Cheats, TheFourCommandsAreOnTheConsoleWithTheirDescriptions) {
    Load(WithCheat());
    const std::string help = console.Help();
    // The spaces and the line break are part of the search, so each command must stand on its own
    // line with exactly this description.
    for (const char* line : {"  reset  reset level\n", "  coin  add coins\n", "  sugar  add sugar\n",
                             "  lolipop  add Lolipop01\n"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << help;
    }
}

TEST_F(Cheats, CoinFiveRaisesTheWalletAndTheStackByFive) {
    Load(WithCheat({{"Coin", 2}, {"RawSugar", 1}, {"Lolipop01", 0}}));
    ASSERT_EQ(Stack().Count(), 3);

    // An empty answer does not prove that the wallet changed, since a refused change answers the
    // same way and explains itself in the log. The counts are therefore checked too: 2 + 5 = 7.
    EXPECT_EQ(console.Execute("coin 5"), "");
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 7);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 7) << "the stack follows at once";
    Settle();
    ExpectStackShowsWallet();
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 1) << "other kinds keep their counts";
}

TEST_F(Cheats, EachKindHasItsCommandAndACountlessCommandAddsTheDefault) {
    Load(WithCheat());
    EXPECT_EQ(console.Execute("sugar 3"), "");
    EXPECT_EQ(console.Execute("lolipop 2"), "");
    // Without a number the command adds Cheat::DEFAULT_COUNT.
    EXPECT_EQ(console.Execute("coin"), "");
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 3);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01), 2);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), Cheat::DEFAULT_COUNT);
    Settle();
    ExpectStackShowsWallet();
}

TEST_F(Cheats, AnItemStillFlyingOntoTheStackIsNotShownTwice) {
    Load(WithCheat());
    ResourceObject& flying = Collect(ResourceType::RawSugar);
    t.Step(2);
    // Guards the setup: if two steps were enough to land, the test would no longer cover an item
    // in flight.
    ASSERT_TRUE(flying.IsFlying());

    // The rebuild happens while the sugar is in the air. Afterwards there must be one sugar and
    // four coins, five items in all; a sixth would be the flying one left beside its replacement.
    EXPECT_EQ(console.Execute("coin 4"), "");
    Settle();
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 1);
    ExpectStackShowsWallet();
}

TEST_F(Cheats, ACommandBeforeTheStackHasStartedLeavesNoExtraItems) {
    // The runner runs a line at the first frame of the level, before the stack's Start.
    const platform::LogCapture quiet;  // the level has no facilities, workers, sequence or tutorial
    ASSERT_TRUE(t.LoadScene(WithCheat().Text()));
    // No step runs between loading and this line. When the stack starts later it must show the
    // five coins once, not add five more to those the command made.
    EXPECT_EQ(console.Execute("coin 5"), "");
    Settle();
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 5);
    ExpectStackShowsWallet();
}

struct RefusedCase {
    const char* line;
    int coinsBefore;
    // A part of the logged reason, so that a case can't pass by being refused for something else.
    const char* why;
};

TEST_F(Cheats, AChangeTheWalletCannotMakeIsRefusedWithTheCommandList) {
    const RefusedCase cases[] = {
        {"coin -1", 0, "below zero"},
        {"coin -6", 5, "below zero"},
        {"coin 10001", 0, "at most 10000"},
        {"coin 2147483647", 5, "at most 10000"},  // the sum would not fit a 32-bit count
        {"lolipop 5", 5, "does not hold Lolipop01"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh level. The wallet leaves out Lolipop01 on purpose, which is what
        // the last case needs.
        Load(WithCheat({{"Coin", c.coinsBefore}, {"RawSugar", 0}}));
        // The capture starts after loading, so messages from the load can't satisfy the checks.
        const platform::LogCapture log;
        EXPECT_EQ(console.Execute(c.line), "");
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains("commands:\n")) << "the refusal lists the commands";
        EXPECT_TRUE(log.Contains("coin  add coins"));
        EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), c.coinsBefore);
        // The other kinds are at zero or absent, so the stack's whole count equals the coins.
        EXPECT_EQ(Stack().Count(), c.coinsBefore);
    }
}

TEST_F(Cheats, ANegativeCountThatLeavesZeroOrMoreTakesUnitsAway) {
    Load(WithCheat({{"Coin", 5}, {"RawSugar", 0}, {"Lolipop01", 0}}));
    // 5 - 5 = 0 is the lowest result a command may leave.
    EXPECT_EQ(console.Execute("coin -5"), "");
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 0);
    Settle();
    ExpectStackShowsWallet();
}

TEST_F(Cheats, AnUnknownCommandOrABadArgumentAnswersWithTheCommandList) {
    Load(WithCheat());
    // These lines fail before any wallet rule applies: an unknown name, a word for a number, one
    // argument too many and a number beyond 32 bits. Here the command list comes back as the
    // answer, whereas a refused change logs it.
    for (const char* line : {"gold 5", "coin five", "coin 5 6", "coin 99999999999"}) {
        SCOPED_TRACE(line);
        const std::string answer = console.Execute(line);
        EXPECT_NE(answer.find("coin  add coins"), std::string::npos) << answer;
        EXPECT_NE(answer.find("reset  reset level"), std::string::npos) << answer;
    }
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 0);
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(Cheats, WithoutAConsoleTheLevelGetsNone) {
    // The fixture's own member has already put a console into the world, so it is taken out before
    // the level loads.
    t.world.RemoveService<DebugConsole>();
    Load(WithCheat());
    EXPECT_EQ(t.world.FindService<DebugConsole>(), nullptr) << "a cheat does not turn the console on";
}

TEST_F(Cheats, TheCommandsGoWithTheLevel) {
    Load(WithCheat());
    // Checked first, so that the empty list after the next load means that commands were removed
    // and not that there were none.
    ASSERT_EQ(console.Commands().size(), 9u) << "the four cheats and the five kill-switch commands";
    // The next level has no cheat object, so nothing in it registers the commands again.
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Next"}]})"));
    EXPECT_TRUE(console.Commands().empty());
    EXPECT_NE(console.Execute("coin 5").find("unknown command 'coin'"), std::string::npos);
}

}  // namespace
}  // namespace sw::game
