#include "game/flow/Cheat.h"

#include <fmt/format.h>

#include "game/flow/IdleGameManager.h"
#include "game/flow/KillSwitch.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/FieldCodec.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::DebugConsole;
using tween::GameEvent;
using tween::TweenExt;

constexpr const char* COMMAND_NAMES[] = {"reset", "coin", "sugar", "lolipop"};

// A count-taking command: the count, or the default when the line gave none.
DebugConsole::Handler AddCommand(bool (*add)(std::int32_t)) {
    return [add](std::optional<int> count) { add(count.value_or(Cheat::DEFAULT_COUNT)); };
}

}  // namespace

void Cheat::Awake() {
    // Whoever completes the level (the door, or this cheat), a later "reset" must not do it again.
    const platform::Ref<Cheat> self(*this);
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (Cheat* cheat = self.Get()) cheat->levelComplete_ = true;
    });
}

void Cheat::OnEnable() {
    RegisterCommands();
}

void Cheat::OnDisable() {
    UnregisterCommands();
}

void Cheat::RegisterCommands() {
    DebugConsole* console = GetWorld().FindService<DebugConsole>();
    if (!console) return;
    // The handlers act on whichever cheat is registered, never on a captured one, so that a
    // command run after this cheat is gone cannot reach it.
    console->Register("reset", "reset level", [](std::optional<int>) { ResetLevel(); });
    console->Register("coin", "add coins", AddCommand(&Cheat::AddCoins));
    console->Register("sugar", "add sugar", AddCommand(&Cheat::AddRawSugar));
    console->Register("lolipop", "add Lolipop01", AddCommand(&Cheat::AddLolipop01));
    KillSwitch::RegisterCommands(GetWorld());
    instance = platform::Ref<Cheat>(*this);
}

void Cheat::UnregisterCommands() {
    // A newer cheat (the next level's, woken before this one goes) owns the commands now.
    if (instance.Get() != this) return;
    instance = {};
    DebugConsole* console = GetWorld().FindService<DebugConsole>();
    if (!console) return;
    for (const char* name : COMMAND_NAMES)
        console->Unregister(name);
    KillSwitch::UnregisterCommands(GetWorld());
}

void Cheat::Refuse(const std::string& reason) {
    std::string text = reason;
    if (const Cheat* cheat = instance.Get()) {
        if (const DebugConsole* console = cheat->GetWorld().FindService<DebugConsole>()) {
            text += "\n" + console->Help();
            if (text.ends_with('\n')) text.pop_back();  // a log line brings its own end
        }
    }
    platform::LogWarning("{}", text);
}

bool Cheat::ResetLevel() {
    Cheat* cheat = instance.Get();
    if (!cheat) {
        Refuse("reset: no cheat is enabled in this level");
        return false;
    }
    if (cheat->levelComplete_) {
        Refuse("reset: the level is already complete; the next level is on its way");
        return false;
    }
    // The door's own completion: every level-end listener runs, in the order they subscribed,
    // inside the transaction that also stores the next level's index.
    IdleGameManager::CompleteLevel(*cheat);
    return true;
}

bool Cheat::AddResource(ResourceType kind, std::int32_t count) {
    const std::string_view kindName = platform::EnumName(kind);
    const PlayerRes* wallet = PlayerRes::instance.Get();
    if (!wallet) {
        Refuse(fmt::format("cheat: this level has no wallet to add {} to", kindName));
        return false;
    }
    if (!wallet->saveResources.contains(kind)) {
        Refuse(fmt::format("cheat: this level's wallet does not hold {}", kindName));
        return false;
    }
    // In 64 bits: the sum of two 32-bit counts may not fit in 32.
    const std::int64_t held = PlayerRes::GetRes(kind);
    const std::int64_t after = held + count;
    if (after < 0) {
        Refuse(fmt::format("cheat: {} {} would leave the wallet below zero (it holds {})", count, kindName,
                           held));
        return false;
    }
    if (after > MAX_AMOUNT) {
        Refuse(fmt::format("cheat: {} {} would leave {} in the wallet; at most {} are allowed", count,
                           kindName, after, MAX_AMOUNT));
        return false;
    }
    PlayerRes::Add(kind, count);
    // The stack shows one item per unit: rebuilt from the wallet, it shows the new amount.
    if (PlayerResourceStack* stack = PlayerResourceStack::instance.Get()) stack->Init();
    return true;
}

}  // namespace sw::game
