/*
 * Draws a world into a frame of its own, or one camera's view into a render texture, and hands the
 * result out as pixels, a PNG or a picture on the window. Both factories end in the static Finish,
 * which sets up the drawer, the frame, the glyph atlas and the builder. Render and RenderCamera
 * then meet in DrawWorld, where the builder fills the draw list and the drawer puts it on the
 * target. The list, icons and counts are shared by these draws, so the counts describe the latest
 * one, snapshots included.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetDatabase.h"

namespace sw::platform::gl {

SceneRenderer::~SceneRenderer() {
    // GL objects go while their context is current; the context (if ours) goes last.
    // (Members go in reverse order: the frame and the drawer before ownContext_.)
    if (context_) context_->MakeCurrent();
}

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::CreateOffscreen(int width, int height,
                                                                      const GlContextOptions& options) {
    Result<std::unique_ptr<GlContext>> context = GlContext::CreateHidden(options);
    if (!context) return Error{context.ErrorMessage()};
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    renderer->ownContext_ = std::move(context.Value());
    // The drawing code goes through context_ alone, so it works the same with an owned context and
    // a borrowed one.
    renderer->context_ = renderer->ownContext_.get();
    return Finish(std::move(renderer), width, height);
}

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::CreateFor(GlContext& context, int width, int height) {
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    renderer->context_ = &context;
    return Finish(std::move(renderer), width, height);
}

// The last stage of both factories, not to be confused with the Finish() that waits for the GL. On
// an error the renderer is destroyed here, along with its context if it owns one.
Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Finish(std::unique_ptr<SceneRenderer> renderer,
                                                             int width, int height) {
    renderer->context_->MakeCurrent();
    Result<std::unique_ptr<FrameDrawer>> drawer = FrameDrawer::Create(renderer->context_->Api());
    if (!drawer) return Error{drawer.ErrorMessage()};
    renderer->drawer_ = std::move(drawer.Value());
    if (Status sized = renderer->frame_.Resize(width, height); !sized) return Error{sized.ErrorMessage()};
    Result<std::unique_ptr<GlyphAtlas>> atlas = GlyphAtlas::Open(GlyphAtlas::DefaultFontPath());
    // A missing font is no failure: the atlas stays null, and the builder and the drawer are
    // handed that null.
    if (atlas) {
        renderer->atlas_ = std::move(atlas.Value());
    } else {
        LogWarning("renderer: texts are not drawn: {}", atlas.ErrorMessage());
    }
    renderer->builder_ = std::make_unique<FrameBuilder>(renderer->atlas_.get());
    return renderer;
}

Status SceneRenderer::Resize(int width, int height) {
    context_->MakeCurrent();
    return frame_.Resize(width, height);
}

void SceneRenderer::DrawWorld(const World& world, const Camera* camera, bool withUi,
                              const RenderTarget& target) {
    context_->MakeCurrent();
    if (const auto* assets = world.FindService<AssetDatabase>()) {
        drawer_->SetAssetsRoot(assets->Root());
        UseIconsOf(assets->Root());
    }
    const Vec2 size{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    View view;
    // The aspect comes from the target, not from the world's screen: 800 x 1000 gives 0.8.
    if (camera) view = MakeView(*camera, size.x / size.y);
    builder_->Build(world, camera ? &view : nullptr, size, list_);
    // Dropped after the build, so a render texture shows the camera's view alone.
    if (!withUi) list_.ui.clear();
    stats_ = drawer_->Draw(list_, camera ? &view.viewProjection : nullptr, target, clearColor, atlas_.get());
}

void SceneRenderer::UseIconsOf(const std::filesystem::path& assetsRoot) {
    // Asked at every draw of a world with assets, so the folder is remembered before its file is
    // read: a missing or broken icons.json is tried once, not once a frame. iconsRoot_ starts
    // without a value and then equals no path, so the first folder is always looked into.
    if (iconsRoot_ == assetsRoot) return;
    iconsRoot_ = assetsRoot;
    icons_ = IconSet{};
    // The builder lets go of the old folder's icons before the early returns below.
    builder_->SetIcons(nullptr);
    const std::filesystem::path file = assetsRoot / "icons.json";
    // A folder without icons (a test's fixtures) draws them as tokens; a broken file says why.
    if (!std::filesystem::exists(file)) return;
    Result<IconSet> loaded = IconSet::Load(file);
    if (!loaded) {
        LogError("renderer: inline icons are drawn as tokens: {}", loaded.ErrorMessage());
        return;
    }
    icons_ = std::move(loaded.Value());
    builder_->SetIcons(&icons_);
}

void SceneRenderer::Render(const World& world) {
    DrawWorld(world, FindMainCamera(world), true, frame_);
}

void SceneRenderer::Finish() const {
    context_->MakeCurrent();
    glFinish();
}

void SceneRenderer::Present() {
    context_->MakeCurrent();
    int width = 0;
    int height = 0;
    // The size in pixels, which on a high-density display can exceed the window's size in screen
    // units.
    SDL_GL_GetDrawableSize(context_->Window(), &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the frame over the whole window, whatever its shape. Only colour is copied, as GL
    // refuses linear filtering in a depth blit.
    glBlitFramebuffer(0, 0, frame_.Width(), frame_.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image SceneRenderer::ReadPixels() const {
    context_->MakeCurrent();
    return frame_.ReadPixels();
}

Status SceneRenderer::WritePng(const std::filesystem::path& path) const {
    // gl:: picks the free function, which the member of the same name would hide.
    return gl::WritePng(ReadPixels(), path);
}

Result<std::unique_ptr<RenderTexture>> SceneRenderer::CreateRenderTexture(int width, int height) {
    context_->MakeCurrent();
    auto texture = std::make_unique<RenderTexture>();
    if (Status sized = texture->target_.Resize(width, height); !sized) return Error{sized.ErrorMessage()};
    return texture;
}

void SceneRenderer::RenderCamera(const World& world, const Camera& camera, RenderTexture& texture) {
    DrawWorld(world, &camera, false, texture.target_);
}

Image SceneRenderer::ReadPixels(const RenderTexture& texture) const {
    context_->MakeCurrent();
    return texture.target_.ReadPixels();
}

Result<Image> SceneRenderer::Snapshot(const World& world, const Camera& camera, int width, int height) {
    Result<std::unique_ptr<RenderTexture>> texture = CreateRenderTexture(width, height);
    if (!texture) return Error{texture.ErrorMessage()};
    RenderCamera(world, camera, *texture.Value());
    Image image = ReadPixels(*texture.Value());
    // The texture's GL objects go now, while the context is current.
    context_->MakeCurrent();
    texture.Value().reset();
    return image;
}

Status WriteScreenshot(const World& world, const std::filesystem::path& path) {
    // GetInput is called on a non-const World, hence the cast; only the screen size is read from
    // it here.
    const InputState& input = const_cast<World&>(world).GetInput();
    Result<std::unique_ptr<SceneRenderer>> renderer =
        SceneRenderer::CreateOffscreen(input.ScreenWidth(), input.ScreenHeight());
    if (!renderer) return Error{path.string() + ": no screenshot: " + renderer.ErrorMessage()};
    renderer.Value()->Render(world);
    // The PNG is written before the renderer and its context go at the return.
    return renderer.Value()->WritePng(path);
}

}  // namespace sw::platform::gl
