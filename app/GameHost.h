#pragma once
// The one way the game's world is put together: every type registered, the assets, the scenes,
// the save store, the input, and what else the definition asks for. The headless run, the window,
// the asset check, the sandbox and the test world each start one and then drive its world.
//
//   auto started = GameHost::Start({.assets = folder, .saveFile = file, .console = true});
//   if (!started) { the save store could not be opened: started.ErrorMessage() }
//   GameHost& host = *started.Value();
//   host.Scenes().LoadNow(0);                    // the launch scene
//   while (...) host.GetWorld().Step(dt);
//   host.Quit();                                 // the game saves
//
// The host never loads a scene and never steps: what runs, and when, is the caller's loop. It
// sends the application quit only when asked (Quit), since a caller may want the level's state
// first.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/Result.h"

namespace sw::platform {
class AssetDatabase;
class Clock;
class DebugConsole;
class InputSource;
class SaveService;
class SaveStore;
class SceneManager;
class ScriptedInput;
}  // namespace sw::platform

namespace sw::app {

struct GameHostDef {
    std::filesystem::path assets{};
    // Without a save store the world can only read assets (the asset check).
    bool saves = true;
    std::filesystem::path saveFile{};  // empty: the player's default save file
    // The world's input; none gives a scripted input of the host's own (ScriptedInput()), which
    // tests, the autopilot and a headless screen size drive.
    std::shared_ptr<platform::InputSource> input{};
    // Seeds the game's random engine; none leaves it as it is.
    std::optional<std::uint32_t> seed{};
    // Installs, for the host's life, a wall clock that reads this Unix second plus the world's
    // unscaled time, so that offline production in a fast run sees the time the run simulated.
    // None leaves the active clock (the real one, or a test's).
    std::optional<std::int64_t> simulatedClockStart{};
    // The debug console, with the host's own commands (pause, resume); made before any scene so
    // that a level's cheats find it when they wake. Off, the world has no console at all.
    bool console = false;
    // Appends the analytics reports to analytics.jsonl beside the save file.
    bool analyticsFile = false;
    // Locks the save file for the host's life, as a running game does: a second game on the same
    // save is refused. Off for tools and tests that look at a save alongside.
    bool lockSave = false;
    // Prints the save's start-up notices (a restored backup, a read-only file) on stderr, once,
    // for the player at a terminal. The game's hosts ask for it; tools and tests do not.
    bool tellStartNotices = false;
};

class GameHost {
  public:
    // Fails only when the save store cannot be opened.
    [[nodiscard]] static platform::Result<std::unique_ptr<GameHost>> Start(const GameHostDef& def);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    [[nodiscard]] platform::World& GetWorld() { return world_; }
    [[nodiscard]] const platform::World& GetWorld() const { return world_; }
    [[nodiscard]] platform::AssetDatabase& Assets() const { return *assets_; }
    [[nodiscard]] platform::SceneManager& Scenes() const { return *scenes_; }
    // Only with a save store (GameHostDef::saves).
    [[nodiscard]] platform::SaveStore& Saves() const;
    [[nodiscard]] bool HasSaves() const { return saves_ != nullptr; }
    // The host's scripted input; null when the definition gave an input of its own.
    [[nodiscard]] platform::ScriptedInput* ScriptedInput() const { return scripted_; }
    // Null when the console is off.
    [[nodiscard]] platform::DebugConsole* Console() const { return console_; }
    // Unix seconds where the simulated clock started; none on the clock that was active.
    [[nodiscard]] std::optional<std::int64_t> ClockStart() const { return clockStart_; }
    // What the player is told about the save at start; empty without a save store or when all is
    // well. Read once, when the store opened: later writes do not change what was found then.
    [[nodiscard]] const std::vector<std::string>& StartNotices() const { return startNotices_; }

    // Sends the application quit, once (the game saves).
    void Quit();

  private:
    GameHost() = default;
    [[nodiscard]] platform::Status Assemble(const GameHostDef& def);
    void RegisterHostCommands();

    platform::World world_;
    platform::AssetDatabase* assets_ = nullptr;
    platform::SceneManager* scenes_ = nullptr;
    platform::SaveService* saves_ = nullptr;
    platform::ScriptedInput* scripted_ = nullptr;
    platform::DebugConsole* console_ = nullptr;
    // Put back when the host ends, before the world goes.
    std::shared_ptr<const platform::Clock> previousClock_;
    std::optional<std::int64_t> clockStart_;
    std::vector<std::string> startNotices_;
    bool quitSent_ = false;
};

}  // namespace sw::app
