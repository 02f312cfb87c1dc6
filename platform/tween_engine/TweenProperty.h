#pragma once
// What each tween kind drives on its bound object: one entry a kind, which reads the property
// (the start value of a tween without a set `from`) and writes each eased value back. A new kind
// of tween is one entry in TweenProperty.cpp.
//
// Value kinds (float, vector, colour), delayed calls and follows have an empty entry: they write
// nothing, or step by themselves. A kind without `read` starts from its `from`.

#include <optional>

#include "platform/core/Math.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::platform {

class SceneObject;
class TweenDescriptor;

struct TweenProperty {
    // Nothing when the object lacks the component the kind drives.
    std::optional<Vec3> (*read)(const SceneObject& object) = nullptr;
    // `d` gives what some kinds keep between updates (an axis and the angle turned so far, a path,
    // the two colours of a blend).
    void (*write)(SceneObject& object, TweenDescriptor& d, const Vec3& value) = nullptr;

    [[nodiscard]] static const TweenProperty& Of(TweenKind kind);
    // The whole table, TWEEN_KIND_COUNT entries in the order of the kinds, for callers that look
    // up an entry per tween per frame.
    [[nodiscard]] static const TweenProperty* Table();

  private:
    static const TweenProperty* MakeTable();
};

}  // namespace sw::platform
