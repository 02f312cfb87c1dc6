#pragma once
// What an animator can do, as a data asset shared by every character that uses it: the named
// states, the parameters with their defaults, and the transitions between states that the
// parameters drive. For example
//   {"type": "AnimatorController", "defaultState": "Idle", "states": ["Idle", "Walking"],
//    "parameters": [{"name": "IsMoving", "type": "Bool"}],
//    "transitions": [{"from": "Idle", "to": "Walking", "conditions": [{"parameter": "IsMoving"}]},
//                    {"from": "Walking", "to": "Idle",
//                     "conditions": [{"parameter": "IsMoving", "mode": "IfNot"}]}]}

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<AnimatorParameterType, std::string_view> values[] = {
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Trigger, "Trigger"}};
};

// If and IfNot test bools and triggers; the others compare numbers with the threshold.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::pair<AnimatorConditionMode, std::string_view> values[] = {
        {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
        {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
        {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEquals, "NotEquals"}};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set

    static void Describe(StructBuilder<AnimatorParameter>& b) {
        b.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("defaultValue", &AnimatorParameter::defaultValue);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void Describe(StructBuilder<AnimatorCondition>& b) {
        b.Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorTransition {
    // The state it leaves; empty leaves any state (but never goes to the state it is in).
    std::string from;
    std::string to;
    // All must hold. Triggers they test are used up when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    // Seconds the animator must have spent in the state first (0: at once).
    float exitTime = 0;

    static void Describe(StructBuilder<AnimatorTransition>& b) {
        b.Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to)
            .Field("conditions", &AnimatorTransition::conditions)
            .Field("exitTime", &AnimatorTransition::exitTime);
    }
};

class AnimatorController final : public Asset {
  public:
    std::string defaultState;
    // When empty, any state name may be played.
    std::vector<std::string> states;
    std::vector<AnimatorParameter> parameters;
    // Tried in order; the first that holds is taken.
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] bool HasState(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Validate() const override;

    static void Reflect(TypeBuilder<AnimatorController>& t) {
        t.Field("defaultState", &AnimatorController::defaultState)
            .Field("states", &AnimatorController::states)
            .Field("parameters", &AnimatorController::parameters)
            .Field("transitions", &AnimatorController::transitions);
    }
};

}  // namespace sw::platform
