#pragma once
// One source of a constraint: a transform and how much say it has.

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1;

    static void Describe(StructBuilder<ConstraintSource>& b) {
        b.Field("sourceTransform", &ConstraintSource::sourceTransform)
            .Field("weight", &ConstraintSource::weight);
    }
};

}  // namespace sw::platform
