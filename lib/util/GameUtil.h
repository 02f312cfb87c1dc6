#pragma once
// The general toolbox of static helpers that game and library code share.

#include <string>

#include "platform/core/Component.h"

namespace sw::lib {

class GameUtil {
  public:
    // The identifier text of the component's scene object: 36 characters, lowercase hexadecimal
    // digits in groups 8-4-4-4-12. Per-object save keys are formed from it, so an object without
    // an identifier yields "" (and one error line per object) rather than a key that collides.
    [[nodiscard]] static std::string GetGUID(const platform::Component& go);
};

}  // namespace sw::lib
