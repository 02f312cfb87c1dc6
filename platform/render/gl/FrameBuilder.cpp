#include "platform/render/gl/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/AnimatorPose.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/MeshData.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/shapes/Cone.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "platform/shapes/Rectangle.h"
#include "platform/shapes/Sphere.h"
#include "platform/shapes/Torus.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/ShapeImage.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform::gl {
namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;
constexpr int PARTICLES_PER_BURST = 16;

Vec4 ToVec4(const Color& c, float alphaScale = 1) {
    return {c.r, c.g, c.b, c.a * alphaScale};
}

float NonNegative(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

// The model matrix of a quad facing the view, centred at `centre`, `size` along right and up.
Mat4 Billboard(const Vec3& centre, const Vec3& right, const Vec3& up, Vec2 size) {
    Mat4 m(1);
    m[0] = Vec4(right * size.x, 0);
    m[1] = Vec4(up * size.y, 0);
    m[2] = Vec4(glm::cross(right, up), 0);
    m[3] = Vec4(centre, 1);
    return m;
}

QuadInstance ShapeQuad(const Mat4& model, QuadKind kind, Vec2 size, float softness = 1) {
    QuadInstance q;
    q.model = model * glm::scale(Mat4(1), Vec3(size, 1));
    q.shape = {static_cast<float>(kind), size.x, size.y, softness};
    return q;
}

// A pseudo-random number in 0..1 from a seed and an index, the same every frame.
float Hash01(std::size_t seed, int index) {
    std::size_t h = seed ^ (static_cast<std::size_t>(index) * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The primitives come first in MeshShape, in PrimitiveMesh's order.
static_assert(static_cast<int>(MeshShape::Cube) == static_cast<int>(PrimitiveMesh::Cube));
static_assert(static_cast<int>(MeshShape::Quad) == static_cast<int>(PrimitiveMesh::Quad));
static_assert(static_cast<int>(MeshShape::Capsule) == static_cast<int>(PrimitiveMesh::Capsule));

TextureKey FileTexture(const std::string& path) {
    return path.empty() ? TextureKey{} : TextureKey{TextureKey::Kind::File, path};
}

}  // namespace

void FrameBuilder::Build(const World& world, const View* view, Vec2 targetSize, DrawList& out) {
    out.Clear();
    view_ = view;
    out_ = &out;
    grounds_.clear();
    casters_.clear();
    volumeWeights_.clear();
    // The screen size is input state, which the world only hands out for writing; it is read here.
    const InputState& input = const_cast<World&>(world).GetInput();
    screenSize_ = {std::max(input.ScreenWidth(), 1), std::max(input.ScreenHeight(), 1)};
    uiScale_ = targetSize / screenSize_;
    targetSize_ = targetSize;
    time_ = world.GetTime().time;
    for (const SceneObject* root : world.Roots())
        Visit(*root, 1, Mat4(1), false);
    if (view_) {
        AddShadows();
        AddScreenEffects();
    }
    // Far to near within each sorting order; the order of equal keys (the glyphs of one text) kept.
    const auto farFirst = [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    };
    std::stable_sort(out.world.begin(), out.world.end(), farFirst);
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    view_ = nullptr;
    out_ = nullptr;
}

void FrameBuilder::Visit(const SceneObject& object, float groupAlpha, Mat4 posed, bool isPosed) {
    if (!object.IsActiveSelf() || object.IsTemplate() || object.IsDormant()) return;
    const Transform& transform = object.GetTransform();
    for (const auto& component : object.Components()) {
        if (const auto* group = dynamic_cast<const UIGroup*>(component.get()))
            groupAlpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        // An animated object's pose moves it and everything under it (in world space: around the
        // object's own frame).
        if (const auto* animator = dynamic_cast<const Animator*>(component.get());
            animator && animator->IsEnabled()) {
            const Mat4& frame = transform.LocalToWorldMatrix();
            posed = posed * frame * AnimatorPose(*animator, time_) * glm::inverse(frame);
            isPosed = true;
        }
    }

    const Mat4 model = isPosed ? posed * transform.LocalToWorldMatrix() : transform.LocalToWorldMatrix();
    const Vec3 position = isPosed ? Vec3(posed * Vec4(transform.Position(), 1)) : transform.Position();
    const float depth = view_ ? glm::dot(position - view_->position, view_->Forward()) : 0;
    const Vec3 camRight = view_ ? view_->Right() : VEC3_RIGHT;
    const Vec3 camUp = view_ ? view_->Up() : VEC3_UP;

    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (view_) {
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                const Material& material = mesh->GetMaterial();
                const Vec3 scale = glm::abs(transform.LossyScale());
                const Vec3 half = PrimitiveHalfExtent(mesh->mesh) * scale;
                MeshDraw draw;
                draw.mesh = {static_cast<MeshShape>(mesh->mesh), 0};
                // Round meshes that cover few pixels need few triangles.
                const bool round = mesh->mesh == PrimitiveMesh::Sphere ||
                                   mesh->mesh == PrimitiveMesh::Capsule ||
                                   mesh->mesh == PrimitiveMesh::Cylinder;
                if (round && PixelRadius(std::max({half.x, half.y, half.z}), depth) < LOW_DETAIL_PIXELS)
                    draw.mesh.variant = LOW_DETAIL;
                draw.texture = FileTexture(std::string(material.GetTexture(Material::MAIN_TEXTURE)));
                draw.instance.model = model;
                draw.instance.color = ToVec4(material.GetColor());
                draw.instance.emission = ToVec4(material.GetColor(Material::EMISSION_COLOR));
                const Vec2 tiling = material.GetTextureScale(Material::MAIN_TEXTURE);
                const Vec2 offset = material.GetTextureOffset(Material::MAIN_TEXTURE);
                draw.instance.uvTransform = {tiling, offset};
                draw.depth = depth;
                (draw.instance.color.w < 0.999f ? out_->transparent : out_->opaque).push_back(draw);
                if (mesh->mesh == PrimitiveMesh::Plane) {
                    grounds_.push_back({position.y,
                                        {position.x - half.x, position.z - half.z},
                                        {position.x + half.x, position.z + half.z}});
                } else if (mesh->castShadows && mesh->mesh != PrimitiveMesh::Quad) {
                    casters_.push_back({position, std::max(half.x, half.z) * 1.1f, position.y - half.y});
                }
                continue;
            }
            if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c)) {
                const Vec4 color = ToVec4(shape->color);
                auto solid = [&](MeshKey key, const Vec3& scale) {
                    MeshDraw draw;
                    draw.mesh = key;
                    draw.instance.model = model * glm::scale(Mat4(1), scale);
                    draw.instance.color = color;
                    draw.depth = depth;
                    (color.w < 0.999f ? out_->transparent : out_->opaque).push_back(draw);
                };
                if (const auto* sphere = dynamic_cast<const Sphere*>(c)) {
                    solid({MeshShape::Sphere, 0}, Vec3(2 * NonNegative(sphere->radius)));
                } else if (const auto* cone = dynamic_cast<const Cone*>(c)) {
                    const float r = NonNegative(cone->radius);
                    solid({MeshShape::Cone, 0}, {r, r, NonNegative(cone->length)});
                } else if (const auto* torus = dynamic_cast<const Torus*>(c)) {
                    const float radius = NonNegative(torus->radius);
                    const float ratio = radius > 0 ? NonNegative(torus->thickness) * 0.5f / radius : 0;
                    const auto variant =
                        static_cast<std::uint8_t>(std::clamp(std::lround(ratio * 64), 1L, 63L));
                    solid({MeshShape::Torus, variant}, Vec3(radius));
                } else if (const auto* disc = dynamic_cast<const Disc*>(c)) {
                    const float r = NonNegative(disc->radius);
                    const bool hollow = disc->kind == DiscKind::Ring || disc->kind == DiscKind::Arc;
                    const bool sector = disc->kind == DiscKind::Pie || disc->kind == DiscKind::Arc;
                    QuadInstance q = ShapeQuad(model, QuadKind::Disc, Vec2(2 * r));
                    q.p0 = {r, hollow ? std::max(r - NonNegative(disc->thickness), 0.0f) : 0.0f,
                            sector ? disc->angleStart : 0.0f, sector ? disc->angleEnd : TAU};
                    if (hollow && disc->dashed)
                        q.extra = {1, NonNegative(disc->dashSize), NonNegative(disc->dashSpacing),
                                   disc->dashOffset};
                    else
                        q.extra = {0, 0, 0, 0};
                    q.c0 = color;
                    out_->world.push_back({{}, q, 0, depth});
                } else if (const auto* rect = dynamic_cast<const Rectangle*>(c)) {
                    const Vec2 size{NonNegative(rect->width), NonNegative(rect->height)};
                    QuadInstance q = ShapeQuad(model, QuadKind::Rectangle, size);
                    q.p0 = {size * 0.5f, NonNegative(rect->cornerRadius), 0};
                    const bool gradient = !rect->border && rect->fill != RectangleFill::Solid;
                    q.p1 = {rect->border ? NonNegative(rect->thickness) : 0.0f, 0, gradient ? 1.0f : 0.0f,
                            rect->fill == RectangleFill::Vertical ? TAU / 4 : 0.0f};
                    q.c0 = gradient ? ToVec4(rect->fillColorStart) : color;
                    q.c1 = ToVec4(rect->fillColorEnd);
                    out_->world.push_back({{}, q, 0, depth});
                } else if (const auto* line = dynamic_cast<const Line*>(c)) {
                    const Vec3 a = Vec3(model * Vec4(line->start, 1));
                    const Vec3 b = Vec3(model * Vec4(line->end, 1));
                    const Vec3 along = b - a;
                    const float length = glm::length(along);
                    if (length > 1e-6f) {
                        const Vec3 mid = (a + b) * 0.5f;
                        const Vec3 toEye = view_->orthographic ? -view_->Forward() : view_->position - mid;
                        Vec3 across = glm::cross(along, toEye);
                        if (glm::length(across) < 1e-6f) across = glm::cross(along, camUp);
                        const Vec3 s = glm::abs(transform.LossyScale());
                        const float thickness = NonNegative(line->thickness) * (s.x + s.y + s.z) / 3;
                        across = glm::normalize(across);
                        QuadInstance q;
                        q.model = Billboard(mid, along / length, across, {length, thickness});
                        q.shape = {static_cast<float>(QuadKind::Line), length, thickness, 1};
                        q.p0 = {length, thickness, 0, 0};
                        q.extra = line->dashed ? Vec4{1, NonNegative(line->dashSize),
                                                      NonNegative(line->dashSpacing), line->dashOffset}
                                               : Vec4{0, 0, 0, 0};
                        q.c0 = color;
                        out_->world.push_back({{}, q, 0, depth});
                    }
                }
                continue;
            }
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                if (sprite->sprite.empty()) continue;
                const Vec3 scale = transform.LossyScale();
                QuadInstance q;
                q.model = Billboard(position, camRight, camUp, {scale.x, scale.y});
                q.shape = {static_cast<float>(QuadKind::Image), 1, 1, 1};
                // Pictures are stored top row first: v runs down.
                q.extra = {sprite->flipX ? 1.0f : 0.0f, sprite->flipY ? 0.0f : 1.0f,
                           sprite->flipX ? 0.0f : 1.0f, sprite->flipY ? 1.0f : 0.0f};
                q.c0 = ToVec4(sprite->color);
                const Color tint = sprite->GetMaterial().GetColor();
                q.c0 *= Vec4(tint.r, tint.g, tint.b, tint.a);
                out_->world.push_back({FileTexture(sprite->sprite), q, sprite->sortingOrder, depth});
                continue;
            }
            if (const auto* text = dynamic_cast<const WorldText*>(c)) {
                if (!atlas_ || text->text.empty()) continue;
                const Vec3 scale = transform.LossyScale();
                const float size = NonNegative(text->fontSize);
                AddText(text->text, text->alignment, text->color, position, camRight * (size * scale.x),
                        camUp * (size * scale.y), depth, text->sortingOrder, out_->world);
                continue;
            }
            if (const auto* volume = dynamic_cast<const PostProcessVolume*>(c)) {
                if (volume->isGlobal) volumeWeights_.push_back(volume->Weight());
                continue;
            }
            if (const auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
                if (!effect->IsPlaying()) continue;
                const float duration = std::max(effect->duration, 1e-3f);
                const float t = effect->loop ? std::fmod(effect->Elapsed(), duration) : effect->Elapsed();
                const float life = std::clamp(t / duration, 0.0f, 1.0f);
                const std::size_t seed = std::hash<std::string>{}(object.GetName());
                for (int i = 0; i < PARTICLES_PER_BURST; ++i) {
                    // A burst upward and outward that falls back and fades.
                    const float angle = TAU * Hash01(seed, i * 3);
                    const float rise = 0.4f + 0.6f * Hash01(seed, i * 3 + 1);
                    const float speed = 2.0f + 2.0f * Hash01(seed, i * 3 + 2);
                    const Vec3 direction =
                        glm::normalize(Vec3(std::cos(angle), rise * 1.5f, std::sin(angle)));
                    const Vec3 at = position + direction * speed * t + Vec3(0, -4.0f * t * t, 0);
                    const float radius = 0.18f * (1 - 0.6f * life);
                    QuadInstance q;
                    q.model = Billboard(at, camRight, camUp, Vec2(2 * radius));
                    q.shape = {static_cast<float>(QuadKind::Blob), 2 * radius, 2 * radius, 1};
                    q.p0 = {radius, 0, 0, 0};
                    q.c0 = ToVec4(effect->startColor, 1 - life);
                    const float d = glm::dot(at - view_->position, view_->Forward());
                    out_->world.push_back({{}, q, 0, d});
                }
                continue;
            }
        }

        // The user interface.
        if (const auto* image = dynamic_cast<const UIImage*>(c)) {
            const UIRect* rect = object.GetComponent<UIRect>();
            if (!rect || groupAlpha <= 0) continue;
            const ScreenRect area = ScreenRectOf(*rect);
            const Vec2 min = area.min * uiScale_;
            const Vec2 size = area.Size() * uiScale_;
            const Vec2 centre = min + size * 0.5f;
            const float px = std::min(uiScale_.x, uiScale_.y);
            const Mat4 placed = glm::translate(Mat4(1), Vec3(centre, 0));
            if (const auto* shaped = dynamic_cast<const ShapeImage*>(c)) {
                // The outline lies outside the shape: the quad grows to hold it.
                const float outline = NonNegative(shaped->outlineWidth) * px;
                const Vec2 quadSize = size + Vec2(2 * outline);
                QuadInstance q = ShapeQuad(placed, QuadKind::Rectangle, quadSize,
                                           std::max(shaped->falloffDistance, 0.05f));
                q.p1 = {NonNegative(shaped->strokeWidth) * px, outline, shaped->useGradient ? 1.0f : 0.0f,
                        glm::radians(shaped->gradientAngle)};
                q.c0 = ToVec4(shaped->color, groupAlpha);
                q.c1 = ToVec4(shaped->gradientColor, groupAlpha);
                q.c2 = ToVec4(shaped->outlineColor, groupAlpha);
                const float shortSide = std::min(size.x, size.y);
                switch (shaped->shape) {
                    case ImageShape::Rectangle:
                        q.p0 = {size * 0.5f, NonNegative(shaped->cornerRadius) * px, 0};
                        break;
                    case ImageShape::Circle: {
                        q.shape.x = static_cast<float>(QuadKind::Disc);
                        const float r = shaped->radius > 0 ? shaped->radius * px : shortSide * 0.5f;
                        q.p0 = {r, 0, 0, TAU};
                        q.extra = {0, 0, 0, 0};
                        break;
                    }
                    case ImageShape::Polygon:
                        q.shape.x = static_cast<float>(QuadKind::Polygon);
                        q.p0 = {shortSide * 0.5f, static_cast<float>(std::max(shaped->sideCount, 3)),
                                std::clamp(shaped->inset, 0.0f, 1.0f), glm::radians(shaped->rotation)};
                        q.extra = {NonNegative(shaped->tipRadius) * px, 0, 0, 0};
                        break;
                    case ImageShape::Bubble: {
                        q.shape.x = static_cast<float>(QuadKind::Bubble);
                        const float tip = std::min(NonNegative(shaped->tipSize) * px, size.y * 0.5f);
                        const Vec2 body{size.x * 0.5f, (size.y - tip) * 0.5f};
                        q.p0 = {body, NonNegative(shaped->cornerRadius) * px, tip};
                        q.extra = {std::clamp(shaped->offset, -0.5f, 0.5f) * (size.x - 2 * tip), tip * 0.5f,
                                   0, 0};
                        break;
                    }
                }
                out_->ui.push_back({{}, q, 0, 0});
                continue;
            }
            QuadInstance q = ShapeQuad(placed, QuadKind::Image, size);
            const float fill = image->fill == ImageFill::None ? 0.0f : static_cast<float>(image->fill);
            q.p0 = {fill, image->FillAmount(), 0, 0};
            q.extra = {0, 1, 1, 0};
            q.c0 = ToVec4(image->color, groupAlpha);
            out_->ui.push_back({FileTexture(image->sprite), q, 0, 0});
            continue;
        }
        if (const auto* text = dynamic_cast<const UIText*>(c)) {
            const UIRect* rect = object.GetComponent<UIRect>();
            if (!rect || !atlas_ || text->text.empty() || groupAlpha <= 0) continue;
            const ScreenRect area = ScreenRectOf(*rect);
            const Vec2 min = area.min * uiScale_;
            const Vec2 max = area.max * uiScale_;
            const float x = text->alignment == TextAlignment::Left    ? min.x
                            : text->alignment == TextAlignment::Right ? max.x
                                                                      : (min.x + max.x) * 0.5f;
            const float size = NonNegative(text->fontSize) * std::min(uiScale_.x, uiScale_.y);
            Color color = text->color;
            color.a *= groupAlpha;
            AddText(text->text, text->alignment, color, {x, (min.y + max.y) * 0.5f, 0}, {size, 0, 0},
                    {0, size, 0}, 0, 0, out_->ui);
            continue;
        }
        if (const auto* joystick = dynamic_cast<const OnScreenJoystick*>(c)) {
            // The stick is drawn where the pointer placed it, while it is held.
            auto* stick = const_cast<OnScreenJoystick*>(joystick);
            if (!stick->IsEnabled() || !stick->IsHeld() || groupAlpha <= 0) continue;
            const float radius = NonNegative(stick->radius) * std::min(screenSize_.x, screenSize_.y) *
                                 std::min(uiScale_.x, uiScale_.y);
            auto disc = [&](Vec2 centre, float r, float inner, float alpha) {
                QuadInstance q = ShapeQuad(glm::translate(Mat4(1), Vec3(centre * uiScale_, 0)),
                                           QuadKind::Disc, Vec2(2 * r));
                q.p0 = {r, inner, 0, TAU};
                q.extra = {0, 0, 0, 0};
                q.c0 = {1, 1, 1, alpha * groupAlpha};
                out_->ui.push_back({{}, q, 0, 0});
            };
            disc(stick->StickCentre(), radius, radius * 0.85f, 0.5f);
            disc(stick->HandlePosition(), radius * 0.4f, 0, 0.75f);
            continue;
        }
    }

    for (const Transform* child : transform.Children())
        Visit(child->GetSceneObject(), groupAlpha, posed, isPosed);
}

float FrameBuilder::PixelRadius(float radius, float depth) const {
    if (!view_) return 0;
    // Pixels per world unit at that depth: the projection's vertical scale over half the height.
    const float scale = view_->projection[1][1] * targetSize_.y * 0.5f;
    return view_->orthographic ? radius * scale : radius * scale / std::max(depth, 1e-3f);
}

void FrameBuilder::AddText(std::string_view text, TextAlignment alignment, const Color& color,
                           const Vec3& anchor, const Vec3& right, const Vec3& up, float depth, int order,
                           std::vector<QuadDraw>& into) {
    const TextBlock block = LayOutText(*atlas_, text, alignment);
    const float lengthRight = glm::length(right);
    const float lengthUp = glm::length(up);
    if (lengthRight <= 0 || lengthUp <= 0) return;
    const Vec3 unitRight = right / lengthRight;
    const Vec3 unitUp = up / lengthUp;
    for (const LaidGlyph& glyph : block.glyphs) {
        const Vec2 centre = (glyph.min + glyph.max) * 0.5f;
        const Vec2 size = (glyph.max - glyph.min) * Vec2(lengthRight, lengthUp);
        QuadInstance q;
        q.model = Billboard(anchor + right * centre.x + up * centre.y, unitRight, unitUp, size);
        q.shape = {static_cast<float>(glyph.icon ? QuadKind::Disc : QuadKind::Glyph), size.x, size.y, 1};
        if (glyph.icon) {
            q.p0 = {std::min(size.x, size.y) * 0.5f, 0, 0, TAU};
            q.extra = {0, 0, 0, 0};
            q.c0 = ToVec4(glyph.iconColor, color.a);
            into.push_back({{}, q, order, depth});
        } else {
            q.extra = {glyph.uvMin.x, glyph.uvMax.y, glyph.uvMax.x, glyph.uvMin.y};
            q.c0 = ToVec4(color);
            into.push_back({{TextureKey::Kind::Glyphs, {}}, q, order, depth});
        }
    }
}

void FrameBuilder::AddScreenEffects() {
    // The global volumes' effect is a vignette; overlapping volumes add up to full at most.
    float weight = 0;
    for (const float w : volumeWeights_)
        weight += w;
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    QuadInstance q =
        ShapeQuad(glm::translate(Mat4(1), Vec3(targetSize_ * 0.5f, 0)), QuadKind::Vignette, targetSize_);
    q.c0 = {0, 0, 0, 0.6f * weight};
    out_->screen.push_back({{}, q, 0, 0});
}

void FrameBuilder::AddShadows() {
    for (const Caster& caster : casters_) {
        // The highest ground under the caster's middle that its base is not below; else y = 0.
        float ground = -INFINITY;
        for (const Ground& g : grounds_) {
            if (caster.position.x < g.min.x || caster.position.x > g.max.x || caster.position.z < g.min.y ||
                caster.position.z > g.max.y)
                continue;
            if (g.height <= caster.bottom + 0.01f) ground = std::max(ground, g.height);
        }
        if (ground == -INFINITY) {
            if (caster.bottom < -0.01f) continue;
            ground = 0;
        }
        const float height = caster.bottom - ground;
        const float strength = std::clamp(1 - height / 4, 0.0f, 1.0f);
        if (strength <= 0) continue;
        // Lying flat on the ground, just above it.
        const Vec3 centre{caster.position.x, ground + 0.01f, caster.position.z};
        const float r = caster.radius * (1 + height * 0.1f);
        QuadInstance q;
        q.model = Billboard(centre, VEC3_RIGHT, VEC3_FORWARD, Vec2(2 * r));
        q.shape = {static_cast<float>(QuadKind::Blob), 2 * r, 2 * r, 1};
        q.p0 = {r, 0, 0, 0};
        q.c0 = {0, 0, 0, 0.45f * strength};
        out_->shadows.push_back({{}, q, 0, 0});
    }
}

}  // namespace sw::platform::gl
