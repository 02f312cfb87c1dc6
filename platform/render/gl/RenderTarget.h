#pragma once
// A framebuffer to draw into: an RGBA8 colour texture and a 24-bit depth buffer. A camera renders
// into one (a render texture); the renderer's own frame is one too, shown on a window by a blit.
// Made and used only while its context is current; it deletes its GL objects when destroyed.

#include "platform/render/gl/Image.h"
#include "platform/scene/Result.h"

namespace sw::platform::gl {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Sizes below 1 or beyond the driver's limit are an error.
    [[nodiscard]] Status Resize(int width, int height);
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] unsigned Framebuffer() const { return framebuffer_; }
    [[nodiscard]] unsigned ColorTexture() const { return color_; }

    // The pixels, top row first.
    [[nodiscard]] Image ReadPixels() const;

  private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
};

}  // namespace sw::platform::gl
