#pragma once
// Drives a model's animation through named parameters (bool, int, float, trigger) and named
// states. Code sets parameters and may play a state at once; once a frame, after every Update,
// the animator advances its state clock and takes the first transition of its controller that
// holds (at most one a frame). The current state and how long it has lasted are what the
// renderer poses the model from, and what tests read.
//
// Parameters the controller declares start at their defaults; any other name is made on its
// first write, so an animator without a controller still records what code asked of it. Writing
// a parameter as another type than it has is an error: it is logged and ignored.
//
// The controller's names (states and the parameters its conditions test) are looked up once, when
// the animator first runs with that controller or after Rebind, so that the frame compares numbers;
// and an animator that found no transition to take (none waiting on its exit time either) tries
// again only once a parameter changes value or a state is entered. A controller is data that code
// fills before handing it to an animator, not something to edit under a running one.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::platform {

class Animator : public Behaviour {
  public:
    Ref<AnimatorController> controller;
    // Multiplies the state clock.
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Missing parameters (and ones of another type) read as false / 0.
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    [[nodiscard]] bool HasParameter(std::string_view name) const;

    // Enters the state now and restarts its clock (also when it is the current state). A name the
    // controller does not list is logged and ignored.
    void Play(std::string_view state);
    [[nodiscard]] const std::string& CurrentState() const { return state_; }
    [[nodiscard]] bool IsInState(std::string_view state) const { return state_ == state; }
    // Seconds (times speed) since the current state was entered.
    [[nodiscard]] float StateTime() const { return stateTime_; }

    // Back to the controller's defaults: its parameters and its default state (after the
    // controller is changed by code).
    void Rebind();

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    }

    void LateUpdate() override;

  protected:
    void Awake() override { Rebind(); }

  private:
    struct Parameter {
        AnimatorParameterType type;
        float value;
    };
    // A transition of the bound controller with its names resolved; conditions are the run
    // [firstCondition, firstCondition + conditionCount) of boundParameters_.
    struct BoundTransition {
        int from;  // ANY_STATE, or an id of stateNames_
        int to;
        std::uint32_t firstCondition;
        std::uint32_t conditionCount;
    };
    static constexpr int ANY_STATE = -1;
    static constexpr int UNLISTED_STATE = -2;  // the current state is named by no transition

    void Write(std::string_view name, AnimatorParameterType type, float value);
    [[nodiscard]] float Read(std::string_view name, AnimatorParameterType type) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& transition, const BoundTransition& bound) const;
    [[nodiscard]] static bool Holds(const AnimatorCondition& condition, const Parameter* parameter);
    void Enter(std::string_view state);
    // Resolves the controller's names against this animator's parameters and states.
    void Bind(const AnimatorController& c);
    [[nodiscard]] int StateId(std::string_view name) const;

    std::map<std::string, Parameter, std::less<>> parameters_;  // nodes stay put: bound by address
    std::string state_;
    float stateTime_ = 0;

    ObjectId boundController_;  // generation 0 while nothing is bound
    std::vector<std::string> stateNames_;
    std::vector<BoundTransition> boundTransitions_;
    std::vector<Parameter*> boundParameters_;  // per condition; null for a name not (yet) written
    int stateId_ = UNLISTED_STATE;
    // No transition held at the last try and none was waiting for its exit time: until a
    // parameter changes value, a state is entered or the controller is bound again, none will.
    bool settled_ = false;
};

}  // namespace sw::platform
