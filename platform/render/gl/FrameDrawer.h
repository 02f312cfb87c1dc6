#pragma once
// The GL half of the renderer: shader programs, meshes, textures and instance buffers, and the
// passes that draw a DrawList into a render target. Instances of one mesh and texture go in one
// instanced draw call; every pass's instances are uploaded once and the batches point into them.
//
// Passes: opaque meshes (the large ones last, near to far); blob shadows (no depth writes); see-through meshes far to
// near; world quads (shapes, sprites, texts, particles) far to near within their sorting order;
// screen effects; then the user interface in hierarchy order without depth. A run of draws goes
// in one call while mesh (or quad kind), texture and program stay the same.
//
// Made and used only while its context is current; it deletes its GL objects when destroyed.

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GlContext.h"
#include "platform/scene/Result.h"

namespace sw::platform::gl {

class GlyphAtlas;
class RenderTarget;

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int glErrors = 0;  // errors the GL reported during the frame
};

// Told where each pass of a frame begins and ends (named as in the list above: "clear", "opaque",
// "shadows", "transparent", "world", "world_on_top", "screen", "ui"), with the frame's counts so far,
// to measure where a frame goes. The GL context is current in both calls.
class PassProbe {
  public:
    virtual ~PassProbe() = default;
    virtual void Begin(std::string_view pass) = 0;
    virtual void End(std::string_view pass, const FrameStats& frameSoFar) = 0;
};

class FrameDrawer {
  public:
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Compiles the shaders for the context's API; an error carries the compiler's log.
    [[nodiscard]] static Result<std::unique_ptr<FrameDrawer>> Create(GlApi api);

    // Pictures named by draws are read from here (PNG files); one that cannot be read is drawn as
    // a checkerboard and logged once.
    void SetAssetsRoot(std::filesystem::path root);

    // Null (the default) for none; the probe is the caller's and outlives its use here.
    void SetPassProbe(PassProbe* probe) { probe_ = probe; }

    // `viewProjection` null leaves the world passes out.
    FrameStats Draw(const DrawList& list, const Mat4* viewProjection, const RenderTarget& target,
                    const Color& clear, GlyphAtlas* atlas);

  private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
    };

    FrameDrawer() = default;
    GpuMesh& MeshFor(const MeshKey& key);
    GpuMesh Upload(const struct MeshData& data, bool quadLayout);
    unsigned TextureFor(const TextureKey& key, GlyphAtlas* atlas);
    unsigned LoadTexture(const std::string& path);
    void DrawMeshes(const std::vector<MeshDraw>& draws, GlyphAtlas* atlas, FrameStats& stats);
    void DrawQuads(const std::vector<QuadDraw>& draws, GlyphAtlas* atlas, FrameStats& stats);
    template <typename Draw>
    void Pass(std::string_view name, const FrameStats& stats, Draw draw) {
        if (probe_) probe_->Begin(name);
        draw();
        if (probe_) probe_->End(name, stats);
    }

    // The lit shader comes in variants (see ShaderSources.cpp): PLAIN for meshes with no emission
    // and no sweep band, which skips the per-pixel pow; WHITE for meshes without a picture, which
    // skips the texture look-up (every sample of the white texture is 1).
    static constexpr int LIT_PLAIN = 1;
    static constexpr int LIT_WHITE = 2;
    static constexpr int LIT_PROGRAMS = 4;
    [[nodiscard]] int LitProgramOf(const MeshDraw& draw) const {
        const bool plain = plainFits_ && draw.instance.emission.x == 0 && draw.instance.emission.y == 0 &&
                           draw.instance.emission.z == 0 && draw.instance.sweepColor.w == 0;
        return (plain ? LIT_PLAIN : 0) | (draw.texture.kind == TextureKey::Kind::White ? LIT_WHITE : 0);
    }
    unsigned litPrograms_[LIT_PROGRAMS] = {};
    int litViewProjection_[LIT_PROGRAMS] = {};
    bool plainFits_ = false;  // the light's curve is close enough to pow
    // An opaque mesh whose bounds' radius covers this share of the target's shorter side is large.
    static constexpr float LARGE_MESH_SHARE = 0.1f;
    // One quad program a kind, and the last for a kind none of them knows (plain colour 0).
    static constexpr int QUAD_PROGRAMS = 10;
    static int QuadProgramOf(const QuadDraw& draw);
    void SetQuadViewProjection(const Mat4& viewProjection);
    unsigned quadPrograms_[QUAD_PROGRAMS] = {};
    int quadViewProjection_[QUAD_PROGRAMS] = {};
    unsigned meshInstances_ = 0;
    unsigned quadInstances_ = 0;
    std::map<MeshKey, GpuMesh> meshes_;
    GpuMesh quad_;
    unsigned white_ = 0;
    unsigned checker_ = 0;
    unsigned glyphs_ = 0;
    std::map<std::string, unsigned, std::less<>> textures_;
    std::filesystem::path assetsRoot_;
    PassProbe* probe_ = nullptr;
    // Scratch, kept to avoid reallocating every frame.
    std::vector<MeshDraw> sorted_;
    std::vector<MeshInstance> meshScratch_;
    std::vector<QuadInstance> quadScratch_;
};

}  // namespace sw::platform::gl
