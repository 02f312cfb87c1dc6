#pragma once
// A snapshot of one transform's pose, world and local, copied by value (GameUtil::Copy takes one,
// GameUtil::RestoreLocal puts the local part back).

#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"

namespace sw::lib {

struct TransformData {
    platform::Vec3 position{0, 0, 0};     // world
    platform::Quat rotation{1, 0, 0, 0};  // world
    platform::Vec3 localPosition{0, 0, 0};
    platform::Quat localRotation{1, 0, 0, 0};
    platform::Vec3 localScale{1, 1, 1};

    static void Describe(platform::StructBuilder<TransformData>& b) {
        b.Field("position", &TransformData::position)
            .Field("rotation", &TransformData::rotation)
            .Field("localPosition", &TransformData::localPosition)
            .Field("localRotation", &TransformData::localRotation)
            .Field("localScale", &TransformData::localScale);
    }
};

}  // namespace sw::lib
