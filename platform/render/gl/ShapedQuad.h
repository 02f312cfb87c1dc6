#pragma once
// The one quad of a described shape (ShapeLook): what a shape image and each part of an inline
// icon are drawn as, on screen or in the world.

#include "platform/core/Math.h"
#include "platform/render/gl/DrawList.h"
#include "platform/ui/ShapeLook.h"

namespace sw::platform::gl {

// The shape filling `size` (in the units of `placed`, centred on its origin). The look's lengths
// (corner radius, stroke, outline, ...) are multiplied by `unit` to reach those units; `alpha`
// fades every colour. The outline lies outside `size`: the quad grows to hold it.
[[nodiscard]] QuadInstance ShapedQuad(const ShapeLook& look, const Mat4& placed, Vec2 size, float unit,
                                      float alpha);

}  // namespace sw::platform::gl
