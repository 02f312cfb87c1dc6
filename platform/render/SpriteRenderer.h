#pragma once
// Draws a picture on a quad in the world (facing its transform's forward), tinted by `color`.

#include <string>

#include "platform/render/Renderer.h"

namespace sw::platform {

class SpriteRenderer : public Renderer {
  public:
    // An image under assets/; empty shows nothing.
    std::string sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    // Sprites with a higher order are drawn over those with a lower one.
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<SpriteRenderer>& t) {
        t.Base<Renderer>()
            .Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    }
};

}  // namespace sw::platform
