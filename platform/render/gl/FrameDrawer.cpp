/*
 * Draws a DrawList into a render target with OpenGL and owns the programs, buffers, meshes and
 * textures this takes. Create builds the programs and sets the uniforms that stay fixed; meshes
 * and textures are made on first use and cached. Draw runs the passes in a fixed order, and each
 * pass uploads its instances in one go, then issues one instanced call for each run of neighbours
 * that share their program, texture and, for meshes, their shape. Every method that touches GL,
 * the destructor included, needs the context to be current.
 */
#include "platform/render/gl/FrameDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/Image.h"
#include "platform/render/gl/LightGamma.h"
#include "platform/render/gl/MeshData.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShaderSources.h"

namespace sw::platform::gl {
namespace {

// A direction light from above, a little from the left and the front, with a sky-like ambient.
const Vec3 LIGHT_DIRECTION = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
const Vec3 LIGHT_COLOR{0.75f, 0.73f, 0.68f};
const Vec3 AMBIENT{0.42f, 0.44f, 0.5f};

// With a buffer bound, GL reads the pointer argument of its attribute calls as a byte offset into
// that buffer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Points the per-instance attributes (a mat4 at 3-6, then `vec4s` vec4s) at `base` in the bound
// instance buffer.
void PointInstances(std::size_t base, std::size_t stride, int vec4s) {
    // A mat4 attribute takes four locations, one per column. Meshes pass 5 further vec4s and fill
    // locations 3 to 11, quads pass 7 and fill 3 to 13, so the instance structs must begin with
    // exactly these vec4s, tightly packed. The pointers are stored in the bound vertex array,
    // which therefore has to be bound first.
    for (int i = 0; i < 4 + vec4s; ++i) {
        const auto location = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              Offset(base + static_cast<std::size_t>(i) * sizeof(Vec4)));
        // Advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

// Leaves the new texture bound, which Create relies on to change the white texture's filters.
unsigned MakeTexture(int width, int height, const void* pixels, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The minifying filter reads mipmaps; without them the texture would be incomplete and could
    // not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

// A picture path must stay inside the assets folder.
bool SafeAssetPath(const std::string& path) {
    // Whole path components are compared, so "a/../b.png" is refused even though it would end up
    // inside the folder, while "a..b.png" passes.
    const std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

// On a failed program the early return destroys the half-built drawer, and its destructor deletes
// the programs made so far.
Result<std::unique_ptr<FrameDrawer>> FrameDrawer::Create(GlApi api) {
    std::unique_ptr<FrameDrawer> drawer(new FrameDrawer());
    for (int variant = 0; variant < LIT_PROGRAMS; ++variant) {
        // The variant number is a set of bits, so the variant with both LIT_PLAIN and LIT_WHITE
        // gets both defines. LitProgramOf must yield the same numbers, as they index litPrograms_.
        const std::string defines = std::string((variant & LIT_PLAIN) ? "#define PLAIN\n" : "") +
                                    ((variant & LIT_WHITE) ? "#define WHITE\n" : "");
        Result<unsigned> lit = BuildProgram(api, "lit", defines + std::string(LIT_VERTEX),
                                            defines + std::string(LIT_FRAGMENT));
        if (!lit) return Error{lit.ErrorMessage()};
        drawer->litPrograms_[variant] = lit.Value();
    }
    for (int kind = 0; kind < QUAD_PROGRAMS; ++kind) {
        // Each kind is compiled into a program of its own; its index here is the number that
        // QuadProgramOf returns.
        const std::string define = "#define QUAD_KIND " + std::to_string(kind) + "\n" + std::string(QUAD_TRAITS);
        Result<unsigned> quad =
            BuildProgram(api, "quad", define + std::string(QUAD_VERTEX), define + std::string(QUAD_FRAGMENT));
        if (!quad) return Error{quad.ErrorMessage()};
        drawer->quadPrograms_[kind] = quad.Value();
    }

    const std::array<Vec3, 5> plainLight = LightGammaCurve(AMBIENT, LIGHT_COLOR);
    // Depends only on the light constants above and the tolerance, so it is worked out once.
    // Changing a light colour can turn it.
    drawer->plainFits_ = LightGammaWorstError(plainLight, AMBIENT, LIGHT_COLOR) <= LIGHT_GAMMA_TOLERANCE;
    for (int variant = 0; variant < LIT_PROGRAMS; ++variant) {
        const GLuint program = drawer->litPrograms_[variant];
        // glUniform calls act on the program in use, and the values stay with that program, so one
        // pass over the variants here serves every later frame. A uniform that a variant does not
        // use has location -1, which GL ignores without an error.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUniform3fv(glGetUniformLocation(program, "uLightDirection"), 1, glm::value_ptr(LIGHT_DIRECTION));
        glUniform3fv(glGetUniformLocation(program, "uLightColor"), 1, glm::value_ptr(LIGHT_COLOR));
        glUniform3fv(glGetUniformLocation(program, "uAmbient"), 1, glm::value_ptr(AMBIENT));
        // Reads 15 floats from the first element on, which works because the array's five Vec3s
        // lie next to each other.
        glUniform3fv(glGetUniformLocation(program, "uPlainLight"), 5, glm::value_ptr(plainLight[0]));
        drawer->litViewProjection_[variant] = glGetUniformLocation(program, "uViewProjection");
    }
    for (int kind = 0; kind < QUAD_PROGRAMS; ++kind) {
        glUseProgram(drawer->quadPrograms_[kind]);
        drawer->quadViewProjection_[kind] = glGetUniformLocation(drawer->quadPrograms_[kind], "uViewProjection");
        glUniform1i(glGetUniformLocation(drawer->quadPrograms_[kind], "uTexture"), 0);
    }
    glUseProgram(0);

    glGenBuffers(1, &drawer->meshInstances_);
    glGenBuffers(1, &drawer->quadInstances_);
    // The quad goes through the same upload as the meshes, but without normals.
    drawer->quad_ = drawer->Upload(MakeQuad(), true);
    const Rgba white{255, 255, 255, 255};
    drawer->white_ = MakeTexture(1, 1, &white, true);
    // Every sample of it is white whatever the filter; the nearest texel costs a software
    // rasteriser a fraction of a filtered, mipmapped look-up, on nearly every pixel of a frame.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const Image checker = CheckerImage();
    // Stands in for pictures that cannot be loaded, so it has to exist before the first TextureFor
    // call.
    drawer->checker_ = MakeTexture(checker.width, checker.height, checker.pixels.data(), true);
    return drawer;
}

// Zero names are skipped, so a drawer that Create gave up on halfway can be destroyed too.
FrameDrawer::~FrameDrawer() {
    auto drop = [](GpuMesh& mesh) {
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
        if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
    };
    for (auto& [key, mesh] : meshes_)
        drop(mesh);
    drop(quad_);
    for (auto& [path, texture] : textures_) {
        // Each path that failed to load maps to the one shared checkerboard, which is deleted
        // once, in the next loop.
        if (texture != checker_) glDeleteTextures(1, &texture);
    }
    for (const GLuint texture : {white_, checker_, glyphs_}) {
        if (texture) glDeleteTextures(1, &texture);
    }
    for (const GLuint buffer : {meshInstances_, quadInstances_}) {
        if (buffer) glDeleteBuffers(1, &buffer);
    }
    for (const unsigned program : litPrograms_)
        if (program) glDeleteProgram(program);
    for (const unsigned program : quadPrograms_)
        if (program) glDeleteProgram(program);
}

void FrameDrawer::SetAssetsRoot(std::filesystem::path root) {
    assetsRoot_ = std::move(root);
}

// Fills locations 0 to 2 with position, normal and uv; the instance attributes start at 3.
// Afterwards no vertex array is bound and GL_ARRAY_BUFFER still names this mesh's vertices, so a
// caller in the middle of drawing must bind both again.
FrameDrawer::GpuMesh FrameDrawer::Upload(const MeshData& data, bool quadLayout) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    // Location 1 stays disabled for the quad, whose vertices still have the full MeshVertex
    // stride.
    if (!quadLayout) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    }
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &mesh.indices);
    // The index buffer's binding is recorded in the vertex array, so it must be made while that is
    // bound and must not be undone before it is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    glBindVertexArray(0);
    return mesh;
}

// Builds and uploads a shape the first time its key is met and returns the cached copy from then
// on. An upload disturbs the vertex array and array buffer bindings.
FrameDrawer::GpuMesh& FrameDrawer::MeshFor(const MeshKey& key) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    MeshData data;
    switch (key.shape) {
        case MeshShape::Cone:
            data = MakeCone();
            break;
        case MeshShape::Torus:
            // The key holds the torus's proportion as a whole number of 64ths, so that keys
            // compare exactly: variant 16 gives 0.25.
            data = MakeTorus(static_cast<float>(key.variant) / 64.0f);
            break;
        default:
            // The cast needs the remaining MeshShape values to have the same numbers as their
            // PrimitiveMesh counterparts.
            data = MakePrimitive(static_cast<PrimitiveMesh>(key.shape));
            break;
    }
    return meshes_.emplace(key, Upload(data, false)).first->second;
}

// Never fails: a refused path or an unreadable picture gives the shared checkerboard. TextureFor
// caches that result too, so the warning comes once per path and a file repaired later is not
// picked up by this drawer.
unsigned FrameDrawer::LoadTexture(const std::string& path) {
    Result<Image> image = SafeAssetPath(path) ? ReadPng(assetsRoot_ / path)
                                              : Result<Image>(Error{path + ": outside the assets folder"});
    if (!image) {
        LogWarning("renderer: {} (drawn as a checkerboard)", image.ErrorMessage());
        return checker_;
    }
    return MakeTexture(image.Value().width, image.Value().height, image.Value().pixels.data(), true);
}

// May create or update a texture and leave it bound, so callers bind the returned name themselves.
// They select unit 0 beforehand, which keeps these bindings on the unit the shaders read.
unsigned FrameDrawer::TextureFor(const TextureKey& key, GlyphAtlas* atlas) {
    switch (key.kind) {
        case TextureKey::Kind::White:
            return white_;
        case TextureKey::Kind::Glyphs: {
            if (!atlas) return white_;
            // The first use uploads the whole atlas and marks it as uploaded, so the check for
            // changes below does not send the same pixels twice.
            if (!glyphs_) {
                glGenTextures(1, &glyphs_);
                glBindTexture(GL_TEXTURE_2D, glyphs_);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::ATLAS_SIZE, GlyphAtlas::ATLAS_SIZE, 0,
                             GL_RED, GL_UNSIGNED_BYTE, atlas->Pixels().data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                atlas->MarkUploaded();
            }
            if (atlas->Changed()) {
                // Only glyphs are ever added, so the whole atlas goes up again (a 1 MB copy, on
                // the frames that meet new characters).
                glBindTexture(GL_TEXTURE_2D, glyphs_);
                // The atlas has one byte per pixel, so its rows are read as tightly packed instead
                // of padded to GL's default of four bytes.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::ATLAS_SIZE, GlyphAtlas::ATLAS_SIZE,
                                GL_RED, GL_UNSIGNED_BYTE, atlas->Pixels().data());
                atlas->MarkUploaded();
            }
            return glyphs_;
        }
        case TextureKey::Kind::File: {
            // Kept by full path: worlds with other assets folders may use the same names.
            const std::string full = (assetsRoot_ / key.path).string();
            auto it = textures_.find(full);
            // The cache key is the full path, but LoadTexture gets the relative one, because it
            // checks that before joining it to the root.
            if (it == textures_.end()) it = textures_.emplace(full, LoadTexture(key.path)).first;
            return it->second;
        }
    }
    return white_;
}

// Draws the list in the order given and merges only neighbours. For meshes A, A, B that makes two
// calls, with start at 0 and then 2, and three instances. The transparent list therefore keeps its
// far-to-near order, while the opaque one is sorted beforehand to make the runs long.
void FrameDrawer::DrawMeshes(const std::vector<MeshDraw>& draws, GlyphAtlas* atlas, FrameStats& stats) {
    if (draws.empty()) return;
    meshScratch_.clear();
    for (const MeshDraw& draw : draws)
        meshScratch_.push_back(draw.instance);
    glBindBuffer(GL_ARRAY_BUFFER, meshInstances_);
    // Replaces the buffer's whole storage, so the opaque and transparent passes can use the same
    // buffer in one frame without the second overwriting data the first still needs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch_.size() * sizeof(MeshInstance)),
                 meshScratch_.data(), GL_STREAM_DRAW);
    std::size_t start = 0;
    while (start < draws.size()) {
        std::size_t end = start + 1;
        const int variant = LitProgramOf(draws[start]);
        while (end < draws.size() && draws[end].mesh == draws[start].mesh &&
               draws[end].texture == draws[start].texture && LitProgramOf(draws[end]) == variant)
            ++end;
        glUseProgram(litPrograms_[variant]);
        // Has to come before the two bindings below: a first use uploads the mesh, which unbinds
        // the vertex array and leaves its vertex buffer bound. PointInstances would then record
        // the wrong buffer.
        const GpuMesh& mesh = MeshFor(draws[start].mesh);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, meshInstances_);
        // The run's start goes into the attribute offsets, so instance 0 of the call is
        // draws[start].
        PointInstances(start * sizeof(MeshInstance), sizeof(MeshInstance), 5);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(draws[start].texture, atlas));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(end - start);
        start = end;
    }
    glBindVertexArray(0);
}

// The same scheme as DrawMeshes, with one vertex array for all runs. Quads are blended, so the
// list's order decides what covers what and must not be changed to save calls: textures A, B, A
// take three.
void FrameDrawer::DrawQuads(const std::vector<QuadDraw>& draws, GlyphAtlas* atlas, FrameStats& stats) {
    if (draws.empty()) return;
    quadScratch_.clear();
    for (const QuadDraw& draw : draws)
        quadScratch_.push_back(draw.instance);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadScratch_.size() * sizeof(QuadInstance)),
                 quadScratch_.data(), GL_STREAM_DRAW);
    glBindVertexArray(quad_.vao);
    std::size_t start = 0;
    while (start < draws.size()) {
        std::size_t end = start + 1;
        const int kind = QuadProgramOf(draws[start]);
        while (end < draws.size() && draws[end].texture == draws[start].texture && QuadProgramOf(draws[end]) == kind)
            ++end;
        glUseProgram(quadPrograms_[kind]);
        glBindBuffer(GL_ARRAY_BUFFER, quadInstances_);
        PointInstances(start * sizeof(QuadInstance), sizeof(QuadInstance), 7);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(draws[start].texture, atlas));
        glDrawElementsInstanced(GL_TRIANGLES, quad_.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(end - start);
        start = end;
    }
    glBindVertexArray(0);
}

int FrameDrawer::QuadProgramOf(const QuadDraw& draw) {
    // Adding a half before the cut rounds to the nearest kind, so 1.9999 still selects 2.
    const float kind = draw.instance.shape.x + 0.5f;
    // The last program takes whatever is left: its own kind, numbers outside the range, and NaN,
    // which fails both comparisons. The test comes before the cast because converting such a float
    // to int is undefined.
    return kind >= 0 && kind < QUAD_PROGRAMS - 1 ? static_cast<int>(kind) : QUAD_PROGRAMS - 1;
}

// Sets every quad program, since any of them may come up in the passes that follow. Draw calls it
// once for the camera and again for the screen, so quads drawn in between use the camera's matrix.
// The last program stays in use.
void FrameDrawer::SetQuadViewProjection(const Mat4& viewProjection) {
    for (int kind = 0; kind < QUAD_PROGRAMS; ++kind) {
        glUseProgram(quadPrograms_[kind]);
        glUniformMatrix4fv(quadViewProjection_[kind], 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
}

// With a null `viewProjection` the world passes are skipped and only the screen and ui lists are
// drawn over the clear colour. The state each pass needs is set just before it and partly carries
// over to the next, so moving a pass means moving its state changes too.
FrameStats FrameDrawer::Draw(const DrawList& list, const Mat4* viewProjection, const RenderTarget& target,
                             const Color& clear, GlyphAtlas* atlas) {
    FrameStats stats;
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, target.Width(), target.Height());
    // glClear obeys the depth mask, so with writes left off the old depths would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    Pass("clear", stats, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    // The framebuffer's alpha stays opaque whatever is blended in, so read-back pictures are too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    if (viewProjection) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        for (int variant = 0; variant < LIT_PROGRAMS; ++variant) {
            glUseProgram(litPrograms_[variant]);
            glUniformMatrix4fv(litViewProjection_[variant], 1, GL_FALSE, glm::value_ptr(*viewProjection));
        }
        // A software rasteriser shades every fragment that passes the depth test, so the large
        // opaque meshes (the ground, floors) go last, near to far: the depth test then drops
        // what the things standing on them cover before it is shaded (a third of the first
        // level's fragments). The rest go first in mesh, texture and program order, so that
        // each kind is one draw call.
        const float large = LARGE_MESH_SHARE * static_cast<float>(std::min(target.Width(), target.Height()));
        // The list is const, so a copy is sorted; keeping it as a member reuses its memory from
        // frame to frame.
        sorted_.assign(list.opaque.begin(), list.opaque.end());
        std::sort(sorted_.begin(), sorted_.end(), [this, large](const MeshDraw& a, const MeshDraw& b) {
            const bool aLarge = a.pixelRadius >= large;
            const bool bLarge = b.pixelRadius >= large;
            // True only when `a` is the small one, which puts small meshes first. Large ones at
            // equal depth fall through to the mesh, texture and program order.
            if (aLarge != bLarge) return bLarge;
            if (aLarge && a.depth != b.depth) return a.depth < b.depth;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.texture != b.texture) return a.texture < b.texture;
            return LitProgramOf(a) < LitProgramOf(b);
        });
        Pass("opaque", stats, [&] { DrawMeshes(sorted_, atlas, stats); });

        glEnable(GL_BLEND);
        // From here on surfaces are tested against the opaque depths but write none, so a blended
        // surface does not hide another one drawn after it.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        SetQuadViewProjection(*viewProjection);
        Pass("shadows", stats, [&] { DrawQuads(list.shadows, atlas, stats); });

        // Back faces of transparent meshes are left out, or they would show through the front
        // ones. For quads culling is off, so they are drawn whichever way they are wound.
        glEnable(GL_CULL_FACE);
        Pass("transparent", stats, [&] { DrawMeshes(list.transparent, atlas, stats); });

        glDisable(GL_CULL_FACE);
        Pass("world", stats, [&] { DrawQuads(list.world, atlas, stats); });
        // These quads come after the rest of the world and ignore its depths, so they show through
        // whatever stands in front of them.
        glDisable(GL_DEPTH_TEST);
        Pass("world_on_top", stats, [&] { DrawQuads(list.worldOnTop, atlas, stats); });
    }

    // Repeated here because without a view none of the state above has been set.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // One unit is one target pixel, with the origin at the bottom left and y upwards: on an 800 x
    // 600 target (400, 300) is the middle. The vignette's quad is placed in these units.
    const Mat4 screen = glm::ortho(0.0f, static_cast<float>(target.Width()), 0.0f,
                                   static_cast<float>(target.Height()), -1.0f, 1.0f);
    SetQuadViewProjection(screen);
    Pass("screen", stats, [&] { DrawQuads(list.screen, atlas, stats); });
    Pass("ui", stats, [&] { DrawQuads(list.ui, atlas, stats); });

    glUseProgram(0);
    // Writes are turned on again so that a later clear of any framebuffer reaches its depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Counted, not thrown: a frame with GL errors still shows what it could (tests expect none).
    for (GLenum error = glGetError(); error != GL_NO_ERROR && stats.glErrors < 16; error = glGetError())
        ++stats.glErrors;
    // GL keeps an error until it is read, so the count can include errors raised before this call.
    // The limit of 16 ends the loop even if glGetError keeps reporting one, as it may once the
    // context is lost.
    return stats;
}

}  // namespace sw::platform::gl
