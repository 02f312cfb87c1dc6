/*
 * Answers whether a state name is usable and checks that the names inside the asset refer to one
 * another properly. Validate relies on HasState for states and on its own search for parameters,
 * and it gathers every problem instead of stopping at the first.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace sw::platform {

bool AnimatorController::HasState(std::string_view name) const {
    return states.empty() || std::find(states.begin(), states.end(), name) != states.end();
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    const auto declared = [this](const std::string& name) {
        return std::any_of(parameters.begin(), parameters.end(),
                           [&](const AnimatorParameter& p) { return p.name == name; });
    };
    if (!defaultState.empty() && !HasState(defaultState))
        problems.push_back("defaultState '" + defaultState + "' is not a state");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        // Positions count from 0, so the second transition is reported as "transitions[1]: ".
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        if (!transition.from.empty() && !HasState(transition.from))
            problems.push_back(where + "from '" + transition.from + "' is not a state");
        // The empty test is needed on its own: with no states listed, HasState accepts even an
        // empty name.
        if (transition.to.empty() || !HasState(transition.to))
            problems.push_back(where + "to '" + transition.to + "' is not a state");
        for (const AnimatorCondition& condition : transition.conditions) {
            if (!declared(condition.parameter))
                problems.push_back(where + "parameter '" + condition.parameter + "' is not declared");
        }
    }
    return problems;
}

}  // namespace sw::platform
