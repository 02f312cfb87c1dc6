// sandbox: shows one scene file, to look at components and the renderer without the game.
//
//   sandbox scenes/shapes.json --out shot.png [--size 800x1000] [--frames 30]   (offscreen)
//   sandbox scenes/shapes.json --window                                          (until closed)
//   sandbox input.json --out shot.png --frames 20 --axis Horizontal=1 --drag 270,480,500,600
//
// The scene is stepped at 60 frames a second for --frames frames (1 by default) before the
// picture is taken; in a window it runs until the window closes (WASD/arrows, Q/E, Space, Esc and
// the pointer are the window's input). Offscreen, --axis NAME=VALUE holds a named axis for every
// frame and --drag X1,Y1,X2,Y2 presses the pointer at the first point (pixels from the bottom
// left) on the first frame and drags it to the second for the rest. Asset references ("asset:...") resolve
// under --assets (the game's assets by default). Exit status: 0 done, 1 the scene or the renderer failed, 2
// bad arguments.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/World.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"
#include "tools/sandbox/InputShowcase.h"
#include "tools/sandbox/Replay.h"

namespace {

using namespace sw;

constexpr float DT = 1.0f / 60.0f;

bool ParseAxis(const std::string& text, std::string& name, float& value) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    name = text.substr(0, equals);
    char* end = nullptr;
    const std::string number = text.substr(equals + 1);
    value = std::strtof(number.c_str(), &end);
    return !number.empty() && end && *end == '\0';
}

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

platform::Status LoadSceneFile(platform::SceneManager& scenes, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return platform::Error{file.string() + ": cannot open"};
    std::stringstream text;
    text << in.rdbuf();
    platform::Json document;
    try {
        document = platform::Json::parse(text.str());
    } catch (const platform::Json::parse_error& e) {
        return platform::Error{file.string() + ": not valid JSON: " + e.what()};
    }
    return scenes.LoadDocumentNow(document, file.filename().string());
}

int RunWindow(app::GameHost& host, int width, int height) {
    platform::World& world = host.GetWorld();
    auto opened = platform::Window::Open({.title = "sugarworks sandbox", .width = width, .height = height});
    if (!opened) {
        std::fprintf(stderr, "sandbox: %s\n", opened.ErrorMessage().c_str());
        return 1;
    }
    platform::Window& window = *opened.Value();
    world.GetInput().SetSource(window.Input());
    window.onPause = [&world](bool paused) { world.SendApplicationPause(paused); };
    auto made = platform::gl::SceneRenderer::CreateFor(window.Context(), window.Width(), window.Height());
    if (!made) {
        std::fprintf(stderr, "sandbox: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    platform::gl::SceneRenderer& renderer = *made.Value();
    auto last = std::chrono::steady_clock::now();
    while (window.PumpEvents()) {
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (window.Paused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        world.Step(elapsed);
        if (renderer.Width() != window.Width() || renderer.Height() != window.Height())
            (void)renderer.Resize(window.Width(), window.Height());
        renderer.Render(world);
        renderer.Present();
        window.SwapBuffers();
    }
    host.Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Shows a scene file in a window or writes what its main camera sees as a PNG."};
    std::string scene;
    std::string out;
    std::string size = "540x960";
    std::string assets = SW_SOURCE_ASSETS;
    int frames = 1;
    bool window = false;
    std::vector<std::string> axes;
    std::vector<float> drag;
    cli.add_option("scene", scene, "the scene file (JSON)")->required();
    cli.add_option("--out", out, "write the picture here (offscreen)");
    cli.add_option("--size", size, "WIDTHxHEIGHT in pixels")->capture_default_str();
    cli.add_option("--frames", frames, "frames stepped before the picture")->check(CLI::PositiveNumber);
    cli.add_option("--assets", assets, "the assets folder")->capture_default_str();
    cli.add_flag("--window", window, "show the scene in a window until it is closed");
    cli.add_option("--axis", axes, "offscreen: hold a named axis, NAME=VALUE (repeatable)");
    cli.add_option("--drag", drag, "offscreen: press at X1,Y1 on the first frame, then drag to X2,Y2")
        ->delimiter(',')
        ->expected(4);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    int width = 0;
    int height = 0;
    if (!ParseSize(size, width, height) || (!window && out.empty())) {
        std::fprintf(stderr, "sandbox: give --out FILE.png or --window, and --size as WIDTHxHEIGHT\n%s",
                     cli.help().c_str());
        return 2;
    }
    std::filesystem::path scenePath = scene;
    // A bare name finds the sandbox's own scenes.
    if (!std::filesystem::exists(scenePath)) scenePath = std::filesystem::path(SW_SANDBOX_SCENES) / scene;

    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "sw-sandbox" / "save.db";
    std::filesystem::create_directories(saves.parent_path());
    // A fixed seed, so that a scene with random spreads draws the same picture every time.
    auto started = app::GameHost::Start({.assets = assets, .saveFile = saves, .seed = 1});
    if (!started) {
        std::fprintf(stderr, "sandbox: %s\n", started.ErrorMessage().c_str());
        return 1;
    }
    app::GameHost& host = *started.Value();
    platform::World& world = host.GetWorld();
    platform::SceneManager& scenes = host.Scenes();
    platform::TypeRegistry::Global().Register<sandbox::InputShowcase>("InputShowcase");
    platform::TypeRegistry::Global().Register<sandbox::Replay>("Replay");
    platform::ScriptedInput* input = host.ScriptedInput();
    input->SetScreenSize(width, height);

    if (platform::Status loaded = LoadSceneFile(scenes, scenePath); !loaded) {
        std::fprintf(stderr, "sandbox: %s\n", loaded.ErrorMessage().c_str());
        return 1;
    }
    if (window) return RunWindow(host, width, height);

    for (const std::string& axis : axes) {
        std::string name;
        float value = 0;
        if (!ParseAxis(axis, name, value)) {
            std::fprintf(stderr, "sandbox: --axis wants NAME=VALUE, not '%s'\n", axis.c_str());
            return 2;
        }
        input->SetAxis(name, value);
    }
    if (!drag.empty()) input->PointerDown({drag[0], drag[1]});
    for (int i = 0; i < frames; ++i) {
        world.Step(DT);
        if (!drag.empty()) input->PointerMove({drag[2], drag[3]});
    }
    auto made = platform::gl::SceneRenderer::CreateOffscreen(width, height);
    if (!made) {
        std::fprintf(stderr, "sandbox: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    made.Value()->Render(world);
    if (platform::Status written = made.Value()->WritePng(out); !written) {
        std::fprintf(stderr, "sandbox: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    std::printf("sandbox: %s (%dx%d, %d draw calls, %s)\n", out.c_str(), width, height,
                made.Value()->LastFrame().drawCalls, made.Value()->Description().c_str());
    return 0;
}
