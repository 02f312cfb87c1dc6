/*
 * Gathers what a run did and turns it into the JSON summary. RunRecorder works while the run goes
 * on: its listener counts broadcasts and notes a level on LevelComplete, while AfterFrame, meant
 * to follow each frame, spots scene loads and restarts the per-level clock and upgrade baseline.
 * The functions for the level's state read the game's global instances or search the world, and
 * give null where there is nothing to read. RunSummary joins the recorder's results with the
 * host's state and with what the caller collected in RunEnd.
 */
#include "app/RunReport.h"

#include <sys/resource.h>

#include "app/autopilot/Autopilot.h"
#include "app/GameHost.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/TreasureFC.h"
#include "game/flow/LevelSequence.h"
#include "game/flow/Tutorial.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenExt.h"

namespace sw::app {
namespace {

using Json = nlohmann::json;
using tween::GameEvent;

// Drives both the subscriptions and the events in the JSON, so an event left out here is neither
// counted nor reported. The values also index counts_ and must stay below GAME_EVENT_COUNT. If the
// count grew without a new entry here, the spare slot would hold the event of value 0 and
// subscribe it twice.
constexpr std::array<GameEvent, GAME_EVENT_COUNT> ALL_EVENTS = {
    GameEvent::CountDownStart,   GameEvent::CountDownEnd,         GameEvent::LevelStart,
    GameEvent::LevelFail,        GameEvent::LevelComplete,        GameEvent::LevelReset,
    GameEvent::PlayerCollectRes, GameEvent::PlayerAbilityUpgrade, GameEvent::PlayerResUpdate,
    GameEvent::FacilityUpgraded,
};

// The first component of the type on an active object, enabled or not.
template <typename T>
const T* FindIncludingDisabled(const platform::World& world) {
    // Roots are tried in the world's order and the first hit wins.
    for (platform::SceneObject* root : world.Roots()) {
        if (const T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

Json PileJson(const platform::Ref<game::ResourcePile>& pile) {
    // null says that there is no pile; an empty pile gives 0.
    if (!pile.IsAlive()) return nullptr;
    return pile->count();
}

}  // namespace

const char* GameEventName(GameEvent event) {
    // Without a default case a compiler that checks switches can point out an event that has no
    // name yet.
    switch (event) {
        case GameEvent::CountDownStart:
            return "CountDownStart";
        case GameEvent::CountDownEnd:
            return "CountDownEnd";
        case GameEvent::LevelStart:
            return "LevelStart";
        case GameEvent::LevelFail:
            return "LevelFail";
        case GameEvent::LevelComplete:
            return "LevelComplete";
        case GameEvent::LevelReset:
            return "LevelReset";
        case GameEvent::PlayerCollectRes:
            return "PlayerCollectRes";
        case GameEvent::PlayerAbilityUpgrade:
            return "PlayerAbilityUpgrade";
        case GameEvent::PlayerResUpdate:
            return "PlayerResUpdate";
        case GameEvent::FacilityUpgraded:
            return "FacilityUpgraded";
    }
    return "?";
}

RunRecorder::RunRecorder(platform::World& world, platform::SceneManager& scenes)
    : world_(world), scenes_(scenes) {
    // A listener of its own that outlives every level, so that no broadcast of the run is missed.
    platform::SceneObject& host = world.CreateObject("~RunRecorder");
    world.DontDestroyOnLoad(host);
    platform::Behaviour& listener = host.AddComponent<platform::Behaviour>();
    listener_ = platform::Ref<platform::Behaviour>(listener);
    // The callbacks capture `this`, so the recorder has to stay at one address while they can
    // fire; its deleted copy operations see to that.
    for (GameEvent event : ALL_EVENTS)
        tween::TweenExt::Add(listener, event, [this, event] { OnEvent(event); });
    // Loads from before the recorder existed are taken as seen. Otherwise the first AfterFrame
    // would count them and restart the level's clock.
    loadsSeen_ = scenes.History().size();
}

RunRecorder::~RunRecorder() {
    // The reference yields null if the listener is already gone. The world itself is held by plain
    // reference and must outlive the recorder.
    if (platform::Behaviour* listener = listener_.Get()) world_.DestroyImmediate(listener->GetSceneObject());
}

// Detects loads by the growth of the scene history. Two loads in one frame add 2 to
// loadsSinceCompletion_ but start the clock once, at this frame's time. Until the first load is
// seen, the clock counts from 0, the start of the run.
void RunRecorder::AfterFrame() {
    const std::size_t loads = scenes_.History().size();
    if (loads == loadsSeen_) return;
    loadsSinceCompletion_ += static_cast<int>(loads - loadsSeen_);
    loadsSeen_ = loads;
    levelStartedAt_ = world_.GetTime().unscaledTime;
    // The counters run for the whole run, so a level's own upgrades are the difference to this
    // baseline.
    upgradesAtLevelStart_ = counts_[static_cast<std::size_t>(GameEvent::FacilityUpgraded)];
}

void RunRecorder::OnEvent(GameEvent event) {
    // Counted before the early return, so that LevelComplete itself is in the totals too.
    counts_[static_cast<std::size_t>(event)] += 1;
    if (event != GameEvent::LevelComplete) return;
    const double now = world_.GetTime().unscaledTime;
    // Follows the member order of LevelCompletion. Scene index 2, loaded at 300 s and completed at
    // 552 s, gives level 1, simSeconds 252 and atSimSeconds 552; with 14 upgrades counted in all
    // and 5 at the load, upgrades is 9.
    completions_.push_back(
        {scenes_.ActiveSceneIndex() - 1, now - levelStartedAt_, now,
         game::PlayerRes::GetRes(game::ResourceType::Coin),
         counts_[static_cast<std::size_t>(GameEvent::FacilityUpgraded)] - upgradesAtLevelStart_});
    // From here on AfterFrame counts up again, which is how a caller can tell that a scene has
    // loaded since this completion.
    loadsSinceCompletion_ = 0;
}

double RunRecorder::LastCompletionAt() const {
    // 0 also stands for no completion yet; Completions() tells the two apart.
    return completions_.empty() ? 0 : completions_.back().atSimSeconds;
}

Json RunRecorder::EventsJson() const {
    Json events = Json::object();
    // Events that were never seen are written as 0, so the object has the same members for every
    // run.
    for (GameEvent event : ALL_EVENTS)
        events[GameEventName(event)] = counts_[static_cast<std::size_t>(event)];
    return events;
}

Json RunRecorder::CompletionsJson() const {
    Json list = Json::array();
    for (const LevelCompletion& c : completions_) {
        list.push_back({{"level", c.level},
                        {"simSeconds", c.simSeconds},
                        {"atSimSeconds", c.atSimSeconds},
                        {"coins", c.coins},
                        {"upgrades", c.upgrades}});
    }
    return list;
}

Json WalletJson() {
    const game::PlayerRes* wallet = game::PlayerRes::instance.Get();
    if (!wallet) return nullptr;
    return platform::FieldCodec<game::SaveResDict>::Write(wallet->saveResources);
}

Json FacilitiesJson() {
    const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get();
    if (!registry) return nullptr;
    Json list = Json::array();
    for (const platform::Ref<game::Facility>& ref : registry->facilities) {
        const game::Facility* facility = ref.Get();
        // References whose facility no longer exists are left out, so the list can be shorter than
        // the registry.
        if (!facility) continue;
        const platform::SceneObject& object = facility->GetSceneObject();
        // typeid on the dereferenced pointer gives the object's actual class, not the base, so the
        // registry finds the derived type's name. A type it does not know is written as
        // "Facility".
        const platform::TypeInfo* type =
            platform::TypeRegistry::Global().Find(std::type_index(typeid(*facility)));
        Json entry = {
            {"type", type ? type->name : "Facility"},
            {"name", object.GetName()},
            {"guid", object.GetGuid() ? Json(object.GetGuid()->ToString()) : Json(nullptr)},
            {"visible", object.IsActiveInHierarchy()},
            {"mainData", platform::FieldCodec<game::FacilityData>::Write(facility->mainData)},
        };
        // Only these three classes get a "piles" member, each with the piles it has; for other
        // facilities the member is absent rather than null.
        if (const auto* factory = dynamic_cast<const game::FactoryFC*>(facility)) {
            entry["piles"] = {{"raw", PileJson(factory->rawMatPile)},
                              {"product", PileJson(factory->productPile)},
                              {"onLine", factory->productsOnLine()}};
        } else if (const auto* market = dynamic_cast<const game::MarketFC*>(facility)) {
            entry["piles"] = {{"raw", PileJson(market->rawMatPile)},
                              {"product", PileJson(market->productPile)}};
        } else if (const auto* chest = dynamic_cast<const game::TreasureFC*>(facility)) {
            entry["piles"] = {{"product", PileJson(chest->resourcePile)}};
        }
        list.push_back(std::move(entry));
    }
    return list;
}

Json AbilitiesJson() {
    const game::PlayerAbilities* abilities = game::PlayerAbilities::instance.Get();
    // The instance is checked first, so the static getters below are called only while the
    // abilities exist.
    if (!abilities) return nullptr;
    return {{"farmToolLevel", abilities->farmToolLevel},
            {"movementLevel", abilities->movementLevel},
            {"stackCountLevel", abilities->stackCountLevel},
            {"farmToolRange", game::PlayerAbilities::FarmToolRange()},
            {"movementSpeed", game::PlayerAbilities::MovementSpeed()},
            {"stackCount", game::PlayerAbilities::StackCount()}};
}

Json TutorialJson(const platform::World& world) {
    const game::Tutorial* tutorial = FindIncludingDisabled<game::Tutorial>(world);
    // A disabled tutorial is found as well and reports its step with enabled false; null means
    // that none was found at all.
    if (!tutorial) return nullptr;
    return {{"step", tutorial->stepIndex}, {"enabled", tutorial->IsActiveAndEnabled()}};
}

Json LevelSequenceJson(const platform::World& world) {
    const game::LevelSequence* sequence = FindIncludingDisabled<game::LevelSequence>(world);
    if (!sequence) return nullptr;
    return {{"isFirstTimeEnteringLevel", sequence->isFirstTimeEnteringLevel}};
}

long PeakRssKiB() {
    rusage usage{};
    // 0 stands for a failed query.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // KiB on Linux
}

LevelState ReadLevelState(const platform::World& world) {
    // The order has to match the members of LevelState. All five are JSON values, so a swapped
    // pair would compile and put the wrong data under a name.
    return {WalletJson(), FacilitiesJson(), AbilitiesJson(), TutorialJson(world), LevelSequenceJson(world)};
}

Json WriteScreenshotReport(platform::World& world, const std::filesystem::path& file) {
    const platform::Status written = platform::gl::WriteScreenshot(world, file);
    // File and size are given even when the write failed; "error" is added only then.
    Json screenshot = {{"file", file.string()},
                       {"width", world.GetInput().ScreenWidth()},
                       {"height", world.GetInput().ScreenHeight()},
                       {"written", written.Ok()}};
    if (!written) screenshot["error"] = written.ErrorMessage();
    return screenshot;
}

// Takes `end` by value so that its JSON parts can be moved into the summary instead of copied.
// Each part is moved once and must not be read afterwards; the plain numbers and flags stay
// readable.
Json RunSummary(const GameHost& host, const RunRecorder& recorder, RunEnd end) {
    const platform::World& world = host.GetWorld();
    const platform::SceneManager& scenes = host.Scenes();
    const platform::SaveStore& saves = host.Saves();
    const double simSeconds = world.GetTime().unscaledTime;
    const int sceneIndex = scenes.ActiveSceneIndex();
    std::size_t started = 0;
    std::size_t finished = 0;
    // Without an analytics service both counts stay 0.
    if (const auto* analytics = world.FindService<platform::AnalyticsService>()) {
        for (const platform::AnalyticsService::Report& report : analytics->Reports()) {
            started += report.event == platform::AnalyticsService::LEVEL_STARTED ? 1 : 0;
            finished += report.event == platform::AnalyticsService::LEVEL_FINISHED ? 1 : 0;
        }
    }
    // simPerWall is guarded against a wall time of 0: 600 simulated seconds in 4 wall seconds give
    // 150, and no wall time gives 0. A missing clock start and the launch scene's level index are
    // written as null, so these members are present in every summary.
    Json summary = {
        {"frames", end.frames},
        {"simSeconds", simSeconds},
        {"wallSeconds", end.wallSeconds},
        {"simPerWall", end.wallSeconds > 0 ? simSeconds / end.wallSeconds : 0.0},
        {"scene", {{"index", sceneIndex}, {"name", scenes.ActiveSceneName()}}},
        // Level i is build index i + 1; the launch scene is no level.
        {"levelIndex", sceneIndex > 0 ? Json(sceneIndex - 1) : Json(nullptr)},
        {"levelsCompleted", recorder.CompletionsJson()},
        {"seed", end.seed},
        {"clockStart", host.ClockStart() ? Json(*host.ClockStart()) : Json(nullptr)},
        {"stoppedBySignal", end.stoppedBySignal},
        {"saveRecovered", saves.Recovery().Happened()},
        {"saveNotices", std::move(end.saveNotices)},
        {"finalSave", std::move(end.finalSave)},
        {"wallet", std::move(end.level.wallet)},
        {"facilities", std::move(end.level.facilities)},
        {"abilities", std::move(end.level.abilities)},
        {"tutorial", std::move(end.level.tutorial)},
        {"levelSequence", std::move(end.level.levelSequence)},
        {"events", recorder.EventsJson()},
        {"analytics", {{"levelStarted", started}, {"levelFinished", finished}}},
        {"peakRssKiB", PeakRssKiB()},
    };
    // The members from here on appear only when they apply, so a reader must allow for their
    // absence.
    if (end.levelsWanted) {
        summary["until"] = {{"levels", *end.levelsWanted},
                            {"completed", recorder.Completions().size()},
                            {"reached", end.untilReached}};
    }
    // The pointer is not owned; the autopilot must still exist while the summary is built.
    if (end.autopilot) {
        const std::optional<AutopilotTask>& task = end.autopilot->CurrentTask();
        summary["autopilot"] = {{"tasks", end.autopilot->TasksBegun()},
                                {"style", PlayStyleName(end.autopilot->Style())},
                                {"task", task ? Describe(*task) : "none"}};
    }
    if (!end.screenshot.is_null()) summary["screenshot"] = std::move(end.screenshot);
    if (saves.Recovery().Happened()) summary["saveRecovery"] = saves.Recovery().ToJson();
    return summary;
}

}  // namespace sw::app
