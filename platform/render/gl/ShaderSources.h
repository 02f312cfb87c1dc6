#pragma once
// The renderer's shader texts (without their `#version` line: see GlShader.h).
//
// Lit: the meshes, instanced. Per vertex position (0), normal (1), uv (2); per instance the model
// matrix (3-6), base colour (7), emission (8) and the main texture's tiling and offset (9).
//
// Quads: everything flat, instanced on one unit quad: pictures, glyphs, the vector shapes drawn
// as distance fields, blob shadows, particles, the user interface. Per instance the model matrix
// (3-6), the shape (7: kind, width, height, edge softness), parameters (8, 9), the picture's uv
// rectangle or more parameters (10) and three colours (11-13). QuadKind lists the kinds and what
// their parameters mean; the quad shaders are compiled once a kind, with QUAD_KIND defined.

#include <string_view>

namespace sw::platform::gl {

enum class QuadKind : int {
    // p0 (fill: 0 none, 1 horizontal, 2 vertical, 3 radial; fill amount); colour 0 tints the picture
    Image = 0,
    // the glyph atlas's coverage times colour 0
    Glyph = 1,
    // p0 (half width, half height, corner radius)
    Rectangle = 2,
    // p0 (radius, inner radius, angle start, angle end); extra (dashed, dash size, spacing, offset)
    Disc = 3,
    // p0 (length, thickness); extra (dashed, dash size, spacing, offset)
    Line = 4,
    // p0 (radius, sides, inset, rotation in radians); extra.x corner rounding
    Polygon = 5,
    // p0 (half width, half height of the body, corner radius, tip size); extra (tip x, body centre y)
    Bubble = 6,
    // p0.x radius: a soft round shadow or glow
    Blob = 7,
    // colour 0 darkening the edges of the quad, strongest in the corners (post-processing)
    Vignette = 8,
};
// Rectangle, Disc, Polygon and Bubble share p1 (stroke width, outline width, gradient on, gradient
// angle in radians) with colour 1 the gradient's end and colour 2 the outline.

extern const std::string_view LIT_VERTEX;
extern const std::string_view LIT_FRAGMENT;
// What each kind's program leaves out or adds, from QUAD_KIND (defined before it).
extern const std::string_view QUAD_TRAITS;
extern const std::string_view QUAD_VERTEX;
extern const std::string_view QUAD_FRAGMENT;

}  // namespace sw::platform::gl
