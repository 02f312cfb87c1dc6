#pragma once
// The renderer: draws a world as its main camera sees it, with the user interface on top, into a
// frame of its own; reads the frame back and writes it as PNG. A camera can also be drawn into a
// render texture of any size (the camera snapshot tool's path).
//
//   auto made = gl::SceneRenderer::CreateOffscreen(800, 1000);   // no display needed
//   if (!made) { report made.ErrorMessage(); }                   // no GL here: an error, no crash
//   made.Value()->Render(world);
//   made.Value()->WritePng("shot.png");
//
// An offscreen renderer owns a hidden GL context. A window's renderer (CreateFor) uses the
// window's context and shows each frame on it (the window swaps); destroy it before the window.
// Everything runs on the main thread; each call makes the renderer's context current first.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/IconSet.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/FrameDrawer.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/Image.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/scene/Result.h"

namespace sw::platform {
class Camera;
class World;
}  // namespace sw::platform

namespace sw::platform::gl {

// A camera's own target: made by a renderer, used with that renderer only and destroyed before it
// (its GL objects belong to the renderer's context).
class RenderTexture {
  public:
    [[nodiscard]] int Width() const { return target_.Width(); }
    [[nodiscard]] int Height() const { return target_.Height(); }

  private:
    friend class SceneRenderer;
    RenderTarget target_;
};

class SceneRenderer {
  public:
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    [[nodiscard]] static Result<std::unique_ptr<SceneRenderer>> CreateOffscreen(
        int width, int height, const GlContextOptions& options = {});
    // For a context the caller keeps (a window's); the frame is `width` x `height`.
    [[nodiscard]] static Result<std::unique_ptr<SceneRenderer>> CreateFor(GlContext& context, int width,
                                                                          int height);

    // The background where nothing is drawn.
    Color clearColor{0.55f, 0.74f, 0.9f, 1};

    [[nodiscard]] Status Resize(int width, int height);
    [[nodiscard]] int Width() const { return frame_.Width(); }
    [[nodiscard]] int Height() const { return frame_.Height(); }

    // Draws the world into the frame: its main camera's view (none without a camera) and the user
    // interface. Pictures, and the inline icons of texts (icons.json), are read from the world's
    // assets folder.
    void Render(const World& world);
    // Waits until the GL has finished every frame asked for (for timing).
    void Finish() const;
    // Draws the frame onto the window of a CreateFor renderer (the caller swaps buffers).
    void Present();
    // The frame's pixels, top row first; and as a PNG file.
    [[nodiscard]] Image ReadPixels() const;
    [[nodiscard]] Status WritePng(const std::filesystem::path& path) const;

    [[nodiscard]] Result<std::unique_ptr<RenderTexture>> CreateRenderTexture(int width, int height);
    // What `camera` sees (no user interface), drawn into `texture`.
    void RenderCamera(const World& world, const Camera& camera, RenderTexture& texture);
    [[nodiscard]] Image ReadPixels(const RenderTexture& texture) const;
    // A camera drawn once into a texture of the given size and read back (for snapshots).
    [[nodiscard]] Result<Image> Snapshot(const World& world, const Camera& camera, int width, int height);

    // Marks each pass of the frames drawn from now on (FrameDrawer.h); null for none.
    void SetPassProbe(PassProbe* probe) { drawer_->SetPassProbe(probe); }
    // The last Render's or RenderCamera's counts.
    [[nodiscard]] const FrameStats& LastFrame() const { return stats_; }
    // The context's GL version and renderer, for logs.
    [[nodiscard]] const std::string& Description() const { return context_->Description(); }
    // Null when no font could be opened (texts are then left out, logged once).
    [[nodiscard]] GlyphAtlas* Glyphs() const { return atlas_.get(); }

  private:
    SceneRenderer() = default;
    static Result<std::unique_ptr<SceneRenderer>> Finish(std::unique_ptr<SceneRenderer> renderer, int width,
                                                         int height);
    void DrawWorld(const World& world, const Camera* camera, bool withUi, const RenderTarget& target);
    // Reads the assets' icons.json the first time a world of that assets folder is drawn.
    void UseIconsOf(const std::filesystem::path& assetsRoot);

    std::unique_ptr<GlContext> ownContext_;  // offscreen only; destroyed after the GL objects
    GlContext* context_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<FrameBuilder> builder_;
    IconSet icons_;
    std::optional<std::filesystem::path> iconsRoot_;
    RenderTarget frame_;
    DrawList list_;
    FrameStats stats_;
};

// One picture of the world as its screen shows it (the world's screen size, the main camera and the
// user interface), written as a PNG: for screenshots of headless runs. Makes and drops its own
// offscreen renderer, so it costs a context; keep a SceneRenderer for repeated pictures.
[[nodiscard]] Status WriteScreenshot(const World& world, const std::filesystem::path& path);

}  // namespace sw::platform::gl
