// GameUtil: the library's random engine and the random members.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace sw::lib {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Uniform in 0..1 with both ends possible.
double Unit() {
    constexpr double top = static_cast<double>(std::mt19937::max());
    return static_cast<double>(Engine()()) / top;
}

// A uniform point of the unit disc: the square root spreads the radius so that the density is
// even over the area.
Vec2 InUnitCircle() {
    const double radius = std::sqrt(Unit());
    const double angle = 2 * std::numbers::pi * Unit();
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

// A uniform point of the unit ball other than its centre, by rejection from the cube.
Vec3 InUnitSphere() {
    for (;;) {
        const Vec3 p{static_cast<float>(2 * Unit() - 1), static_cast<float>(2 * Unit() - 1),
                     static_cast<float>(2 * Unit() - 1)};
        const float squared = glm::dot(p, p);
        if (squared <= 1 && squared > 0) return p;
    }
}

}  // namespace

void GameUtil::SetRandomSeed(std::uint32_t seed) {
    Engine().seed(seed);
}

std::mt19937& GameUtil::RandomEngine() {
    return Engine();
}

float GameUtil::Random(Vec2 range) {
    // In double, so that the ends are reached exactly and the float result stays in the range.
    const double value = range.x + (static_cast<double>(range.y) - range.x) * Unit();
    return std::clamp(static_cast<float>(value), std::min(range.x, range.y), std::max(range.x, range.y));
}

bool GameUtil::RandomBool() {
    return Unit() >= 0.5;
}

int GameUtil::RandomSign() {
    return Unit() >= 0.5 ? 1 : -1;
}

std::size_t GameUtil::RandomIndex(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(Engine());
}

void GameUtil::ReportEmptyPick() {
    platform::LogError("GameUtil::Random: no element to pick from an empty collection");
}

Vec3 GameUtil::RandomInCircleXY(float magnitute) {
    const Vec2 p = InUnitCircle();
    return Vec3{p.x, p.y, 0} * magnitute;
}

Vec3 GameUtil::RandomInCircleXZ(float magnitute) {
    const Vec2 p = InUnitCircle();
    return Rotate({p.x, p.y, 0}, platform::VEC3_FORWARD, 90) * magnitute;
}

Vec3 GameUtil::RandomInCircleYZ(float magnitute) {
    const Vec2 p = InUnitCircle();
    return Rotate({p.x, p.y, 0}, platform::VEC3_RIGHT, 90) * magnitute;
}

void GameUtil::RandomRotation(Transform& transform) {
    // Uniform over all rotations: three uniforms mapped onto the unit quaternion sphere.
    const double u1 = Unit();
    const double a = 2 * std::numbers::pi * Unit();
    const double b = 2 * std::numbers::pi * Unit();
    const double s1 = std::sqrt(1 - u1);
    const double s2 = std::sqrt(u1);
    const Quat q(static_cast<float>(s2 * std::cos(b)), static_cast<float>(s1 * std::sin(a)),
                 static_cast<float>(s1 * std::cos(a)), static_cast<float>(s2 * std::sin(b)));
    transform.SetRotation(glm::normalize(q));
}

void GameUtil::RandomRotation(Transform& transform, const Vec3& center) {
    const Vec3 axis = glm::normalize(InUnitSphere());
    const int degrees = std::uniform_int_distribution<int>(0, 359)(Engine());
    transform.RotateAround(center, axis, static_cast<float>(degrees));
}

}  // namespace sw::lib
