/*
 * Fills the global type registry layer by layer: platform, then lib, then game. A function-local
 * static runs the registration on the first call only.
 */
#include "app/RegisterTypes.h"

#include "game/RegisterGameTypes.h"
#include "lib/RegisterLibTypes.h"
#include "platform/RegisterPlatformTypes.h"

namespace sw::app {

void RegisterAllTypes() {
    static const bool once = [] {
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        lib::RegisterLibTypes(platform::TypeRegistry::Global());
        game::RegisterGameTypes(platform::TypeRegistry::Global());
        return true;
    }();
    (void)once;
}

}  // namespace sw::app
