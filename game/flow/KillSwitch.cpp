#include "game/flow/KillSwitch.h"

#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/economy/FacilitiesManager.h"
#include "game/flow/Cheat.h"
#include "game/flow/GameLauncher.h"
#include "game/flow/IdleGameManager.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "lib/util/GameUtil.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/FrameTime.h"
#include "platform/scene/FieldCodec.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using Json = nlohmann::json;

constexpr const char* COMMAND_NAMES[] = {"kill", "kill-after-payment", "kill-after-upgrade",
                                         "kill-after-chest", "kill-after-door"};

// Armed state; static because a kill may be due after the scene that armed it is gone.
struct Armed {
    std::optional<SaveReason> after;
    int delayFrames = 0;
    Json lastSave;  // null until the manager saves
};
Armed& State() {
    static Armed armed;
    return armed;
}

Json WalletState() {
    const PlayerRes* wallet = PlayerRes::instance.Get();
    return wallet ? platform::FieldCodec<SaveResDict>::Write(wallet->saveResources) : Json();
}

Json AbilitiesState() {
    const PlayerAbilities* abilities = PlayerAbilities::instance.Get();
    if (!abilities) return Json();
    return {{"farmToolLevel", abilities->farmToolLevel},
            {"movementLevel", abilities->movementLevel},
            {"stackCountLevel", abilities->stackCountLevel}};
}

Json Snapshot() {
    Json state = {{"frame", platform::Time::FrameCount()},
                  {"levelIndex", GameLauncher::levelIndex},
                  {"levelComplete", Cheat::instance.Get() && Cheat::instance.Get()->IsLevelComplete()}};
    if (Json wallet = WalletState(); !wallet.is_null()) state["wallet"] = std::move(wallet);
    if (Json abilities = AbilitiesState(); !abilities.is_null()) state["abilities"] = std::move(abilities);
    Json facilities = Json::object();
    if (const FacilitiesManager* registry = FacilitiesManager::instance.Get()) {
        for (const platform::Ref<Facility>& ref : registry->facilities) {
            if (const Facility* facility = ref.Get())
                facilities[lib::GameUtil::GetGUID(*facility)] =
                    platform::FieldCodec<FacilityData>::Write(facility->mainData);
        }
    }
    state["facilities"] = std::move(facilities);
    return state;
}

[[noreturn]] void KillNow() {
    const Json line = {{"atKill", Snapshot()}, {"lastSave", State().lastSave}};
    std::fprintf(stderr, "kill-switch: %s\n", line.dump().c_str());
    std::fflush(stderr);
    std::raise(SIGKILL);
    std::_Exit(137);  // not reached: SIGKILL cannot be caught
}

void KillIn(int frames) {
    if (frames <= 0) KillNow();
    // Frames, not seconds: the same frame in every run of a seeded simulation.
    Cheat* cheat = Cheat::instance.Get();
    if (!cheat) KillNow();
    tween::TweenExt::After(*cheat, static_cast<float>(frames), [] { KillNow(); }).SetUseFrames(true);
}

// What the file holds after a save: everything of this moment after a whole save; after a change
// of hands, the wallet and the one facility of this moment beside what earlier saves left. The
// abilities are taken as they are now either way: they change only with an upgrade, which its
// own save must hold, so a handover save that left them behind shows as a difference.
// Before the first whole save the other facilities' stored records are not known, and are left
// out (the crash test compares only the facilities listed).
void NoteSave(Json& stored, const Facility* handedWith) {
    if (!handedWith) {
        stored = Snapshot();
        return;
    }
    if (!stored.is_object()) stored = {{"facilities", Json::object()}};
    stored["levelIndex"] = GameLauncher::levelIndex;
    stored["frame"] = platform::Time::FrameCount();
    if (Json wallet = WalletState(); !wallet.is_null()) stored["wallet"] = std::move(wallet);
    if (Json abilities = AbilitiesState(); !abilities.is_null()) stored["abilities"] = std::move(abilities);
    stored["facilities"][lib::GameUtil::GetGUID(*handedWith)] =
        platform::FieldCodec<FacilityData>::Write(handedWith->mainData);
}

void WatchSaves() {
    IdleGameManager::onSaved = [](SaveReason reason, const Facility* handedWith) {
        Armed& armed = State();
        NoteSave(armed.lastSave, handedWith);
        if (!armed.after || *armed.after != reason) return;
        armed.after.reset();
        KillIn(armed.delayFrames);
    };
}

void Arm(std::optional<SaveReason> after, std::optional<int> frames) {
    Armed& armed = State();
    armed.after = after;
    armed.delayFrames = frames.value_or(0);
    WatchSaves();
    if (!after) KillIn(armed.delayFrames);
}

}  // namespace

void KillSwitch::RegisterCommands(platform::World& world) {
    platform::DebugConsole* console = world.FindService<platform::DebugConsole>();
    if (!console) return;
    console->Register("kill", "end the process abruptly in N frames (no quit, no save)",
                      [](std::optional<int> frames) { Arm(std::nullopt, frames); });
    console->Register("kill-after-payment", "kill N frames after the next upgrade payment is saved",
                      [](std::optional<int> frames) { Arm(SaveReason::Payment, frames); });
    console->Register("kill-after-upgrade", "kill N frames after the next completed upgrade is saved",
                      [](std::optional<int> frames) { Arm(SaveReason::Upgrade, frames); });
    console->Register("kill-after-chest", "kill N frames after the next chest item is saved",
                      [](std::optional<int> frames) { Arm(SaveReason::Chest, frames); });
    console->Register("kill-after-door", "kill N frames after the level's completion is saved",
                      [](std::optional<int> frames) { Arm(SaveReason::LevelComplete, frames); });
}

void KillSwitch::UnregisterCommands(platform::World& world) {
    platform::DebugConsole* console = world.FindService<platform::DebugConsole>();
    if (!console) return;
    for (const char* name : COMMAND_NAMES)
        console->Unregister(name);
}

}  // namespace sw::game
