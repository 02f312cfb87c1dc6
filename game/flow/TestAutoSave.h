#pragma once
// A development tool for the scene's controls: saves or loads every object registered with the
// store's automatic-save manager. No game code calls it.

#include "platform/core/Behaviour.h"

namespace sw::game {

class TestAutoSave : public platform::Behaviour {
  public:
    void Save();
    void Load();
};

}  // namespace sw::game
