/*
 * Writes and reads 8-bit RGBA pictures as PNG files through libpng, and makes a grey checkerboard
 * in memory. WritePng and ReadPng handle files, paths and messages, while WriteRows and ReadRows
 * hold the libpng calls and its error jumps. Their error string is handed to libpng, so OnPngError
 * can fill it before jumping back to the setjmp. The outer functions then add the path and return
 * the text as an Error.
 */
#include "platform/render/gl/Image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace sw::platform::gl {
namespace {

struct FileCloser {
    // The result of fclose is lost here, so WritePng closes its file by hand where that result
    // matters.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp from inside its calls; these handlers turn that into a
// message, and the callers keep no C++ objects with destructors alive across the jump.
void OnPngError(png_structp png, png_const_charp message) {
    // This is the `&error` given when the png struct was created.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    // libpng does not expect its error handler to return, so control has to leave by the jump.
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

bool WriteRows(std::FILE* file, const Image& image, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the direct call and non-zero when OnPngError jumps back, so one branch
    // frees everything for a failed info struct and for any later libpng error.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // The cast counts on a row being contiguous four-byte pixels in R, G, B, A order, as the
        // header written above declares.
        auto* row = reinterpret_cast<png_const_bytep>(&image.At(0, y));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadRows(std::FILE* file, Image& image, std::string& error) {
    // Declared before setjmp: a jump back here leaves it in scope, so it is still freed on return.
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Whatever the file holds comes out as 8-bit RGBA.
    png_set_expand(png);
    // These cut 16-bit channels to 8, turn grey into RGB and add an opaque alpha where the file
    // has none. They must be set before png_read_update_info, which works them into the row size
    // checked below.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = png_get_image_width(png, info);
    const auto height = png_get_image_height(png, info);
    // A picture 100 wide must give rows of 400 bytes. Longer rows would make libpng write past the
    // end of each row in `pixels`.
    if (png_get_rowbytes(png, info) != width * 4) {
        error = "unexpected row layout";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // The pointers lead straight into image.pixels, so that vector must have its final size first
    // and must not grow while libpng reads.
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&image.At(0, static_cast<int>(y)));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Image CheckerImage(int size, int cells) {
    Image image{size, size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    // Both limits keep the cell at one pixel or more, which avoids a division by zero. Size 64
    // with 8 cells gives cells of 8: pixel (0, 0) is light, (8, 0) dark and (8, 8) light again.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool light = ((x / cell) + (y / cell)) % 2 == 0;
            const std::uint8_t v = light ? 230 : 150;
            image.At(x, y) = {v, v, v, 255};
        }
    }
    return image;
}

Status WritePng(const Image& image, const std::filesystem::path& path) {
    // WriteRows trusts width and height, so a pixel count that does not match them is refused
    // before any row is read.
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return Error{path.string() + ": no image to write"};
    std::error_code ignored;
    // A failure here is left for fopen to report, since the file then cannot be opened.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Written beside the target and renamed, so a failed write never leaves half a picture.
    const std::filesystem::path partial = path.string() + ".partial";
    std::string error;
    {
        File file(std::fopen(partial.c_str(), "wb"));
        if (!file) return Error{path.string() + ": cannot open for writing"};
        if (!WriteRows(file.get(), image, error) || std::ferror(file.get())) {
            // The file is closed before its partial copy is removed.
            file.reset();
            std::filesystem::remove(partial, ignored);
            return Error{path.string() +
                         ": cannot write the PNG: " + (error.empty() ? "write failed" : error)};
        }
        // Closing flushes the last buffered bytes, so a full disk may show only now. release()
        // hands the file over, which keeps FileCloser from closing it twice.
        if (std::fclose(file.release()) != 0) {
            std::filesystem::remove(partial, ignored);
            return Error{path.string() + ": cannot write the PNG"};
        }
    }
    std::error_code renamed;
    // Replaces a picture already at `path`; until this succeeds the old one is untouched.
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        std::filesystem::remove(partial, ignored);
        return Error{path.string() + ": cannot write the PNG: " + renamed.message()};
    }
    return OkStatus();
}

Result<Image> ReadPng(const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return Error{path.string() + ": cannot open"};
    png_byte signature[8] = {};
    // A file shorter than eight bytes fails here as well, before libpng is set up.
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return Error{path.string() + ": not a PNG file"};
    // ReadRows lets libpng check the signature itself, so reading must start again from the first
    // byte.
    std::rewind(file.get());
    Image image;
    std::string error;
    if (!ReadRows(file.get(), image, error))
        return Error{path.string() + ": cannot read the PNG: " + (error.empty() ? "read failed" : error)};
    return image;
}

}  // namespace sw::platform::gl
