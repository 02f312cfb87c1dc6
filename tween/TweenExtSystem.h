#pragma once
// Tween shortcuts for what is not a transform: material properties, sprite colours, rigid-body
// moves and constraint weights. Each reads the current value (or takes a from-to range), starts a
// value tween whose update writes the property, and returns the descriptor for chaining:
//
//   TweenExtSystem::TweenAlpha(renderer.SharedMaterial(), Vec2{0, 1}).SetDuration(0.3f);
//
// Binding and default time:
//   materials    bound to no scene object (the tween keeps the material alive and outlives
//                whatever shows it; cancel it by id), 1 s
//   sprites      the sprite's object, 1 s
//   rigid bodies the body's object, 1 s
//   constraints  the constraint's object, 0.5 s
// A material tween changes every renderer that shares the material; give a renderer its own
// (Renderer::GetOwnMaterial) first to change it alone. The renderer draws "_BaseColor",
// "_EmissionColor" and the "_BaseMap" tiling and offset.

#include <memory>
#include <string_view>

#include "platform/constraints/ParentConstraint.h"
#include "platform/constraints/PositionConstraint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtSystem {
  public:
    using MaterialPtr = std::shared_ptr<platform::Material>;

    static constexpr float MATERIAL_TIME = 1.0f;
    static constexpr float BODY_TIME = 1.0f;

    TweenExtSystem() = delete;

    // ---- Constraint weights (0.5 s, linear)
    static TweenDescriptor& TweenWeight(platform::PositionConstraint& constraint, float to);
    static TweenDescriptor& TweenWeight(platform::ParentConstraint& constraint, float to);

    // ---- Materials (never null: a null one is a programmer error, asserted; without asserts the
    // tween runs on a throwaway material).
    // The main colour.
    static TweenDescriptor& TweenColor(const MaterialPtr& material, const Color& to);
    static TweenDescriptor& TweenColor(const MaterialPtr& material, std::string_view property,
                                       const Color& to);
    // To the same red, green and blue with alpha `to`; the range form starts at its first alpha.
    static TweenDescriptor& TweenAlpha(const MaterialPtr& material, float to);
    static TweenDescriptor& TweenAlpha(const MaterialPtr& material, Vec2 range);
    static TweenDescriptor& TweenAlpha(const MaterialPtr& material, std::string_view property, float to);
    static TweenDescriptor& TweenAlpha(const MaterialPtr& material, std::string_view property, Vec2 range);
    // The range form does not read the property.
    static TweenDescriptor& TweenFloat(const MaterialPtr& material, std::string_view property, float to);
    static TweenDescriptor& TweenFloat(const MaterialPtr& material, std::string_view property, Vec2 range);
    // Writes (x, y, 0, 0) or (x, y, z, 0).
    static TweenDescriptor& TweenVector(const MaterialPtr& material, std::string_view property, Vec2 to);
    static TweenDescriptor& TweenVector(const MaterialPtr& material, std::string_view property,
                                        const Vec3& to);
    // A texture's tiling and (absolute) offset; without a property, the main texture "_BaseMap".
    static TweenDescriptor& TweenTextureScale(const MaterialPtr& material, std::string_view property,
                                              Vec2 to);
    static TweenDescriptor& TweenTextureOffset(const MaterialPtr& material, std::string_view property,
                                               Vec2 offset);
    static TweenDescriptor& TweenTextureScale(const MaterialPtr& material, Vec2 to);
    static TweenDescriptor& TweenTextureOffset(const MaterialPtr& material, Vec2 offset);

    // ---- Sprites
    static TweenDescriptor& TweenColor(platform::SpriteRenderer& sprite, const Color& toColor);
    static TweenDescriptor& TweenAlpha(platform::SpriteRenderer& sprite, float to);

    // ---- Rigid bodies: physics moves toward a point fixed at the call, at a constant speed of
    // distance / duration whatever the ease (the eased value is not used). Something in the way
    // stops the body short; frame times may add up to a frame more or less than the duration.
    static TweenDescriptor& TweenMove(platform::RigidBody& body, const Vec3& to);
    static TweenDescriptor& TweenMoveX(platform::RigidBody& body, float to);
    static TweenDescriptor& TweenMoveY(platform::RigidBody& body, float to);
    static TweenDescriptor& TweenMoveZ(platform::RigidBody& body, float to);
    static TweenDescriptor& TweenPosBy(platform::RigidBody& body, const Vec3& offset);
    static TweenDescriptor& TweenPosByX(platform::RigidBody& body, float offset);
    static TweenDescriptor& TweenPosByY(platform::RigidBody& body, float offset);
    static TweenDescriptor& TweenPosByZ(platform::RigidBody& body, float offset);
    // To the point `to` of the body's own frame (position + rotation x to, unit scale).
    static TweenDescriptor& TweenLocalPosBy(platform::RigidBody& body, const Vec3& to);
    static TweenDescriptor& TweenLocalPosByX(platform::RigidBody& body, float offset);
    static TweenDescriptor& TweenLocalPosByY(platform::RigidBody& body, float offset);
    static TweenDescriptor& TweenLocalPosByZ(platform::RigidBody& body, float offset);
};

}  // namespace sw::tween
