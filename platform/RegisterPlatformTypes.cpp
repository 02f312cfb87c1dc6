/*
 * Fills a type registry with the platform's components and data assets by pairing a C++ class with
 * a string in one call per type. The calls are grouped by area, such as cameras, rendering,
 * shapes, UI and physics, and none uses the result of another. The function keeps no state of its
 * own: what it adds lives in the registry that the caller passes in. A new type needs its header
 * among the includes and its own Register line.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/CameraImpulse.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/constraints/ParentConstraint.h"
#include "platform/constraints/PositionConstraint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/shapes/Cone.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "platform/shapes/Rectangle.h"
#include "platform/shapes/Sphere.h"
#include "platform/shapes/Torus.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/ShapeImage.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeepClear.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform {

// The class is the template argument and the name is a separate literal, so renaming a class in
// C++ leaves its registered name as it was. Data that spells the name keeps matching only while
// the literal stays the same.
void RegisterPlatformTypes(TypeRegistry& registry) {
    // Each platform service adds its components here as it lands.
    registry.Register<Animator>("Animator");
    // The sample asset in AnimatorController.h gives this exact string as its "type", so the two
    // spellings have to agree.
    registry.Register<AnimatorController>("AnimatorController");

    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<CameraImpulseSource>("CameraImpulseSource");

    // The one entry whose string differs from its class: MaterialAsset goes by "Material".
    registry.Register<MaterialAsset>("Material");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<WorldText>("WorldText");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<Camera>("Camera");
    registry.Register<PostProcessVolume>("PostProcessVolume");

    registry.Register<Disc>("Disc");
    registry.Register<Line>("Line");
    registry.Register<Rectangle>("Rectangle");
    registry.Register<Sphere>("Sphere");
    registry.Register<Torus>("Torus");
    registry.Register<Cone>("Cone");

    registry.Register<UIRect>("UIRect");
    registry.Register<UIGroup>("UIGroup");
    registry.Register<UIText>("UIText");
    registry.Register<UIImage>("UIImage");
    // This type and OnScreenJoystick come from the ui folder too, but their names carry no UI
    // prefix.
    registry.Register<ShapeImage>("ShapeImage");
    registry.Register<UIKeepClear>("UIKeepClear");
    registry.Register<OnScreenJoystick>("OnScreenJoystick");

    registry.Register<RigidBody>("RigidBody");
    registry.Register<BoxCollider>("BoxCollider");
    // A separate entry from the Sphere shape above: the two are different classes under different
    // names.
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<GroundPlane>("GroundPlane");

    registry.Register<PositionConstraint>("PositionConstraint");
    registry.Register<ParentConstraint>("ParentConstraint");

    registry.Register<Spline>("Spline");
    registry.Register<SplinePositioner>("SplinePositioner");

    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioSource>("AudioSource");

    registry.Register<ObjectPool>("ObjectPool");
}

}  // namespace sw::platform
