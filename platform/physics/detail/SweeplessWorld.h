#pragma once
// Bullet's discrete dynamics world, minus the predictive-contact pass while no body sweeps.
//
// Before the contact pass of each step Bullet integrates every moving body ahead, to start a
// swept test for the ones that travel farther than their motion threshold. Bodies here keep the
// threshold at zero, which turns the sweep off, so all that pass leaves behind is each body's
// hit fraction reset to one: this world does only that, and hands the step to Bullet's own pass
// as soon as any body asks for sweeps.

#include <btBulletDynamicsCommon.h>

namespace sw::platform::physics_detail {

class SweeplessWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace sw::platform::physics_detail
