#include "platform/constraints/Constraint.h"

#include <algorithm>

#include "platform/constraints/ConstraintSolver.h"

namespace sw::platform {

float Constraint::ClampedWeight() const {
    return std::clamp(weight, 0.0f, 1.0f);
}

void Constraint::OnEnable() {
    ConstraintSolver::Of(GetWorld()).Add(*this);
}

void Constraint::OnDisable() {
    // While the world shuts down the solver may be gone already; then there is nothing to leave.
    if (ConstraintSolver* solver = GetWorld().FindService<ConstraintSolver>()) solver->Remove(*this);
}

}  // namespace sw::platform
