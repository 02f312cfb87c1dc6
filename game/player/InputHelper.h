#pragma once
// Key queries behind one seam, so that a platform without a keyboard can answer them its own way.

#include "platform/core/Input.h"

namespace sw::game {

class InputHelper {
  public:
    [[nodiscard]] static bool IsKeySupported(platform::Key) { return true; }
    [[nodiscard]] static bool GetKey(platform::Key key) { return platform::Input::GetKey(key); }
    [[nodiscard]] static bool GetKeyDown(platform::Key key) { return platform::Input::GetKeyDown(key); }
    // Released this frame.
    [[nodiscard]] static bool GetKeyUp(platform::Key key) { return platform::Input::GetKeyUp(key); }
};

}  // namespace sw::game
