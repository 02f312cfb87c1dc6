#pragma once
// Base of the library's self-creating singletons: behaviours that no scene places, made on first
// use and kept for the rest of the run.
//
//   class Audio : public SceneSingleton<Audio> {
//     protected:
//       void ComponentInit() override { ... }   // once, right after the creation
//   };
//   Audio::instance().Play(clip);
//
// The first access makes a scene object "~Audio" at the origin that survives scene loads, with the
// component on it. The instance is held as a Ref, not a pointer: when its world ends (tests make
// many worlds) or someone destroys it, the next access makes a fresh one in the current world.

#include "lib/util/GameUtil.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::lib {

template <typename T>
class SceneSingleton : public platform::Behaviour {
  public:
    // Creates the instance if there is none alive, then returns it.
    [[nodiscard]] static T& instance() {
        CheckInstance();
        return *_instance.Get();
    }

    static void CheckInstance() {
        if (_instance.IsAlive()) return;
        T& made = GameUtil::NewSingleton<T>();
        _instance = platform::Ref<T>(made);
        // Called through the base, where the hook is declared, so that a derived class may keep
        // its override protected.
        static_cast<SceneSingleton&>(made).ComponentInit();
    }

  protected:
    SceneSingleton() = default;

    // Set-up of a new instance; runs once, after the component's Awake and OnEnable.
    virtual void ComponentInit() {}

  private:
    static inline platform::Ref<T> _instance;
};

}  // namespace sw::lib
