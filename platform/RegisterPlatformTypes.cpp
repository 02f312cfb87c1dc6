#include "platform/RegisterPlatformTypes.h"

namespace sw::platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // Each platform service adds its components here as it lands.
    (void)registry;
}

}  // namespace sw::platform
