#pragma once
// The general toolbox of static helpers that game and library code share. It holds no state of its
// own apart from the library's random engine (see SetRandomSeed). Operations that act on "the
// game" (frame time, input, scenes, new objects) use the current world, World::Current().
//
// Sections: identifiers and tags; vectors; ranges and comparisons; randomness; per-frame
// following and smoothing; tweens; transforms and hierarchy; scenes and objects; screen
// rectangles; rigid bodies; gradients and colour; physics time; sound.
//
// A "range" is a Vec2 of two bounds: x the first, y the second. Nothing requires x <= y; the clamps
// below test the first bound, then the second, so a reversed range clamps as written.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "lib/util/RigidbodyData.h"
#include "lib/util/TransformData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::platform {
class AudioClip;
class AudioSource;
class Collider;
struct Collision;
struct Gradient;
class RigidBody;
class UIRect;
}  // namespace sw::platform

namespace sw::lib {

using platform::Color;
using platform::Quat;
using platform::SceneObject;
using platform::Transform;
using platform::TweenDescriptor;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

class GameUtil {
  public:
    GameUtil() = delete;

    // ---- Identifiers and tags

    // The identifier text of the component's scene object: 36 characters, lowercase hexadecimal
    // digits in groups 8-4-4-4-12. Per-object save keys are formed from it, so an object without
    // an identifier yields "" (and one error line per object) rather than a key that collides.
    [[nodiscard]] static std::string GetGUID(const platform::Component& go);

    // Exact tag comparison on the collider's scene object; the facility zones ask for "Player".
    [[nodiscard]] static bool Is(const platform::Collider& _collider, std::string_view _tag);
    [[nodiscard]] static bool IsNot(const platform::Collider& _collider, std::string_view _tag);
    // The same on the scene object the collision names (false when that object is gone).
    [[nodiscard]] static bool Is(const platform::Collision& _collision, std::string_view _tag);
    [[nodiscard]] static bool IsNot(const platform::Collision& _collision, std::string_view _tag);

    // ---- Vectors

    // Squared length strictly above 1e-15: the "is it moving at all" test of joystick directions.
    [[nodiscard]] static bool NotZeroMagnitue(const Vec3& orgVec);
    [[nodiscard]] static bool NotZeroMagnitue(const Vec2& orgVec);

    // Turns orgVec by `amount` degrees about an axis picked from `direction`: forward -> right,
    // back -> left, up -> forward, down -> back, right -> up, left -> down, anything else ->
    // right. A direction matches when its squared distance to the named one is below 1e-10.
    [[nodiscard]] static Vec3 Rotate(const Vec3& orgVec, const Vec3& direction, float amount);
    [[nodiscard]] static Vec3 Rotate90(const Vec3& orgVec, const Vec3& direction);

    [[nodiscard]] static Vec3 SetX(Vec3 orgVec, float _x);
    [[nodiscard]] static Vec3 SetY(Vec3 orgVec, float _y);
    [[nodiscard]] static Vec3 SetZ(Vec3 orgVec, float _z);

    // ---- Ranges and comparisons

    // x + (y - x) * percent, with percent clamped to 0..1.
    [[nodiscard]] static float Lerp(Vec2 range, float percent);
    // Lerp, then Clamp to the range.
    [[nodiscard]] static float ClampLerp(Vec2 range, float ratio);
    // Where `input` lies in `range` (0..1; 0 when the bounds are equal), mapped onto `toRange` and
    // clamped to it.
    [[nodiscard]] static float Remap(Vec2 range, float input, Vec2 toRange);
    // Below the first bound gives the first bound; else above the second gives the second.
    [[nodiscard]] static float Clamp(Vec2 range, float input);
    [[nodiscard]] static float Min(Vec2 range) { return range.x; }
    [[nodiscard]] static float Max(Vec2 range) { return range.y; }

    [[nodiscard]] static bool HigherThan(const Vec3& origin, const Vec3& compare) {
        return origin.y > compare.y;
    }
    [[nodiscard]] static bool LowerThan(const Vec3& origin, const Vec3& compare) {
        return origin.y < compare.y;
    }
    // Strict: a difference of exactly `torrence` is not near.
    [[nodiscard]] static bool IsNear(float input, float compare, float torrence);
    // Both bounds excluded.
    [[nodiscard]] static bool InRangeX(float input, float min, float max) {
        return min < input && input < max;
    }

    // ---- Randomness
    //
    // Every random member of the library draws from one engine, so that a run seeded with
    // SetRandomSeed repeats exactly. Until it is seeded the engine starts from the system's
    // entropy source.

    static void SetRandomSeed(std::uint32_t seed);
    [[nodiscard]] static std::mt19937& RandomEngine();

    // A uniform value between the two bounds, both ends possible.
    [[nodiscard]] static float Random(Vec2 range);
    [[nodiscard]] static bool RandomBool();
    // 1 or -1, evenly.
    [[nodiscard]] static int RandomSign();
    // An element at a uniform index. An empty collection has none: that logs an error and gives a
    // default-made T.
    template <typename T>
    [[nodiscard]] static T Random(const std::vector<T>& _list) {
        return Pick(_list);
    }
    template <typename T, std::size_t N>
    [[nodiscard]] static T Random(const std::array<T, N>& _array) {
        return Pick(_array);
    }

    // A uniform point of the disc of radius `magnitute` in the XY, XZ or YZ plane. The XZ and YZ
    // discs are the XY one turned by Rotate (forward and right): (u, v) -> (u, 0, v) and
    // (0, v, -u).
    [[nodiscard]] static Vec3 RandomInCircleXY(float magnitute);
    [[nodiscard]] static Vec3 RandomInCircleXZ(float magnitute);
    [[nodiscard]] static Vec3 RandomInCircleYZ(float magnitute);
    // A uniform random world rotation.
    static void RandomRotation(Transform& transform);
    // Turns the transform about `center`, around a random axis, by a whole number of degrees in
    // 0..359.
    static void RandomRotation(Transform& transform, const Vec3& center);

    // ---- Per-frame following and smoothing (called every frame; they read the frame time)

    // Turns the world rotation toward looking along `direction` (world up) by a share of
    // frame time x lerpSpeed (clamped to 0..1) of the way, along the shorter arc.
    static void LerpRotation(Transform& tf, const Vec3& direction, float lerpSpeed);
    static void LerpRotation(Transform& tf, const Quat& rotation, float lerpSpeed);
    // Moves the world position (local scale) that share of the way to the target.
    static void LerpPosition(Transform& tf, const Vec3& targetPos, float lerpSpeed);
    static void LerpScale(Transform& tf, const Vec3& targetScale, float lerpSpeed);

    // Critically damped smoothing of a rotation toward `target`, along the shorter arc, with a
    // velocity `deriv` the caller keeps between frames (one per quaternion component). `time` is
    // the smooth time; maxSpeed <= 0 means no limit. A zero frame time changes nothing.
    [[nodiscard]] static Quat SmoothDamp(const Quat& rot, const Quat& target, Vec4& deriv, float time,
                                         float maxSpeed);

    // ---- Tweens (each returns the descriptor for further settings)

    // `amount` full turns about the local axis over 0.8 s, easing in and out.
    static TweenDescriptor& Spin(Transform& transform, const Vec3& aroundAxis, float amount);
    static TweenDescriptor& SpinX(Transform& transform, float amount);
    static TweenDescriptor& SpinY(Transform& transform, float amount);
    static TweenDescriptor& SpinZ(Transform& transform, float amount);
    // The spins at constant speed, repeating for ever: a whole number of turns spins seamlessly.
    static TweenDescriptor& AutoSpinX(Transform& transform, float amount);
    static TweenDescriptor& AutoSpinY(Transform& transform, float amount);
    static TweenDescriptor& AutoSpinZ(Transform& transform, float amount);
    // Turns the world rotation over 1 s, linearly, to look at `target` as seen from where the
    // transform is at the call. Both rotations are fixed at the call.
    static TweenDescriptor& TweenLookAt(Transform& tf, const Vec3& target);

    // ---- Transforms and hierarchy

    [[nodiscard]] static TransformData Copy(const Transform& transform);
    // Puts back the local position, rotation and scale; the world fields are not used.
    static void RestoreLocal(Transform& transform, const TransformData& data);
    // Parents go under tf and resets its local pose (origin, no rotation, unit scale).
    static void SetAsChild(SceneObject& go, Transform& tf);
    // Destroys every child, last first: at the end of the frame, or at once for a tree that has
    // not been woken yet (one being built).
    static void DestroyAllChildren(Transform& parentTF);
    // worldVec in the space of the transform's parent (world space for a root).
    [[nodiscard]] static Vec3 ToLocalPos(const Transform& transform, const Vec3& worldVec);
    // Scales the local position about `pivot` (in the parent's space) and the local scale, each
    // component by its factor.
    static void ScaleAroundRelative(Transform& target, const Vec3& pivot, const Vec3& scaleFactor);
    // The same with the factor newScale / current local scale, ending at newScale. A component
    // whose current scale is 0 has no factor: its position stays.
    static void ScaleAround(Transform& target, const Vec3& pivot, const Vec3& newScale);

    // ---- Scenes and objects

    // Loads the active scene again (at the end of the frame).
    static void ReloadScene();
    // Replaces the running scene with the named one (at the end of the frame).
    static void OpenScene(std::string_view sceneName);

    template <typename T>
    static T& GetOrAddComponent(SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }

    // A new object at the origin that survives scene loads, named "~" and the type's name, with a
    // T on it. The name is the one scenes know the type by when it is registered, else its full
    // C++ name.
    template <typename T>
    static T& NewSingleton() {
        return NewSingleton("~" + TypeName(typeid(T))).template AddComponent<T>();
    }
    // A new empty object at the origin that survives scene loads.
    static SceneObject& NewSingleton(std::string _name);

    // ---- Screen rectangles (overlay canvases: see platform/ui/UIScreenRect.h)

    [[nodiscard]] static float GetWidth(const platform::UIRect& rectTransform);
    [[nodiscard]] static float GetHeight(const platform::UIRect& rectTransform);
    // Set the size delta's x (y), keeping the other.
    static void SetWidth(platform::UIRect& rectTransform, float width);
    static void SetHeight(platform::UIRect& rectTransform, float height);
    [[nodiscard]] static bool ContainPoint(const platform::UIRect& rect, const Vec2& pos);
    [[nodiscard]] static bool ContainMousePos(const platform::UIRect& rect);
    // True when the pointer is over a graphic that takes pointer presses.
    [[nodiscard]] static bool IsPointerOverUI();

    // ---- Rigid bodies

    [[nodiscard]] static RigidbodyData SaveData(const platform::RigidBody& rgBody);
    // Returns the constraints as they were, then freezes every axis.
    static RigidbodyData Freeze(platform::RigidBody& rgBody);
    static void UnFreeze(platform::RigidBody& rgBody);
    static void UnFreeze(platform::RigidBody& rgBody, const RigidbodyData& data);
    static void UnFreeze(platform::RigidBody& rgBody, platform::RigidbodyConstraints data);

    // ---- Gradients and colour
    //
    // Keys are counted in the gradient's colour-key list. An index with no key logs an error: a
    // read gives the default colour, a write does nothing.

    [[nodiscard]] static Color GetColor(const platform::Gradient& gradient, int idx);
    [[nodiscard]] static Color GetStart(const platform::Gradient& gradient);
    [[nodiscard]] static Color GetEnd(const platform::Gradient& gradient);
    // Replaces the colour of key idx; its time stays.
    static void SetColor(platform::Gradient& gradient, int idx, const Color& color);
    static void SetStart(platform::Gradient& gradient, const Color& color);
    static void SetEnd(platform::Gradient& gradient, const Color& color);

    // The opposite hue at the same saturation and value, fully opaque.
    [[nodiscard]] static Color Negetive(const Color& color);

    // ---- Physics time

    // Keeps the number of physics steps per scaled second steady when the time scale changes:
    // the fixed step becomes time scale x 0.02 s.
    static void UpdatePhysicsTimeScale();

    // ---- Sound

    // Plays the clip once on the library's shared audio source (lib/feedback/Audio.h), overlapping
    // whatever it already plays, and returns that source. A null clip plays nothing.
    static platform::AudioSource& Play(const platform::AudioClip* _audioClip);
    static platform::AudioSource& Play(const platform::AudioClip& _audioClip) { return Play(&_audioClip); }

  private:
    [[nodiscard]] static std::string TypeName(std::type_index type);
    [[nodiscard]] static std::size_t RandomIndex(std::size_t count);
    static void ReportEmptyPick();

    template <typename C>
    static typename C::value_type Pick(const C& items) {
        if (items.empty()) {
            ReportEmptyPick();
            return {};
        }
        return items[RandomIndex(items.size())];
    }
};

}  // namespace sw::lib
