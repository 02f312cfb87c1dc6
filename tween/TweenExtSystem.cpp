// Constraint-weight, material and sprite members of TweenExtSystem; the rigid-body moves are in
// TweenExtSystemBody.cpp.

#include "tween/TweenExtSystem.h"

#include <cassert>
#include <string>

#include "tween/PropertyTween.h"
#include "tween/TweenEngineAccess.h"

namespace sw::tween {

using platform::Material;
using platform::Vec4;

namespace {

using MaterialPtr = TweenExtSystem::MaterialPtr;

// Gives the pointer a tween's update will hold. The update lambdas dereference it without a check,
// so it must not come back null: with asserts compiled out, a null becomes a fresh Material and
// the writes land on an object that only the tween holds.
MaterialPtr Keep(const MaterialPtr& material) {
    assert(material && "a material tween needs a material");
    return material ? material : std::make_shared<Material>();
}

// A material names no scene object to find an engine through, so the engine is that of the world
// current at the call.
platform::TweenEngine& Engine() {
    return platform::TweenEngine::Of(platform::World::Current());
}

// A float tween bound to no object; `write(material, value)` on each update.
template <typename Write>
TweenDescriptor& MaterialFloat(const MaterialPtr& material, float from, float to, Write write) {
    // The empty first argument leaves the tween unbound. The lambda's own copy of the shared
    // pointer keeps the material alive as long as the callback exists. `write` is copied in too,
    // so it must own whatever it uses, such as a property name.
    return Engine()
        .Value({}, from, to, TweenExtSystem::MATERIAL_TIME)
        .SetOnUpdate([material = Keep(material), write](float value) { write(*material, value); });
}

// Also carries two-component values, padded by XY with z = 0; `write` decides which components
// reach the material.
template <typename Write>
TweenDescriptor& MaterialVector(const MaterialPtr& material, const Vec3& from, const Vec3& to, Write write) {
    return Engine()
        .Value({}, from, to, TweenExtSystem::MATERIAL_TIME)
        .SetOnUpdateVector3([material = Keep(material), write](Vec3 value) { write(*material, value); });
}

TweenDescriptor& MaterialColor(const MaterialPtr& material, std::string_view property, const Color& from,
                               const Color& to) {
    // The name is copied into a std::string because a string_view only points at the caller's
    // characters, which may be gone by the first update.
    return Engine()
        .Value({}, from, to, TweenExtSystem::MATERIAL_TIME)
        .SetOnUpdateColor([material = Keep(material), name = std::string(property)](Color value) {
            material->SetColor(name, value);
        });
}

// Accepts null because callers read the start value before Keep has replaced a null pointer; the
// start is then opaque white.
Color ColorOf(const MaterialPtr& material, std::string_view property) {
    return material ? material->GetColor(property) : Color{1, 1, 1, 1};
}

Vec3 XY(Vec2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

// ---- Constraint weights

TweenDescriptor& TweenExtSystem::TweenWeight(platform::PositionConstraint& constraint, float to) {
    // The member pointer is a template argument, so the field is fixed at compile time and one
    // helper serves both constraint types.
    return detail::FieldTween<&platform::PositionConstraint::weight>(constraint, constraint.weight, to);
}

TweenDescriptor& TweenExtSystem::TweenWeight(platform::ParentConstraint& constraint, float to) {
    return detail::FieldTween<&platform::ParentConstraint::weight>(constraint, constraint.weight, to);
}

// ---- Material colours

TweenDescriptor& TweenExtSystem::TweenColor(const MaterialPtr& material, const Color& to) {
    return TweenColor(material, Material::MAIN_COLOR, to);
}

TweenDescriptor& TweenExtSystem::TweenColor(const MaterialPtr& material, std::string_view property,
                                            const Color& to) {
    return MaterialColor(material, property, ColorOf(material, property), to);
}

TweenDescriptor& TweenExtSystem::TweenAlpha(const MaterialPtr& material, float to) {
    return TweenAlpha(material, Material::MAIN_COLOR, to);
}

TweenDescriptor& TweenExtSystem::TweenAlpha(const MaterialPtr& material, Vec2 range) {
    return TweenAlpha(material, Material::MAIN_COLOR, range);
}

TweenDescriptor& TweenExtSystem::TweenAlpha(const MaterialPtr& material, std::string_view property,
                                            float to) {
    const Color current = ColorOf(material, property);
    // Only alpha differs between the two ends, but each update writes a whole colour: the red,
    // green and blue read here overwrite changes others make during the fade.
    return MaterialColor(material, property, current, detail::WithAlpha(current, to));
}

TweenDescriptor& TweenExtSystem::TweenAlpha(const MaterialPtr& material, std::string_view property,
                                            Vec2 range) {
    // Built as a fade from the current alpha, then given its real start. With alpha 0.8 and range
    // {0.2, 1} it is first 0.8 to 1, then 0.2 to 1.
    return TweenExt::setFromAlpha(TweenAlpha(material, property, range.y), range.x);
}

// ---- Floats and vectors

TweenDescriptor& TweenExtSystem::TweenFloat(const MaterialPtr& material, std::string_view property,
                                            float to) {
    // The current value becomes the range's first number; a null material starts from 0 and is
    // left for Keep to replace.
    return TweenFloat(material, property, Vec2{material ? material->GetFloat(property) : 0.0f, to});
}

TweenDescriptor& TweenExtSystem::TweenFloat(const MaterialPtr& material, std::string_view property,
                                            Vec2 range) {
    return MaterialFloat(
        material, range.x, range.y,
        [name = std::string(property)](Material& m, float value) { m.SetFloat(name, value); });
}

TweenDescriptor& TweenExtSystem::TweenVector(const MaterialPtr& material, std::string_view property,
                                             Vec2 to) {
    const Vec4 current = material ? material->GetVector(property) : Vec4{0, 0, 0, 0};
    // From (1, 2, 3, 4) to {5, 6}, the linear halfway value is written as (3, 4, 0, 0): the old z
    // and w are replaced from the first update on.
    return MaterialVector(material, Vec3{current.x, current.y, 0}, XY(to),
                          [name = std::string(property)](Material& m, const Vec3& value) {
                              m.SetVector(name, Vec4{value.x, value.y, 0, 0});
                          });
}

TweenDescriptor& TweenExtSystem::TweenVector(const MaterialPtr& material, std::string_view property,
                                             const Vec3& to) {
    const Vec4 current = material ? material->GetVector(property) : Vec4{0, 0, 0, 0};
    return MaterialVector(material, Vec3{current}, to,
                          [name = std::string(property)](Material& m, const Vec3& value) {
                              m.SetVector(name, Vec4{value, 0});
                          });
}

// ---- Textures

TweenDescriptor& TweenExtSystem::TweenTextureScale(const MaterialPtr& material, std::string_view property,
                                                   Vec2 to) {
    // The fallback tiling is 1, where the offset's is 0: the values of a texture neither scaled
    // nor shifted.
    const Vec2 current = material ? material->GetTextureScale(property) : Vec2{1, 1};
    return MaterialVector(material, XY(current), XY(to),
                          [name = std::string(property)](Material& m, const Vec3& value) {
                              m.SetTextureScale(name, Vec2{value.x, value.y});
                          });
}

TweenDescriptor& TweenExtSystem::TweenTextureOffset(const MaterialPtr& material, std::string_view property,
                                                    Vec2 offset) {
    const Vec2 current = material ? material->GetTextureOffset(property) : Vec2{0, 0};
    return MaterialVector(material, XY(current), XY(offset),
                          [name = std::string(property)](Material& m, const Vec3& value) {
                              m.SetTextureOffset(name, Vec2{value.x, value.y});
                          });
}

TweenDescriptor& TweenExtSystem::TweenTextureScale(const MaterialPtr& material, Vec2 to) {
    return TweenTextureScale(material, Material::MAIN_TEXTURE, to);
}

TweenDescriptor& TweenExtSystem::TweenTextureOffset(const MaterialPtr& material, Vec2 offset) {
    return TweenTextureOffset(material, Material::MAIN_TEXTURE, offset);
}

// ---- Sprites

TweenDescriptor& TweenExtSystem::TweenColor(platform::SpriteRenderer& sprite, const Color& toColor) {
    return detail::ColorFieldTween<&platform::SpriteRenderer::color>(sprite, sprite.color, toColor);
}

TweenDescriptor& TweenExtSystem::TweenAlpha(platform::SpriteRenderer& sprite, float to) {
    // Red, green and blue are those the sprite has at the call, as in the material fades.
    return TweenColor(sprite, detail::WithAlpha(sprite.color, to));
}

}  // namespace sw::tween
