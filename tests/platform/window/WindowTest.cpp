// The window's application events: pause and resume once per change, quit once. The window is
// real (hidden; SDL's offscreen driver where there is no display) and skipped without one.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace sw::test {
namespace {

using namespace platform;

// Fields other than the type and the window event id stay zero, the SDL window id included.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// The window's callbacks write into this struct through a raw pointer, so it has to stay at one
// address for as long as the window can call them.
struct Opened {
    std::unique_ptr<Window> window;
    std::vector<bool> pauses;
    int quits = 0;
};

// Gives null when no window can be opened, which each test turns into a skip rather than a
// failure.
std::unique_ptr<Opened> Open() {
    auto opened = Window::Open({.title = "test", .width = 64, .height = 64, .hidden = true});
    if (!opened) return nullptr;
    auto made = std::make_unique<Opened>();
    made->window = std::move(opened.Value());
    // The captured pointer stays good after the return: moving the unique_ptr hands over ownership
    // but leaves the struct where it is on the heap.
    made->window->onPause = [p = made.get()](bool paused) { p->pauses.push_back(paused); };
    made->window->onQuit = [p = made.get()] { ++p->quits; };
    return made;
}

// Lost focus and minimising are two separate reasons to pause. The first one reports the pause,
// the second adds no report, and the resume waits until both have gone.
TEST(Window, FocusAndMinimisingPauseOnceAndResumeWhenBothAreBack) {
    auto w = Open();
    if (!w) GTEST_SKIP() << "no window can be opened here";
    Window& window = *w->window;
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(w->pauses, std::vector<bool>{true});
    EXPECT_TRUE(window.Paused());
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    EXPECT_EQ(w->pauses, std::vector<bool>{true});
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(w->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.Paused());
}

TEST(Window, LosingFocusLetsGoOfHeldInput) {
    auto w = Open();
    if (!w) GTEST_SKIP() << "no window can be opened here";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    w->window->HandleEvent(key);
    InputSnapshot frame;
    w->window->Input()->Poll(frame);
    // Asserted first, because the key reading as up later would prove nothing if the press had
    // never arrived.
    ASSERT_TRUE(frame.keys[static_cast<std::size_t>(Key::W)]);
    // No key-up event is sent, so the release seen by the next poll can come only from the loss of
    // focus.
    w->window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    w->window->Input()->Poll(frame);
    EXPECT_FALSE(frame.keys[static_cast<std::size_t>(Key::W)]);
}

// Shares its name with the platform's key type. Name lookup before "::" ignores functions, so
// Key::D below still means the type.
SDL_Event Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    return e;
}

TEST(Window, AKeyPressTakenByTheAppNeverReachesTheGameButItsReleaseDoes) {
    auto w = Open();
    if (!w) GTEST_SKIP() << "no window can be opened here";
    std::vector<KeyPress> seen;
    std::string typed;
    // Returning true takes the press away from the game's input. D returns false and gets through,
    // while Escape is held back.
    w->window->onKey = [&seen](const KeyPress& press) {
        seen.push_back(press);
        return press.key == Key::Escape;
    };
    w->window->onText = [&typed](std::string_view text) { typed += text; };
    InputSnapshot frame;

    w->window->HandleEvent(Key(SDL_SCANCODE_D, true));
    w->window->HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
    w->window->Input()->Poll(frame);
    EXPECT_TRUE(frame.keys[static_cast<std::size_t>(Key::D)]);
    EXPECT_FALSE(frame.keys[static_cast<std::size_t>(Key::Escape)]);
    // at() throws for an unknown name, so this also checks that the button has an entry while it
    // is up.
    EXPECT_FALSE(frame.buttons.at("Esc"));

    // The app takes D's release too, but the game must not keep D held.
    w->window->onKey = [](const KeyPress&) { return true; };
    w->window->HandleEvent(Key(SDL_SCANCODE_D, false));
    w->window->Input()->Poll(frame);
    EXPECT_FALSE(frame.keys[static_cast<std::size_t>(Key::D)]);

    // The handler put in for D's release records nothing, so the list still holds just the two
    // presses.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].key, Key::Escape);
    EXPECT_TRUE(seen[1].down);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last two bytes are one accented letter in UTF-8; they must reach the callback unchanged.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "h\xc3\xa9");
    w->window->HandleEvent(text);
    EXPECT_EQ(typed, "h\xc3\xa9");
}

TEST(Window, ClosingAsksToQuitOnce) {
    auto w = Open();
    if (!w) GTEST_SKIP() << "no window can be opened here";
    EXPECT_TRUE(w->window->PumpEvents());
    w->window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Closing a window can bring both a close event and a quit event, so the second must not count
    // again.
    w->window->HandleEvent(quit);
    EXPECT_EQ(w->quits, 1);
    EXPECT_TRUE(w->window->QuitRequested());
    EXPECT_FALSE(w->window->PumpEvents());
}

}  // namespace
}  // namespace sw::test
