#pragma once
// Evaluates every enabled constraint of a world once a frame, in the Constraints phase.
// Constraints join in OnEnable and leave in OnDisable, so the list never names a dead one.

#include <vector>

#include "platform/core/World.h"

namespace sw::platform {

class Constraint;

class ConstraintSolver final : public Service {
  public:
    ConstraintSolver() = default;
    ~ConstraintSolver() override;
    ConstraintSolver(const ConstraintSolver&) = delete;
    ConstraintSolver& operator=(const ConstraintSolver&) = delete;

    // The world's solver, made on first use and hooked into the world's Constraints phase.
    static ConstraintSolver& Of(World& world);

    void Add(Constraint& constraint);
    void Remove(Constraint& constraint);
    [[nodiscard]] std::size_t Count() const { return constraints_.size(); }

    // Evaluates each registered constraint that is active, in the order they joined.
    void EvaluateAll();

  private:
    World* world_ = nullptr;
    World::HookId hook_ = 0;
    std::vector<Constraint*> constraints_;
};

}  // namespace sw::platform
