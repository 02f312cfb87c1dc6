#pragma once
// The small enumerations a tween descriptor is made of.

#include <cstdint>

namespace sw::platform {

// What a tween drives. Value kinds only hand their value to update callbacks; the others write a
// property of the bound scene object (or of a component on it) every update.
enum class TweenKind : std::uint8_t {
    Callback,  // a delayed call: no value, only its completion callback
    Float,
    Vector,
    Color,
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    PositionZ,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,  // world Euler angles
    LocalRotation,
    RotationX,  // one world Euler angle
    RotationY,
    RotationZ,
    RotateAround,  // by an angle about a world axis
    RotateAroundLocal,
    Scale,  // local scale
    ScaleX,
    ScaleY,
    ScaleZ,
    Path,  // along a curve path or a spline (world or local, see the path's flag)
    Follow,
    RectPosition,  // a UI rectangle's anchored position
    RectSize,
    RectRotation,
    RectRotateAroundLocal,
    RectScale,
    GraphicAlpha,  // the UI graphics on the object
    GroupAlpha,
    TextAlpha,
    MaterialColor,  // the main colour of the renderer's material
};
// Keep in step with the last kind above: the property table has one entry a kind.
inline constexpr int TWEEN_KIND_COUNT = static_cast<int>(TweenKind::MaterialColor) + 1;

// How a tween loops. Repeat and ping-pong use the descriptor's loop count: the number of plays
// (of round trips for ping-pong), -1 for ever.
enum class TweenLoop : std::uint8_t { Once, Repeat, PingPong };

// What a tween's elapsed time advances by each engine update.
enum class TweenTimeSource : std::uint8_t {
    Scaled,    // the scaled frame time (the default)
    Unscaled,  // the frame time regardless of the time scale
    Frames,    // one per update: durations count frames
    Manual,    // the engine's manual time step (the stop-motion clock)
};

// The property an endless follow tween moves toward the target's.
enum class FollowProperty : std::uint8_t {
    Position,
    LocalPosition,
    X,
    Y,
    Z,
    LocalX,
    LocalY,
    LocalZ,
    Scale,
    Color,
};

enum class FollowKind : std::uint8_t { Damp, Linear, Spring, BounceOut };

}  // namespace sw::platform
