#pragma once
// Small pieces shared by the constraint tests.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/Expect.h"

namespace sw::platform::test {

using sw::test::ExpectNear;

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
