/*
 * Makes, resizes and reads back a framebuffer with a colour texture and a depth renderbuffer.
 * Resize builds the three GL objects together and records the size only once the driver accepts
 * them. Release drops them and zeroes their names and the size, which lets the destructor, a
 * change of size and a refused target all share it.
 */
#include "platform/render/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace sw::platform::gl {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // No GL call is made for a name of 0, so a target that was never sized can be destroyed
    // without a context.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

Status RenderTarget::Resize(int width, int height) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    // Checked before Release, so a size out of range leaves the present target usable; a refusal
    // by the driver further down leaves it empty.
    if (width < 1 || height < 1 || width > limit || height > limit)
        return Error{"a render target of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels cannot be made (1 to " + std::to_string(limit) + " a side)"};
    // The same size keeps the objects and the pixels in them.
    if (width == width_ && height == height_) return OkStatus();
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter reads mipmaps, which this texture lacks; it would then count
    // as incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Float depth: a software rasteriser tests and stores it as it computes it, where a 24-bit
    // buffer costs a conversion and a mask on every fragment.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return Error{"the driver refuses the render target (status " + std::to_string(status) + ")"};
    }
    width_ = width;
    height_ = height;
    return OkStatus();
}

Image RenderTarget::ReadPixels() const {
    Image image;
    if (!framebuffer_) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_);
    std::vector<Rgba> bottomUp(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom.
    for (int y = 0; y < height_; ++y) {
        // With 3 rows, y = 0 copies row 2, y = 1 copies row 1 and y = 2 copies row 0.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_, width_,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    return image;
}

}  // namespace sw::platform::gl
