#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

void Animator::Rebind() {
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
        state_ = c->states.front();
    }
}

void Animator::Write(std::string_view name, AnimatorParameterType type, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        parameters_.emplace(std::string(name), Parameter{type, value});
        return;
    }
    if (it->second.type != type) {
        LogError("Animator on '{}': parameter '{}' is a {}, not a {}", GetSceneObject().GetName(), name,
                 EnumName(it->second.type), EnumName(type));
        return;
    }
    it->second.value = value;
}

float Animator::Read(std::string_view name, AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? it->second.value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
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
    if (state_ != state) state_.assign(state.data(), state.size());
    stateTime_ = 0;
}

void Animator::Play(std::string_view state) {
    const AnimatorController* c = controller.Get();
    if (state.empty() || (c && !c->HasState(state))) {
        LogError("Animator on '{}': no state '{}'", GetSceneObject().GetName(), state);
        return;
    }
    Enter(state);
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    auto it = parameters_.find(condition.parameter);
    if (it == parameters_.end()) return false;
    const Parameter& p = it->second;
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
            return isInt ? std::lround(p.value) == std::lround(condition.threshold)
                         : p.value == condition.threshold;
        case AnimatorConditionMode::NotEquals:
            return isInt ? std::lround(p.value) != std::lround(condition.threshold)
                         : p.value != condition.threshold;
    }
    return false;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.from.empty() ? transition.to == state_ : transition.from != state_) return false;
    if (transition.exitTime > 0 && stateTime_ < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    return true;
}

void Animator::LateUpdate() {
    stateTime_ += GetWorld().GetTime().deltaTime * speed;
    const AnimatorController* c = controller.Get();
    if (!c) return;
    for (const AnimatorTransition& transition : c->transitions) {
        if (!Holds(transition)) continue;
        for (const AnimatorCondition& condition : transition.conditions) {
            auto it = parameters_.find(condition.parameter);
            if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.value = 0;
        }
        Enter(transition.to);
        return;
    }
}

}  // namespace sw::platform
