#pragma once
// One frame's drawing as plain data: what the frame builder found in the world, laid out as the
// GL side uploads it (instance records match the shaders' per-instance attributes).

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/ShaderSources.h"

namespace sw::platform::gl {

struct MeshInstance {
    Mat4 model{1};
    Vec4 color{1, 1, 1, 1};
    Vec4 emission{0, 0, 0, 0};
    Vec4 uvTransform{1, 1, 0, 0};  // tiling, offset
    Vec4 sweep{0, 0, 0, 0};        // a light band: its two edges (0..1 across), offset, rotation (degrees)
    Vec4 sweepColor{0, 0, 0, 0};   // the band's colour; alpha 0 draws no band
};

struct QuadInstance {
    Mat4 model{1};           // the unit quad (-0.5..0.5) to its place, size included
    Vec4 shape{0, 1, 1, 1};  // kind, width, height (the model's units), edge softness
    Vec4 p0{0, 0, 0, 0};
    Vec4 p1{0, 0, 0, 0};
    Vec4 extra{0, 0, 1, 1};  // a picture's uv rectangle (bottom-left, top-right), else parameters
    Vec4 c0{1, 1, 1, 1};
    Vec4 c1{0, 0, 0, 0};
    Vec4 c2{0, 0, 0, 0};
};

// Which mesh: a primitive, or one of the shapes' solids. A torus's variant is its tube-to-ring
// ratio in 64ths; a sphere's, capsule's or cylinder's is LOW_DETAIL when it covers few pixels.
enum class MeshShape : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Torus };
inline constexpr std::uint8_t LOW_DETAIL = 1;
inline constexpr float LOW_DETAIL_PIXELS = 24;
struct MeshKey {
    MeshShape shape = MeshShape::Cube;
    std::uint8_t variant = 0;
    auto operator<=>(const MeshKey&) const = default;
};

// Which texture: none (plain white), the glyph atlas, or a picture under assets/ (a checker
// when it cannot be read).
struct TextureKey {
    enum class Kind : std::uint8_t { White, Glyphs, File };
    Kind kind = Kind::White;
    std::string path;
    auto operator<=>(const TextureKey&) const = default;
};

struct MeshDraw {
    MeshKey mesh;
    TextureKey texture;
    MeshInstance instance;
    float depth = 0;  // along the view, for sorting see-through meshes
    // How many pixels the radius of its bounds covers at its depth (0 without a view): the few
    // large meshes (grounds, floors, walls) go after the rest, near to far (FrameDrawer.h).
    float pixelRadius = 0;
};

struct QuadDraw {
    TextureKey texture;
    QuadInstance instance;
    int order = 0;    // sorting order: higher is drawn later
    float depth = 0;  // world quads are drawn far to near within an order
};

struct DrawList {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<QuadDraw> shadows;
    std::vector<QuadDraw> world;
    // World quads drawn after `world` over every solid (no depth test): labels that must not hide.
    std::vector<QuadDraw> worldOnTop;
    // Screen effects over the world, under the interface (target pixels).
    std::vector<QuadDraw> screen;
    std::vector<QuadDraw> ui;

    void Clear() {
        opaque.clear();
        transparent.clear();
        shadows.clear();
        world.clear();
        worldOnTop.clear();
        screen.clear();
        ui.clear();
    }
};

}  // namespace sw::platform::gl
