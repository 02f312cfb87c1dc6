/*
 * Runs a small state machine: setters store parameter values, and LateUpdate tests the
 * controller's transitions against them and moves to another state when one holds. Bind turns
 * state names into small integers and parameter names into pointers, so the scan does no string
 * lookups. Those pointers lead into `parameters_`, so anything that removes or adds entries there
 * must clear `boundController_`, which makes the next LateUpdate bind again. `settled_` lets later
 * frames skip the scan, and every change that could make a transition hold has to reset it.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

void Animator::Rebind() {
    // Clearing the map below leaves the pointers in `boundParameters_` dangling. Forgetting the
    // bound controller first makes LateUpdate call Bind, which also refreshes `stateId_`, before
    // either is used again.
    boundController_ = {};
    settled_ = false;
    parameters_.clear();
    state_.clear();
    stateTime_ = 0;
    const AnimatorController* c = controller.Get();
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters)
        parameters_[p.name] = {p.type, p.defaultValue};
    if (!c->defaultState.empty()) {
        state_ = c->defaultState;
    } else if (!c->states.empty()) {
        // Without a named default the first listed state is used; with no states at all the name
        // stays empty.
        state_ = c->states.front();
    }
}

void Animator::Write(std::string_view name, AnimatorParameterType type, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        parameters_.emplace(std::string(name), Parameter{type, value});
        boundController_ = {};  // a condition may have been waiting for this name
        settled_ = false;
        return;
    }
    if (it->second.type != type) {
        LogError("Animator on '{}': parameter '{}' is a {}, not a {}", GetSceneObject().GetName(), name,
                 EnumName(it->second.type), EnumName(type));
        return;
    }
    // Writing the same value again leaves `settled_` alone, so code that sets a bool every frame
    // does not bring back the full scan.
    if (it->second.value != value) {
        it->second.value = value;
        settled_ = false;
    }
}

float Animator::Read(std::string_view name, AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? it->second.value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Values are kept as float, which is exact for whole numbers up to 16777216; 16777217 would
    // read back as 16777216.
    Write(name, AnimatorParameterType::Int, static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(name, AnimatorParameterType::Float, value);
}
void Animator::SetTrigger(std::string_view name) {
    Write(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    Write(name, AnimatorParameterType::Trigger, 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
    return Read(name, AnimatorParameterType::Bool) != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(Read(name, AnimatorParameterType::Int)));
}
float Animator::GetFloat(std::string_view name) const {
    return Read(name, AnimatorParameterType::Float);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Read(name, AnimatorParameterType::Trigger) != 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

void Animator::Enter(std::string_view state) {
    if (state_ != state) {
        state_.assign(state.data(), state.size());
        // Gives UNLISTED_STATE for a state that no transition names; then only transitions from
        // any state can leave it.
        stateId_ = StateId(state_);
    }
    stateTime_ = 0;
    settled_ = false;
}

int Animator::StateId(std::string_view name) const {
    for (std::size_t i = 0; i < stateNames_.size(); ++i) {
        if (stateNames_[i] == name) return static_cast<int>(i);
    }
    return UNLISTED_STATE;
}

// For Idle to Walking and Walking to Idle with one condition each, `stateNames_` becomes [Idle,
// Walking] and the transitions become {0, 1, 0, 1} and {1, 0, 1, 1}: from, to, first condition,
// condition count.
void Animator::Bind(const AnimatorController& c) {
    stateNames_.clear();
    boundTransitions_.clear();
    boundParameters_.clear();
    const auto intern = [this](const std::string& name) {
        const int known = StateId(name);
        if (known != UNLISTED_STATE) return known;
        stateNames_.push_back(name);
        return static_cast<int>(stateNames_.size() - 1);
    };
    for (const AnimatorTransition& transition : c.transitions) {
        // `firstCondition` is the table's size before this transition's conditions are appended,
        // so it points at the first of them.
        BoundTransition bound{transition.from.empty() ? ANY_STATE : intern(transition.from), intern(transition.to),
                              static_cast<std::uint32_t>(boundParameters_.size()),
                              static_cast<std::uint32_t>(transition.conditions.size())};
        for (const AnimatorCondition& condition : transition.conditions) {
            auto it = parameters_.find(condition.parameter);
            boundParameters_.push_back(it == parameters_.end() ? nullptr : &it->second);
        }
        boundTransitions_.push_back(bound);
    }
    stateId_ = StateId(state_);
    boundController_ = c.GetObjectId();
    settled_ = false;
}

void Animator::Play(std::string_view state) {
    const AnimatorController* c = controller.Get();
    // Without a controller there is no list to check against, so any name but an empty one is
    // entered.
    if (state.empty() || (c && !c->HasState(state))) {
        LogError("Animator on '{}': no state '{}'", GetSceneObject().GetName(), state);
        return;
    }
    Enter(state);
}

bool Animator::Holds(const AnimatorCondition& condition, const Parameter* parameter) {
    // A parameter that does not exist fails every mode, even IfNot, although Read would report it
    // as false.
    if (!parameter) return false;
    const Parameter& p = *parameter;
    const bool isInt = p.type == AnimatorParameterType::Int;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return p.value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return p.value == 0.0f;
        case AnimatorConditionMode::Greater:
            return p.value > condition.threshold;
        case AnimatorConditionMode::Less:
            return p.value < condition.threshold;
        case AnimatorConditionMode::Equals:
            // Int parameters compare after rounding, so a value of 2 equals a threshold of 2.4;
            // Greater and Less use the threshold unrounded.
            return isInt ? std::lround(p.value) == std::lround(condition.threshold)
                         : p.value == condition.threshold;
        case AnimatorConditionMode::NotEquals:
            return isInt ? std::lround(p.value) != std::lround(condition.threshold)
                         : p.value != condition.threshold;
    }
    return false;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition, const BoundTransition& bound) const {
    for (std::uint32_t k = 0; k < bound.conditionCount; ++k) {
        if (!Holds(transition.conditions[k], boundParameters_[bound.firstCondition + k])) return false;
    }
    // A transition without conditions gets here at once, so only its exit time can hold it back.
    return true;
}

void Animator::LateUpdate() {
    // Runs ahead of the early returns, so the state clock advances without a controller and while
    // settled.
    stateTime_ += GetWorld().GetTime().deltaTime * speed;
    const AnimatorController* c = controller.Get();
    if (!c) return;
    if (c->GetObjectId() != boundController_ || boundTransitions_.size() != c->transitions.size()) Bind(*c);
    if (settled_) return;
    bool waiting = false;  // a transition that only its exit time holds back
    for (std::size_t i = 0; i < boundTransitions_.size(); ++i) {
        const BoundTransition& bound = boundTransitions_[i];
        // Most transitions leave another state: that test comes before anything else is read.
        if (bound.from == ANY_STATE ? bound.to == stateId_ : bound.from != stateId_) continue;
        const AnimatorTransition& transition = c->transitions[i];
        if (transition.conditions.size() != bound.conditionCount) {
            Bind(*c);  // edited after it was bound: read it again, and start over
            waiting = false;
            // The loop's ++i wraps this largest size_t to 0, so the scan resumes at the first
            // transition.
            i = static_cast<std::size_t>(-1);
            continue;
        }
        // With an exit time of 0.5 and a clock at 0.4 this one is passed over, but later
        // transitions still get their turn. Its conditions are not tested yet, so `waiting` keeps
        // the scan running each frame until the time is reached.
        if (transition.exitTime > 0 && stateTime_ < transition.exitTime) {
            waiting = true;
            continue;
        }
        if (!ConditionsHold(transition, bound)) continue;
        // Triggers are cleared only once all conditions hold, so a transition that fails on
        // another condition leaves them set for a later try.
        for (std::uint32_t k = 0; k < bound.conditionCount; ++k) {
            Parameter* p = boundParameters_[bound.firstCondition + k];
            if (p && p->type == AnimatorParameterType::Trigger) p->value = 0;
        }
        // Entered by id: the name is the transition's, and so is its place in the table.
        if (state_ != transition.to) state_ = transition.to;
        stateId_ = bound.to;
        stateTime_ = 0;
        // `settled_` is still false here, so the new state's own transitions are tried on the next
        // frame.
        return;
    }
    // Only the state clock moves from here on, and it can only let a waiting transition through.
    settled_ = !waiting;
}

}  // namespace sw::platform
