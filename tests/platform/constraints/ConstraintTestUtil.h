#pragma once
// Small pieces shared by the constraint tests.

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace sw::platform::test {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline Transform& MakeAt(World& world, const char* name, const Vec3& position) {
    Transform& t = world.CreateObject(name).GetTransform();
    t.SetPosition(position);
    return t;
}

// Moves its object by a fixed step in every Update.
class Mover : public Behaviour {
  public:
    Vec3 step{0, 0, 0};
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

}  // namespace sw::platform::test
