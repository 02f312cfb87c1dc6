#pragma once
// One shared parent for loose transforms (lines, trails and other pieces that must leave the
// object that made them), so that they do not litter the scene's roots.
//
//   StringHolder::AddString(trail.GetTransform());   // now under "StringHolder", at the origin

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::platform {
class Transform;
}

namespace sw::lib {

class StringHolder : public platform::Behaviour {
  public:
    // The holder of the running scene; a Ref, so a holder that went with its scene is made anew.
    static inline platform::Ref<StringHolder> instance;

    // Makes the holder, a scene object "StringHolder" at the origin, when there is none.
    static void CheckInstance();
    // Parents `_tf` under the holder and puts it at the world origin.
    static void AddString(platform::Transform& _tf);
};

}  // namespace sw::lib
