#include "platform/constraints/ConstraintSolver.h"

#include <algorithm>

#include "platform/constraints/Constraint.h"

namespace sw::platform {

ConstraintSolver::~ConstraintSolver() {
    if (world_ && hook_ != 0) world_->RemovePhaseHook(hook_);
}

ConstraintSolver& ConstraintSolver::Of(World& world) {
    if (ConstraintSolver* solver = world.FindService<ConstraintSolver>()) return *solver;
    ConstraintSolver& solver = world.AddService(std::make_unique<ConstraintSolver>());
    solver.world_ = &world;
    solver.hook_ = world.AddPhaseHook(FramePhase::Constraints, [&solver] { solver.EvaluateAll(); });
    return solver;
}

void ConstraintSolver::Add(Constraint& constraint) {
    if (std::find(constraints_.begin(), constraints_.end(), &constraint) != constraints_.end()) return;
    constraints_.push_back(&constraint);
}

void ConstraintSolver::Remove(Constraint& constraint) {
    // Erased in place so that the evaluation order stays the order of joining; evaluation calls no
    // game code, so nothing leaves during a pass.
    std::erase(constraints_, &constraint);
}

void ConstraintSolver::EvaluateAll() {
    for (Constraint* constraint : constraints_) {
        if (constraint->constraintActive) constraint->Evaluate();
    }
}

}  // namespace sw::platform
