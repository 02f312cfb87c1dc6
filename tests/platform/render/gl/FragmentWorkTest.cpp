// The renderer spares a software rasteriser work that changes no pixel: opaque meshes go near to
// far so that hidden fragments fail the depth test before they are shaded, and a mesh without a
// picture skips the texture look-up. Both must leave the picture as it was.

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/gl/Image.h"
#include "tests/platform/render/gl/GlTestSupport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::gl::Image;
using platform::gl::Rgba;

constexpr int WIDTH = 160;
constexpr int HEIGHT = 200;

std::string Camera() {
    return R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";
}

std::string Mesh(const std::string& mesh, const std::string& position, const std::string& scale,
                 const std::string& material) {
    return R"(, {"name": "Thing", "transform": {"position": )" + position + R"(, "scale": )" + scale +
           R"(}, "components": [{"type": "MeshRenderer", "mesh": ")" + mesh +
           R"(", "castShadows": false, "material": )" + material + "}]}";
}

// How many fragments the frame's draws let through the depth test.
GLuint FragmentsShaded(platform::gl::SceneRenderer& renderer, TestWorld& t) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderer.Render(t.world);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

// A wall filling the view behind spheres. The wall is a cube, which would sort before the spheres
// by mesh: drawn first, every pixel behind a sphere would be shaded twice.
TEST(FragmentWork, OpaqueMeshesInFrontOfAWallAreShadedOncePerPixel) {
    SW_REQUIRE_RENDERER(renderer, WIDTH, HEIGHT);
    TestWorld t;
    std::string objects = Camera();
    const std::string red = R"({"colors": {"_BaseColor": [0.9, 0.2, 0.1, 1]}})";
    objects += Mesh("Cube", "[0, 0, 12]", "[40, 40, 1]", R"({"colors": {"_BaseColor": [0.3, 0.7, 0.3, 1]}})");
    for (int i = 0; i < 3; ++i)
        objects += Mesh("Sphere", "[" + std::to_string(i - 1) + ", 0, 4]", "[0.8, 0.8, 0.8]", red);
    ASSERT_TRUE(t.LoadScene(R"({"objects": [)" + objects + "]}").Ok());
    t.input.SetScreenSize(WIDTH, HEIGHT);
    t.Step();
    const GLuint shaded = FragmentsShaded(*renderer, t);
    EXPECT_EQ(renderer->LastFrame().glErrors, 0);
    const Image image = renderer->ReadPixels();
    const int spheres = CountPixels(image, 0, 0, WIDTH, HEIGHT, [](const Rgba& p) { return p.r > 150 && p.g < 150; });
    EXPECT_GT(spheres, 1000) << "the spheres are in the picture";
    EXPECT_EQ(shaded, static_cast<GLuint>(WIDTH * HEIGHT)) << "a pixel hidden by a sphere was shaded";
}

// Small meshes of two kinds, their depths interleaved, in front of a wall: the order that spares
// the hidden fragments must not cost a draw call per mesh.
TEST(FragmentWork, SmallMeshesOfOneKindStayOneDrawCallWhateverTheirDepths) {
    SW_REQUIRE_RENDERER(renderer, WIDTH, HEIGHT);
    TestWorld t;
    std::string objects = Camera();
    objects += Mesh("Cube", "[0, 0, 12]", "[40, 40, 1]", R"({"colors": {"_BaseColor": [0.3, 0.7, 0.3, 1]}})");
    for (int i = 0; i < 20; ++i) {
        const std::string at = "[" + std::to_string((i % 5) * 0.8 - 1.6) + ", " + std::to_string((i / 5) * 0.8 - 1.2) +
                               ", " + std::to_string(5 + i * 0.1) + "]";
        objects += Mesh(i % 2 ? "Sphere" : "Cube", at, "[0.3, 0.3, 0.3]", R"({"colors": {"_BaseColor": [0.9, 0.2, 0.1, 1]}})");
    }
    ASSERT_TRUE(t.LoadScene(R"({"objects": [)" + objects + "]}").Ok());
    t.input.SetScreenSize(WIDTH, HEIGHT);
    t.Step();
    const GLuint shaded = FragmentsShaded(*renderer, t);
    EXPECT_EQ(renderer->LastFrame().glErrors, 0);
    EXPECT_EQ(renderer->LastFrame().instances, 21);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3) << "cubes, spheres and the wall";
    EXPECT_EQ(shaded, static_cast<GLuint>(WIDTH * HEIGHT)) << "a pixel hidden by a small mesh was shaded";
}

// A white picture, sampled, and no picture at all give the same pixels.
TEST(FragmentWork, AMeshWithoutAPictureLooksAsOneWithAWhitePicture) {
    SW_REQUIRE_RENDERER(renderer, WIDTH, HEIGHT);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sw-white-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    Image white;
    white.width = 4;
    white.height = 4;
    white.pixels.assign(16, Rgba{255, 255, 255, 255});
    ASSERT_TRUE(platform::gl::WritePng(white, root / "white.png").Ok());

    const auto draw = [&](const std::string& texture) {
        TestWorld t(root);
        std::string objects = Camera();
        const char* colors[] = {"[0.9, 0.2, 0.1, 1]", "[0.2, 0.6, 0.9, 1]"};
        for (int i = 0; i < 2; ++i) {
            const std::string material = std::string(R"({"colors": {"_BaseColor": )") + colors[i] + "}" + texture + "}";
            objects += Mesh(i == 0 ? "Sphere" : "Cube", "[" + std::to_string(2 * i - 1) + ", 0, 4]", "[1, 1, 1]",
                            material);
        }
        EXPECT_TRUE(t.LoadScene(R"({"objects": [)" + objects + "]}").Ok());
        t.input.SetScreenSize(WIDTH, HEIGHT);
        t.Step();
        renderer->Render(t.world);
        EXPECT_EQ(renderer->LastFrame().glErrors, 0);
        return renderer->ReadPixels();
    };
    const Image plain = draw("");
    const Image pictured = draw(R"(, "textures": {"_BaseMap": {"texture": "white.png"}})");
    std::filesystem::remove_all(root);

    ASSERT_EQ(plain.pixels.size(), pictured.pixels.size());
    const Rgba background = plain.At(0, 0);
    int covered = 0;
    int differing = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        const Rgba& a = plain.pixels[i];
        const Rgba& b = pictured.pixels[i];
        if (a.r != background.r || a.g != background.g || a.b != background.b) ++covered;
        if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
    }
    EXPECT_GT(covered, 2000) << "the meshes are in the picture";
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace sw::test
