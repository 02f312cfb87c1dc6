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
// With --passes, FRAMES more frames are drawn after those with the GL finished after every pass,
// and each pass (FrameDrawer.h names them) gets, per frame:
//   render.level1.threads_N.pass.P.ms          its time, the GL's work included
//   render.level1.threads_N.pass.P.fragments   fragments that passed the depth test (the
//                                              opaque pass's over the frame's pixels is its overdraw)
//   render.level1.threads_N.pass.P.draw_calls  and .instances
// These frames are slower than the others (nothing overlaps), so they add no fps.
//
// Usage: level_render_bench [--frames N] [--passes]

#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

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

// Finishes the GL at each end of a pass, so that the time between is the pass's own.
class PassTimer : public platform::gl::PassProbe {
  public:
    struct Totals {
        double ms = 0;
        double fragments = 0;
        double drawCalls = 0;
        double instances = 0;
    };

    PassTimer() { glGenQueries(1, &query_); }
    ~PassTimer() override { glDeleteQueries(1, &query_); }
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    void Begin(std::string_view /*pass*/) override {
        glFinish();
        start_ = std::chrono::steady_clock::now();
        glBeginQuery(GL_SAMPLES_PASSED, query_);
    }
    void End(std::string_view pass, const platform::gl::FrameStats& frame) override {
        glEndQuery(GL_SAMPLES_PASSED);
        glFinish();
        Totals& totals = Find(pass);
        totals.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        GLuint samples = 0;
        glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &samples);
        totals.fragments += samples;
        // The counts are the frame's so far: a pass's are what it added.
        totals.drawCalls += frame.drawCalls - lastCalls_;
        totals.instances += frame.instances - lastInstances_;
        lastCalls_ = frame.drawCalls;
        lastInstances_ = frame.instances;
    }
    void EndFrame() { lastCalls_ = lastInstances_ = 0; }
    // In the order the frame draws them.
    [[nodiscard]] const std::vector<std::pair<std::string, Totals>>& Passes() const { return passes_; }

  private:
    Totals& Find(std::string_view pass) {
        for (auto& [name, totals] : passes_)
            if (name == pass) return totals;
        return passes_.emplace_back(std::string(pass), Totals{}).second;
    }

    GLuint query_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::vector<std::pair<std::string, Totals>> passes_;
    int lastCalls_ = 0;
    int lastInstances_ = 0;
};

int RunChild(int frames, bool passes) {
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
        if (passes) {
            PassTimer timer;
            renderer.Value()->SetPassProbe(&timer);
            for (int i = 0; i < frames; ++i) {
                autopilot.BeforeFrame();
                world.Step(DT);
                renderer.Value()->Render(world);
                timer.EndFrame();
            }
            renderer.Value()->SetPassProbe(nullptr);
            for (const auto& [pass, totals] : timer.Passes()) {
                const std::string prefix = name + ".pass." + pass;
                std::printf("%s.ms %.3f\n", prefix.c_str(), totals.ms / frames);
                std::printf("%s.fragments %.0f\n", prefix.c_str(), totals.fragments / frames);
                std::printf("%s.draw_calls %.1f\n", prefix.c_str(), totals.drawCalls / frames);
                std::printf("%s.instances %.1f\n", prefix.c_str(), totals.instances / frames);
            }
        }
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
    bool passes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--child") {
            child = true;
        } else if (arg == "--passes") {
            passes = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: level_render_bench [--frames N] [--passes]\n");
            return 2;
        }
    }
    if (child) return RunChild(frames, passes);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    int failed = 0;
    for (int threads : THREAD_COUNTS) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
            const std::string count = std::to_string(frames);
            execl(self.c_str(), self.c_str(), "--child", "--frames", count.c_str(), passes ? "--passes" : nullptr,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
