// The renderer offscreen at 800 x 1000 (a phone-shaped frame), on whatever GL the machine has
// (Mesa's software rasteriser on machines without a GPU).
//
//   empty frame   a camera and nothing else: clearing, the passes' fixed cost, no instances
//   items/N/0     N items on screen over a ground plane: cubes, spheres, capsules and cylinders
//                 in four colours (a tenth see-through), every one casting a blob shadow, with a
//                 world text over every twentieth and a small user interface (bar, label, icon)
//   crates/N/1    the same with every item a cube, as the game's resource items are
//
// Each frame builds the draw list from the world and draws it, then waits for the GL to finish
// (real time: the rasteriser's threads do the work). The closing summary prints frames a second,
// draw calls a frame and the ratio of a frame's time to the empty frame's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "app/RegisterTypes.h"
#include "platform/core/World.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace sw::platform;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 1000;

gl::SceneRenderer* Renderer() {
    static std::unique_ptr<gl::SceneRenderer> renderer = [] {
        auto made = gl::SceneRenderer::CreateOffscreen(WIDTH, HEIGHT);
        if (!made) {
            std::fprintf(stderr, "render_bench: %s\n", made.ErrorMessage().c_str());
            return std::unique_ptr<gl::SceneRenderer>();
        }
        return std::move(made.Value());
    }();
    return renderer.get();
}

// `crates`: every item a cube, as the game's resource items are; else a mix of round meshes too.
std::string ItemsScene(int count, bool crates) {
    std::string objects =
        R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 22, -22],
        "rotation": [45, 0, 0]}, "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Ground", "transform": {"scale": [4, 1, 4]}, "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
      {"name": "Bar", "components": [{"type": "UIRect", "anchorMin": [0.1, 0.9], "anchorMax": [0.9, 0.9], "sizeDelta": [0, 30]},
                                     {"type": "UIImage", "color": [0.2, 0.9, 0.3, 1], "fill": "Horizontal", "fillAmount": 0.6}]},
      {"name": "Label", "components": [{"type": "UIRect", "anchorMin": [0.1, 0.95], "anchorMax": [0.9, 0.95], "sizeDelta": [0, 40]},
                                       {"type": "UIText", "text": "1 250 <sprite=coin>", "fontSize": 36}]},
      {"name": "Icon", "components": [{"type": "UIRect", "anchorMin": [0.9, 0.8], "anchorMax": [0.9, 0.8], "sizeDelta": [80, 80]},
                                      {"type": "ShapeImage", "shape": "Polygon", "inset": 0.5}]})";
    const char* meshes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
    const char* colors[] = {"[0.9, 0.2, 0.2, 1]", "[0.2, 0.5, 0.9, 1]", "[0.95, 0.8, 0.2, 1]",
                            "[0.3, 0.8, 0.4, 1]"};
    for (int i = 0; i < count; ++i) {
        // A square field of items, about 0.6 units apart, all inside the view.
        const int across = count <= 500 ? 25 : 50;
        const float spacing = count <= 500 ? 1.0f : 0.6f;
        const float x = (static_cast<float>(i % across) - across / 2.0f) * spacing;
        const float z =
            (static_cast<float>(i / across) - static_cast<float>(count / across) / 2.0f) * spacing;
        const std::string color = i % 10 == 9 ? "[0.8, 0.8, 1, 0.5]" : colors[(i / 4) % 4];
        objects += R"(, {"name": "Item", "transform": {"position": [)" + std::to_string(x) + ", 0.3, " +
                   std::to_string(z) +
                   R"(], "scale": [0.4, 0.3, 0.4]}, "components": [{"type": "MeshRenderer", "mesh": ")" +
                   (crates ? "Cube" : meshes[i % 4]) + R"(", "material": {"colors": {"_BaseColor": )" +
                   color + "}}}]";
        if (i % 20 == 0) {
            objects += R"(, "children": [{"name": "Tag", "transform": {"position": [0, 3, 0]},
                "components": [{"type": "WorldText", "text": "LV2", "fontSize": 0.5}]}])";
        }
        objects += "}";
    }
    return R"({"objects": [)" + objects + "]}";
}

struct Scene {
    World world;
    AssetDatabase& assets;
    SceneManager& scenes;

    Scene(int items, bool crates)
        : assets((sw::app::RegisterAllTypes(), world.AddService(std::make_unique<AssetDatabase>(
                                                   world, std::filesystem::temp_directory_path())))),
          scenes(world.AddService(std::make_unique<SceneManager>(world, assets))) {
        auto input = std::make_shared<ScriptedInput>();
        input->SetScreenSize(WIDTH, HEIGHT);
        world.GetInput().SetSource(input);
        const std::string text = items > 0 ? ItemsScene(items, crates)
                                           : R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
                                                  "components": [{"type": "Camera"}]}]})";
        if (Status loaded = scenes.LoadDocumentNow(Json::parse(text), "bench.json"); !loaded)
            std::fprintf(stderr, "render_bench: %s\n", loaded.ErrorMessage().c_str());
        world.Step(1.0f / 60);
    }
};

void BM_Frame(benchmark::State& state) {
    gl::SceneRenderer* renderer = Renderer();
    if (!renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    renderer->Render(scene.world);  // the first frame loads meshes and glyphs
    renderer->Finish();
    for (auto _ : state) {
        renderer->Render(scene.world);
        renderer->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer->LastFrame().drawCalls;
    state.counters["instances"] = renderer->LastFrame().instances;
}

BENCHMARK(BM_Frame)->Name("empty frame")->Args({0, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Name("items")->Args({500, 0})->Args({2000, 0})->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Name("crates")->Args({500, 1})->Args({2000, 1})->UseRealTime()->Unit(
    benchmark::kMillisecond);

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    struct Row {
        double millis;
        double drawCalls;
    };
    std::map<std::string, Row> rows;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const auto draws = run.counters.find("drawCalls");
            rows[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                          draws == run.counters.end() ? 0 : draws->second.value};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gl::SceneRenderer* renderer = Renderer())
        std::printf("\n%s, %d x %d\n", renderer->Description().c_str(), WIDTH, HEIGHT);
    const auto empty = reporter.rows.find("empty frame/0/0/real_time");
    for (const auto& [name, row] : reporter.rows) {
        const double ratio =
            empty != reporter.rows.end() && empty->second.millis > 0 ? row.millis / empty->second.millis : 0;
        std::printf("  %-24s %8.2f ms  %7.1f frames/s  %4.0f draw calls/frame  %5.1fx the empty frame\n",
                    name.c_str(), row.millis, row.millis > 0 ? 1000 / row.millis : 0, row.drawCalls, ratio);
    }
    return 0;
}
