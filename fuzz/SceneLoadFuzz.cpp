// Fuzz target: the scene loader, on the game's own component types and assets folder, as
// `check-assets` and a level load read a scene file. A refused document must leave nothing behind.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/RegisterTypes.h"
#include "platform/core/World.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/BoundedJson.h"
#include "platform/scene/SceneLoader.h"
#include "platform/core/Log.h"

namespace {

struct Loader {
    Loader() {
        sw::app::RegisterAllTypes();
        assets = &world.AddService(std::make_unique<sw::platform::AssetDatabase>(world, SW_FUZZ_ASSETS));
    }
    sw::platform::World world;
    sw::platform::AssetDatabase* assets = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sw::platform;
    // Never destroyed: a world torn down among the process's static destructors would outlive the
    // object table it points into.
    static Loader& loader = *new Loader;
    static LogCapture quiet;  // data asset problems are logged, and would drown the fuzzer's output
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<Json> document = ParseBoundedJson(text);
    if (!document) return 0;
    const std::size_t before = loader.world.Roots().size();
    Result<std::vector<SceneObject*>> roots = LoadDocument(*loader.assets, document.Value(), "fuzz.json");
    if (!roots) {
        if (loader.world.Roots().size() != before) std::abort();
        return 0;
    }
    for (SceneObject* root : roots.Value())
        loader.world.DestroyImmediate(*root);
    return 0;
}
