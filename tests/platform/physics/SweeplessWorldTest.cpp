// The physics service steps a world that leaves out Bullet's predictive-contact pass while no body
// sweeps; these tests hold it to Bullet's own world, bit for bit, with and without a sweeping body.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/detail/SweeplessWorld.h"

namespace sw::test {
namespace {

using platform::physics_detail::SweeplessWorld;

// A thin floor and a few bodies thrown at it; the last one fast enough to pass through the floor
// within one step unless it sweeps.
template <typename World>
class Scene {
  public:
    explicit Scene(bool sweepFastBody)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        Add(0, floorShape_, btVector3(0, 0, 0), btVector3(0, 0, 0));
        Add(1, boxShape_, btVector3(0, 2, 0), btVector3(1, 0, 0.5f));
        Add(1, boxShape_, btVector3(0.3f, 3, 0.2f), btVector3(0, -2, 0));
        Add(1, sphereShape_, btVector3(-0.4f, 1.5f, 0), btVector3(0.5f, 0, 0));
        btRigidBody& fast = Add(1, sphereShape_, btVector3(2, 3, 0), btVector3(0, -60, 0));
        if (sweepFastBody) {
            fast.setCcdMotionThreshold(0.05f);
            fast.setCcdSweptSphereRadius(0.1f);
        }
    }
    ~Scene() {
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i)
            world_.stepSimulation(0.02f, 0, 0.02f);
    }
    [[nodiscard]] const btRigidBody& Body(std::size_t i) const { return *bodies_[i]; }
    [[nodiscard]] std::size_t Count() const { return bodies_.size(); }

  private:
    btRigidBody& Add(float mass, btCollisionShape& shape, const btVector3& at, const btVector3& velocity) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(velocity);
        world_.addRigidBody(body.get());
        bodies_.push_back(std::move(body));
        return *bodies_.back();
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    World world_;
    btBoxShape floorShape_{btVector3(5, 0.02f, 5)};
    btBoxShape boxShape_{btVector3(0.2f, 0.2f, 0.2f)};
    btSphereShape sphereShape_{0.1f};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

bool SameBits(const btTransform& a, const btTransform& b) {
    const btScalar* rowsA[] = {&a.getOrigin()[0], &a.getBasis()[0][0], &a.getBasis()[1][0], &a.getBasis()[2][0]};
    const btScalar* rowsB[] = {&b.getOrigin()[0], &b.getBasis()[0][0], &b.getBasis()[1][0], &b.getBasis()[2][0]};
    for (int i = 0; i < 4; ++i) {
        if (std::memcmp(rowsA[i], rowsB[i], 3 * sizeof(btScalar)) != 0) return false;
    }
    return true;
}

class SweeplessWorldMatchesBullet : public ::testing::TestWithParam<bool> {};

TEST_P(SweeplessWorldMatchesBullet, StepForStep) {
    const bool sweeping = GetParam();
    Scene<btDiscreteDynamicsWorld> bullet(sweeping);
    Scene<SweeplessWorld> ours(sweeping);
    for (int step = 0; step < 150; ++step) {
        bullet.Step(1);
        ours.Step(1);
        for (std::size_t i = 0; i < bullet.Count(); ++i) {
            ASSERT_TRUE(SameBits(bullet.Body(i).getWorldTransform(), ours.Body(i).getWorldTransform()))
                << "body " << i << " after step " << step + 1;
        }
    }
    // The fast body shows whether the sweep ran: it stops on the floor only when it sweeps.
    const float fastHeight = ours.Body(ours.Count() - 1).getWorldTransform().getOrigin().y();
    if (sweeping) {
        EXPECT_GT(fastHeight, 0);
    } else {
        EXPECT_LT(fastHeight, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, SweeplessWorldMatchesBullet, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "OneSweeps" : "NoneSweeps"; });

}  // namespace
}  // namespace sw::test
