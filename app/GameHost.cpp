/*
 * Assembles a world in a fixed order: types, clock, random seed, input, asset and scene services,
 * then the save store and the console. The world owns the services while the host keeps plain
 * pointers to them, so a null save or console pointer marks a part the definition left out. When
 * assembly fails, the half-built host is destroyed and its destructor still puts the clock back.
 */
#include "app/GameHost.h"

#include <cassert>
#include <cstdio>

#include "app/RegisterTypes.h"
#include "lib/util/GameUtil.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/console/DebugConsole.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveService.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneManager.h"

namespace sw::app {

platform::Result<std::unique_ptr<GameHost>> GameHost::Start(const GameHostDef& def) {
    // The constructor is private, so std::make_unique could not reach it. The host stays at one
    // heap address, which the lambdas capturing `this` rely on.
    std::unique_ptr<GameHost> host(new GameHost());
    if (platform::Status assembled = host->Assemble(def); !assembled)
        return platform::Error{assembled.ErrorMessage()};
    return host;
}

platform::Status GameHost::Assemble(const GameHostDef& def) {
    RegisterAllTypes();
    // Before the save store opens: what it names or stamps reads this clock.
    if (def.simulatedClockStart) {
        // Also the destructor's flag that a clock was installed, so it is set even if a later step
        // fails.
        clockStart_ = def.simulatedClockStart;
        // With a start of 1000 and 90 s of unscaled time, the clock stands at second 1090.
        previousClock_ = platform::SetActiveClock(std::make_shared<platform::SimulatedClock>(
            *clockStart_ * platform::TICKS_PER_SECOND, [this] { return world_.GetTime().unscaledTime; }));
    }
    if (def.seed) lib::GameUtil::SetRandomSeed(*def.seed);
    if (def.input) {
        world_.GetInput().SetSource(def.input);
    } else {
        auto scripted = std::make_shared<platform::ScriptedInput>();
        // Taken before the move below, which leaves `scripted` empty.
        scripted_ = scripted.get();
        world_.GetInput().SetSource(std::move(scripted));
    }
    assets_ = &world_.AddService(std::make_unique<platform::AssetDatabase>(world_, def.assets));
    scenes_ = &world_.AddService(std::make_unique<platform::SceneManager>(world_, *assets_));
    if (def.saves) {
        saves_ = &world_.AddService(std::make_unique<platform::SaveService>(
            def.saveFile.empty() ? platform::DefaultSaveFile() : def.saveFile,
            def.lockSave ? platform::SaveService::GameOptions() : platform::SaveStoreOptions{}));
        if (!saves_->GetStore().IsOpen()) {
            return platform::Error{"cannot open the save file " + saves_->GetStore().File().string() + ": " +
                                   saves_->GetStore().OpenProblem()};
        }
        startNotices_ = platform::StartNotices(saves_->GetStore());
        if (def.tellStartNotices) {
            for (const std::string& notice : startNotices_)
                std::fprintf(stderr, "sugarworks: %s\n", notice.c_str());
        }
        // The file goes into the save file's folder, so without a save store the analyticsFile
        // setting has no effect.
        if (def.analyticsFile) {
            platform::AnalyticsService::Of(world_).SetFile(saves_->GetStore().File().parent_path() /
                                                           platform::AnalyticsService::FILE_NAME);
        }
    }
    if (def.console) RegisterHostCommands();
    return platform::OkStatus();
}

GameHost::~GameHost() {
    // The clock goes back first: it reads this world's time.
    if (clockStart_) platform::SetActiveClock(std::move(previousClock_));
}

platform::SaveStore& GameHost::Saves() const {
    assert(saves_ && "the host was started without a save store");
    return saves_->GetStore();
}

void GameHost::Quit() {
    if (quitSent_) return;
    // Set before sending, so a Quit called from within the quit handling returns at once.
    quitSent_ = true;
    world_.SendApplicationQuit();
}

// The host's own commands; the level's come from its Cheat.
void GameHost::RegisterHostCommands() {
    console_ = &platform::DebugConsole::Of(world_);
    // Both commands ignore the optional number.
    console_->Register("pause", "sends the application pause (the game saves)",
                       [this](std::optional<int>) { world_.SendApplicationPause(true); });
    console_->Register("resume", "sends the application resume (the game saves)",
                       [this](std::optional<int>) { world_.SendApplicationPause(false); });
}

}  // namespace sw::app
