#include "tests/platform/render/gl/GlTestSupport.h"

namespace sw::test {
namespace {

struct Shared {
    std::unique_ptr<platform::gl::SceneRenderer> renderer;
    std::string reason;
};

Shared& Get() {
    // Kept for the whole run: GL state is torn down with the process.
    static Shared* shared = [] {
        auto* made = new Shared();
        auto created = platform::gl::SceneRenderer::CreateOffscreen(160, 200);
        if (created)
            made->renderer = std::move(created.Value());
        else
            made->reason = created.ErrorMessage();
        return made;
    }();
    return *shared;
}

}  // namespace

platform::gl::SceneRenderer* SharedRenderer() {
    return Get().renderer.get();
}

const std::string& GlUnavailableReason() {
    return Get().reason;
}

}  // namespace sw::test
