// Level 1 as the player sees it, rendered offscreen at 800 x 1000 on whatever GL the machine has
// (Mesa's software rasteriser on machines without a GPU), at 1, 2 and 4 rasteriser threads.
//
// Mesa reads LP_NUM_THREADS once, when the context is made, so each thread count runs in a child
// process of its own (this program again, with --child). A child plays the level with the
// autopilot for a few seconds so that the scene is as in play, then times FRAMES frames of the
// world stepping and being drawn, counting the drawing only (build the draw list, draw, wait for
// the GL to finish). One figure a line, "render.<name> <value>", for scripts:
//   render.level1.threads_N.fps        frames a second drawn with N threads
//   render.level1.threads_N.frame_ms   the mean frame's time
//   render.level1.threads_N.cpu_ms     the processor time a frame took over all threads, which a
//                                      machine busy with other work disturbs less than the above
//
// Usage: level_render_bench [--frames N]

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "app/Runner.h"
#include "app/autopilot/Autopilot.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using namespace sw;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 1000;
constexpr int WARM_UP_FRAMES = 600;  // 10 s of play at 60 frames a second
constexpr float DT = 1.0f / 60;
constexpr int THREAD_COUNTS[] = {1, 2, 4};

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int RunChild(int frames) {
    const fs::path save = fs::temp_directory_path() / ("sw-render-bench-" + std::to_string(::getpid()) + ".db");
    int status = 1;
    {
        auto started = app::GameHost::Start({.assets = app::FindAssets(std::nullopt), .saveFile = save, .seed = 1,
                                             .simulatedClockStart = 1'700'000'000});
        if (!started) {
            std::fprintf(stderr, "level_render_bench: %s\n", started.ErrorMessage().c_str());
            return 1;
        }
        app::GameHost& host = *started.Value();
        platform::World& world = host.GetWorld();
        host.ScriptedInput()->SetScreenSize(WIDTH, HEIGHT);
        auto renderer = platform::gl::SceneRenderer::CreateOffscreen(WIDTH, HEIGHT);
        if (!renderer) {
            std::fprintf(stderr, "level_render_bench: %s\n", renderer.ErrorMessage().c_str());
            return 1;
        }
        if (platform::Status loaded = host.Scenes().LoadNow(0); !loaded) {
            std::fprintf(stderr, "level_render_bench: %s\n", loaded.ErrorMessage().c_str());
            return 1;
        }
        app::Autopilot autopilot(world, *host.ScriptedInput(), 1);
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            autopilot.BeforeFrame();
            world.Step(DT);
        }
        renderer.Value()->Render(world);  // the first frame loads meshes and glyphs
        renderer.Value()->Finish();

        std::chrono::duration<double> drawing{0};
        double processor = 0;
        for (int i = 0; i < frames; ++i) {
            autopilot.BeforeFrame();
            world.Step(DT);
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ProcessSeconds();
            renderer.Value()->Render(world);
            renderer.Value()->Finish();
            processor += ProcessSeconds() - startCpu;
            drawing += std::chrono::steady_clock::now() - start;
        }
        const char* threads = std::getenv("LP_NUM_THREADS");
        const std::string name = std::string("render.level1.threads_") + (threads ? threads : "default");
        std::printf("# %s, %d x %d, %d frames\n", renderer.Value()->Description().c_str(), WIDTH, HEIGHT, frames);
        std::printf("%s.fps %.1f\n", name.c_str(), frames / drawing.count());
        std::printf("%s.frame_ms %.2f\n", name.c_str(), 1000 * drawing.count() / frames);
        std::printf("%s.cpu_ms %.2f\n", name.c_str(), 1000 * processor / frames);
        std::fflush(stdout);
        status = 0;
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".bak", ".lock"})
        fs::remove(save.string() + suffix, ec);
    fs::remove(save.parent_path() / "analytics.jsonl", ec);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 150;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--child") {
            child = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: level_render_bench [--frames N]\n");
            return 2;
        }
    }
    if (child) return RunChild(frames);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    int failed = 0;
    for (int threads : THREAD_COUNTS) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
            const std::string count = std::to_string(frames);
            execl(self.c_str(), self.c_str(), "--child", "--frames", count.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
