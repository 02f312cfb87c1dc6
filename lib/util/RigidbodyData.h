#pragma once
// A rigid body's freeze flags, kept aside while the body is frozen so that they can be put back.

#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/FieldCodec.h"

namespace sw::lib {

struct RigidbodyData {
    platform::RigidbodyConstraints constraints = platform::RigidbodyConstraints::None;

    static void Describe(platform::StructBuilder<RigidbodyData>& b) {
        b.Field("constraints", &RigidbodyData::constraints);
    }
};

}  // namespace sw::lib
