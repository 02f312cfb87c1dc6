#pragma once
// An RGBA image in memory (8 bits a channel, rows from the top), with PNG reading and writing
// through libpng. Screenshots, camera snapshots and textures loaded from assets pass through it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/scene/Result.h"

namespace sw::platform::gl {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, the top row first

    [[nodiscard]] bool Empty() const { return pixels.empty(); }
    // (x, y) from the top-left corner.
    [[nodiscard]] const Rgba& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    [[nodiscard]] Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A checkerboard of `cells` x `cells` squares in two greys: the stand-in for a missing picture.
[[nodiscard]] Image CheckerImage(int size = 64, int cells = 8);

// Writes the image as an 8-bit RGBA PNG, creating the folder it goes in. An image of no pixels,
// or a file that cannot be written, is an error naming the path.
[[nodiscard]] Status WritePng(const Image& image, const std::filesystem::path& path);
// Reads any PNG libpng understands (palette, grey, 16-bit, interlaced) as 8-bit RGBA.
[[nodiscard]] Result<Image> ReadPng(const std::filesystem::path& path);

}  // namespace sw::platform::gl
