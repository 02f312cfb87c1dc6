/*
 * Scans the non-static bodies on each call: one nonzero motion threshold sends the whole pass to
 * Bullet, and otherwise old predictive contacts are dropped and the hit fractions set to one.
 */
#include "platform/physics/detail/SweeplessWorld.h"

namespace sw::platform::physics_detail {

void SweeplessWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    }
    releasePredictiveContacts();  // left by an earlier step that swept
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace sw::platform::physics_detail
