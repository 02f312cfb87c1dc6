#include "app/RegisterTypes.h"

#include "game/RegisterGameTypes.h"
#include "lib/motion/RegisterMotionTypes.h"
#include "platform/RegisterPlatformTypes.h"

namespace sw::app {

void RegisterAllTypes() {
    static const bool once = [] {
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        lib::RegisterMotionTypes(platform::TypeRegistry::Global());
        game::RegisterGameTypes(platform::TypeRegistry::Global());
        return true;
    }();
    (void)once;
}

}  // namespace sw::app
