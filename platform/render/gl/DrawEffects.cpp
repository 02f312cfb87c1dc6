// Effects: particle bursts among the world's quads, and the global post-processing volumes,
// whose weights the builder turns into a vignette once the walk is done.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/gl/DrawableTable.h"

namespace sw::platform::gl {
namespace {

constexpr int PARTICLES_PER_BURST = 16;

// A pseudo-random number in 0..1 from a seed and an index, the same every frame.
float Hash01(std::size_t seed, int index) {
    std::size_t h = seed ^ (static_cast<std::size_t>(index) * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void DrawParticles(const ParticleEffect& effect, const ObjectPlacement& at, FrameContext& frame) {
    if (!effect.IsPlaying()) return;
    const float duration = std::max(effect.duration, 1e-3f);
    const float t = effect.loop ? std::fmod(effect.Elapsed(), duration) : effect.Elapsed();
    const float life = std::clamp(t / duration, 0.0f, 1.0f);
    const std::size_t seed = std::hash<std::string>{}(at.object.GetName());
    const View& view = *frame.view;
    for (int i = 0; i < PARTICLES_PER_BURST; ++i) {
        // A burst upward and outward that falls back and fades.
        const float angle = TAU * Hash01(seed, i * 3);
        const float rise = 0.4f + 0.6f * Hash01(seed, i * 3 + 1);
        const float speed = 2.0f + 2.0f * Hash01(seed, i * 3 + 2);
        const Vec3 direction = glm::normalize(Vec3(std::cos(angle), rise * 1.5f, std::sin(angle)));
        const Vec3 spot = at.position + direction * speed * t + Vec3(0, -4.0f * t * t, 0);
        const float radius = 0.18f * (1 - 0.6f * life);
        QuadInstance q;
        q.model = Billboard(spot, at.camRight, at.camUp, Vec2(2 * radius));
        q.shape = {static_cast<float>(QuadKind::Blob), 2 * radius, 2 * radius, 1};
        q.p0 = {radius, 0, 0, 0};
        q.c0 = ToVec4(effect.startColor, 1 - life);
        const float depth = glm::dot(spot - view.position, view.Forward());
        frame.out->world.push_back({{}, q, 0, depth});
    }
}

// Volumes that are not global, which would apply inside their colliders, are not drawn yet.
void DrawVolume(const PostProcessVolume& volume, const ObjectPlacement& /*at*/, FrameContext& frame) {
    if (volume.isGlobal) frame.volumeWeights.push_back(volume.Weight());
}

}  // namespace

void AddEffectDrawables(DrawableTable& table) {
    table.AddDraw<ParticleEffect, DrawParticles>(DrawSpace::World);
    table.AddDraw<PostProcessVolume, DrawVolume>(DrawSpace::World);
}

}  // namespace sw::platform::gl
