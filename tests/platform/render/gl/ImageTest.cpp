// PNG files in and out, and what happens when they cannot be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/gl/Image.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::gl::Image;
using platform::gl::Rgba;

// Gives an empty folder. The process id keeps test runs going on at the same time apart, `name`
// keeps the tests of one run apart, and removing the folder first clears what an earlier run left.
std::filesystem::path TempFolder(const char* name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("sw-image-test-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(Image, APngWrittenReadsBackPixelForPixel) {
    Image image{3, 2, {}};
    // The alphas vary, and one pixel is blue with alpha 0: its colour must survive too, so nothing
    // may be multiplied by alpha on the way.
    image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 128},    {0, 0, 255, 0},
                    {1, 2, 3, 4},     {200, 100, 50, 255}, {9, 9, 9, 9}};
    // The folder "deeper" does not exist yet, so WritePng has to create it.
    const auto file = TempFolder("roundtrip") / "deeper" / "picture.png";
    ASSERT_TRUE(platform::gl::WritePng(image, file).Ok());
    const auto read = platform::gl::ReadPng(file);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read.Value().width, 3);
    EXPECT_EQ(read.Value().height, 2);
    EXPECT_EQ(read.Value().pixels, image.pixels);
    // Top row first: the first pixel written is the top-left.
    EXPECT_EQ(read.Value().At(0, 0), (Rgba{255, 0, 0, 255}));
    // No ".partial" file may remain beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

TEST(Image, BadWritesAndReadsAreErrorsNamingTheFile) {
    const auto folder = TempFolder("errors");
    // No pixels, or a size the pixels do not fill.
    EXPECT_FALSE(platform::gl::WritePng(Image{}, folder / "empty.png").Ok());
    // 4 x 4 needs 16 pixels and only 3 are given.
    EXPECT_FALSE(platform::gl::WritePng(Image{4, 4, std::vector<Rgba>(3)}, folder / "short.png").Ok());
    // A folder where the file should go.
    std::filesystem::create_directories(folder / "taken.png");
    const auto blocked = platform::gl::WritePng(platform::gl::CheckerImage(8, 2), folder / "taken.png");
    ASSERT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.ErrorMessage().find("taken.png"), std::string::npos);
    // A failed write must leave no partial file behind either.
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.png.partial"));

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadPng opens it.
    std::ofstream(folder / "text.png") << "not a picture at all";
    const auto notPng = platform::gl::ReadPng(folder / "text.png");
    ASSERT_FALSE(notPng.Ok());
    EXPECT_NE(notPng.ErrorMessage().find("text.png"), std::string::npos);
    EXPECT_FALSE(platform::gl::ReadPng(folder / "missing.png").Ok());

    // A real PNG cut short.
    ASSERT_TRUE(platform::gl::WritePng(platform::gl::CheckerImage(64, 8), folder / "whole.png").Ok());
    std::filesystem::copy_file(folder / "whole.png", folder / "cut.png");
    // Half the file still starts as a valid PNG, so the reader must notice the missing rest
    // instead of returning a partly filled picture.
    std::filesystem::resize_file(folder / "cut.png", std::filesystem::file_size(folder / "whole.png") / 2);
    EXPECT_FALSE(platform::gl::ReadPng(folder / "cut.png").Ok());
}

TEST(Image, TheCheckerboardAlternatesItsCells) {
    const Image checker = platform::gl::CheckerImage(16, 4);
    ASSERT_EQ(checker.pixels.size(), 256u);
    // Cells are 4 pixels wide: (4, 0) is the next cell and differs, (4, 4) is the diagonal one and
    // matches, and (3, 3) is the last pixel of the first.
    EXPECT_NE(checker.At(0, 0), checker.At(4, 0));
    EXPECT_EQ(checker.At(0, 0), checker.At(4, 4));
    EXPECT_EQ(checker.At(0, 0), checker.At(3, 3));
}

}  // namespace
}  // namespace sw::test
