// The windowed game's wiring, with SDL events pushed into its queue as a window system would send
// them: focus and minimising pause (the game saves) and resume, closing quits after the save, the
// sound and haptics toggles are remembered from one run to the next, and the console's line runs
// commands. The window is hidden (SDL's offscreen driver where there is no display); where none
// can be opened the tests skip.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppOverlay.h"
#include "app/AppSettings.h"
#include "app/WindowedPlay.h"
#include "game/player/PlayerRes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/haptics/HapticsService.h"
#include "platform/render/gl/Image.h"
#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

constexpr float DT = 1.0f / 60.0f;
constexpr int WIDTH = 400;
constexpr int HEIGHT = 500;

void Push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    Push(e);
}

void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    Push(e);
}

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
    Push(e);
}

class Windowed : public testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("sw-window-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    [[nodiscard]] PlayOptions Options(bool console = false) const {
        PlayOptions options;
        options.assets = SW_SOURCE_ASSETS;
        options.saveFile = dir / "save.db";
        options.size = {WIDTH, HEIGHT};
        options.hidden = true;
        options.soundDevice = false;
        options.consoleOn = console;
        return options;
    }
    // Opens the game, or says why not (the caller skips).
    std::unique_ptr<WindowedGame> Open(const PlayOptions& options, std::string& whyNot) {
        auto opened = WindowedGame::Open(options);
        if (!opened) {
            whyNot = opened.ErrorMessage();
            return nullptr;
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the new window itself sent
        return std::move(opened.Value());
    }
    static void RunUntilLevel(WindowedGame& game) {
        for (int i = 0;
             i < 120 && game.GetWorld().FindService<platform::SceneManager>()->ActiveSceneIndex() < 1; ++i)
            ASSERT_TRUE(game.Frame(DT));
        ASSERT_GE(game.GetWorld().FindService<platform::SceneManager>()->ActiveSceneIndex(), 1);
    }
    // The save as a later run finds it; only once the game has let go of the file.
    [[nodiscard]] std::unique_ptr<platform::SaveStore> Store() const {
        return platform::SaveStore::Open(dir / "save.db");
    }
    // What the running game has committed: it holds its file exclusively, so nothing else reads it.
    [[nodiscard]] static platform::SaveStore& GameStore(WindowedGame& game) {
        return platform::SaveService::Store(game.GetWorld());
    }
};

#define SW_OPEN_OR_SKIP(game, options)                          \
    std::string whyNot;                                         \
    std::unique_ptr<WindowedGame> game = Open(options, whyNot); \
    if (!game) GTEST_SKIP() << "no window can be opened here: " << whyNot

TEST_F(Windowed, FocusAndMinimisingPauseAndSaveResumeStepsAgainClosingQuitsAfterTheSave) {
    SW_OPEN_OR_SKIP(game, Options());
    RunUntilLevel(*game);
    EXPECT_EQ(game->Title(), "sugarworks - level 1");
    // The level's keys are written by the game manager's save, not before.
    const std::string key = "PlayerAbilities/MOVEMENT";
    ASSERT_FALSE(GameStore(*game).HasKey(key));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_TRUE(game->Paused());
    EXPECT_TRUE(GameStore(*game).HasKey(key)) << "the pause saves";
    const std::uint64_t steps = game->Steps();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(game->Frame(DT));
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(game->Steps(), steps) << "a paused game does not step";

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_TRUE(game->Paused()) << "still minimised";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_FALSE(game->Paused());
    EXPECT_EQ(game->Steps(), steps + 1);

    // Closing: the loop ends, and the quit saves what the level has now.
    ASSERT_TRUE(GameStore(*game).Delete(key));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(game->Frame(DT));
    EXPECT_FALSE(GameStore(*game).HasKey(key));
    game->Quit();
    EXPECT_TRUE(GameStore(*game).HasKey(key)) << "the quit saves";
}

TEST_F(Windowed, TheTogglesAreRememberedFromOneRunToTheNext) {
    {
        SW_OPEN_OR_SKIP(game, Options());
        EXPECT_TRUE(game->Overlay().Settings().sound);
        EXPECT_TRUE(game->Overlay().Settings().haptics);
        // M by key; haptics by a click on its toggle (top right, the second one).
        PushKey(SDL_SCANCODE_M, true);
        ASSERT_TRUE(game->Frame(DT));
        PushKey(SDL_SCANCODE_M, false);
        ASSERT_TRUE(game->Frame(DT));
        EXPECT_FALSE(game->Overlay().Settings().sound);

        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = SDL_PRESSED;
        click.button.x = WIDTH - 16 - 95;
        click.button.y = 76 + 26;
        Push(click);
        ASSERT_TRUE(game->Frame(DT));
        click.type = SDL_MOUSEBUTTONUP;
        click.button.state = SDL_RELEASED;
        Push(click);
        ASSERT_TRUE(game->Frame(DT));
        EXPECT_FALSE(game->Overlay().Settings().haptics);
        EXPECT_EQ(platform::HapticsService::Of(game->GetWorld()).Backend().Name(), "null");
        game->Quit();
    }
    const AppSettings stored = AppSettings::Load(*Store());
    EXPECT_FALSE(stored.sound);
    EXPECT_FALSE(stored.haptics);

    std::string whyNot;
    std::unique_ptr<WindowedGame> again = Open(Options(), whyNot);
    ASSERT_NE(again, nullptr) << whyNot;
    EXPECT_FALSE(again->Overlay().Settings().sound);
    EXPECT_FALSE(again->Overlay().Settings().haptics);
    PushKey(SDL_SCANCODE_M, true);
    ASSERT_TRUE(again->Frame(DT));
    EXPECT_TRUE(again->Overlay().Settings().sound);
    EXPECT_TRUE(AppSettings::Load(GameStore(*again)).sound);
}

TEST_F(Windowed, EverySoundAlsoFlashes) {
    SW_OPEN_OR_SKIP(game, Options());
    game->Overlay().SetSound(false);  // silent, and still seen
    EXPECT_EQ(game->Overlay().CueAlpha(), 0.0f);
    const auto clip = platform::AudioClip::FromPcm("beep", {{0, 100, 0, -100}, 8000, 1});
    (void)platform::AudioService::Of(game->GetWorld()).Start(*clip, {});
    EXPECT_GT(game->Overlay().CueAlpha(), 0.5f);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(game->Overlay().CueAlpha(), 0.0f) << "the flash is brief";
}

TEST_F(Windowed, TheConsoleLineRunsWhatIsTypedAndHoldsTheKeysBack) {
    SW_OPEN_OR_SKIP(game, Options(true));
    RunUntilLevel(*game);
    AppOverlay& overlay = game->Overlay();
    ASSERT_TRUE(overlay.ConsoleAvailable());
    PushKey(SDL_SCANCODE_GRAVE, true);
    ASSERT_TRUE(game->Frame(DT));
    ASSERT_TRUE(overlay.ConsoleOpen());

    PushText("`");  // the key that opened it types nothing
    PushText("pau");
    PushText("sx");
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushText("e");
    PushKey(SDL_SCANCODE_M, true);  // typed, not the sound toggle
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(overlay.ConsoleLine(), "pause");
    EXPECT_TRUE(overlay.Settings().sound);

    PushKey(SDL_SCANCODE_RETURN, true);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(overlay.ConsoleAnswer(), "pause: ok");
    EXPECT_TRUE(GameStore(*game).HasKey("PlayerAbilities/MOVEMENT")) << "the pause command saved";

    PushText("nonsense");
    PushKey(SDL_SCANCODE_RETURN, true);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_NE(overlay.ConsoleAnswer().find("pause"), std::string::npos) << "the list of commands";

    auto& scenes = *game->GetWorld().FindService<platform::SceneManager>();
    const std::size_t loads = scenes.History().size();
    PushKey(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(game->Frame(DT));
    EXPECT_FALSE(overlay.ConsoleOpen());
    PushKey(SDL_SCANCODE_ESCAPE, false);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(scenes.History().size(), loads) << "the Escape that closed the console is not the reset key";

    // With the console closed, Escape is the level's reset key.
    PushKey(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(game->Frame(DT));
    PushKey(SDL_SCANCODE_ESCAPE, false);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game->Frame(DT));
    EXPECT_EQ(scenes.History().size(), loads + 1);
    EXPECT_EQ(scenes.History().back(), scenes.History()[loads - 1]) << "the same level again";
}

// `play --console` lines run once the level does; a line that cannot run is told on stderr, and
// the player at the window plays on. The last frame can be kept as a picture (`--screenshot`).
TEST_F(Windowed, CommandLineConsoleLinesRunAndOneThatCannotIsToldAndThePlayGoesOn) {
    PlayOptions options = Options(true);
    options.console = {{std::nullopt, "coin 4"}, {std::nullopt, "bogus 2"}};
    SW_OPEN_OR_SKIP(game, options);
    RunUntilLevel(*game);
    testing::internal::CaptureStderr();
    const bool goesOn = game->Frame(DT) && game->Frame(DT);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(goesOn);
    EXPECT_NE(told.find("--console \"bogus 2\": unknown command 'bogus'"), std::string::npos) << told;
    EXPECT_EQ(game::PlayerRes::GetRes(game::ResourceType::Coin), 4) << "the good line ran";

    const fs::path shot = dir / "last.png";
    ASSERT_TRUE(game->WriteScreenshot(shot).Ok());
    const platform::Result<platform::gl::Image> read = platform::gl::ReadPng(shot);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value().width, game->GetWindow().Width());
    EXPECT_EQ(read.Value().height, game->GetWindow().Height());
}

TEST(AppSettings, AbsentOrMisshapenValuesReadAsOn) {
    const fs::path file = fs::temp_directory_path() / ("sw-settings-" + std::to_string(::getpid()) + ".db");
    fs::remove(file);
    {
        auto store = platform::SaveStore::Open(file);
        AppSettings fresh = AppSettings::Load(*store);
        EXPECT_TRUE(fresh.sound);
        EXPECT_TRUE(fresh.haptics);
        ASSERT_TRUE(store->SaveJson(AppSettings::SOUND_KEY, "off"));
        ASSERT_TRUE(store->SaveJson(AppSettings::HAPTICS_KEY, false));
        const AppSettings read = AppSettings::Load(*store);
        EXPECT_TRUE(read.sound) << "a text is not a setting";
        EXPECT_FALSE(read.haptics);
    }
    fs::remove(file);
}

}  // namespace
}  // namespace sw::app
