#include "platform/RegisterPlatformTypes.h"

#include "platform/constraints/ParentConstraint.h"
#include "platform/constraints/PositionConstraint.h"

namespace sw::platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // Each platform service adds its components here as it lands.
    registry.Register<PositionConstraint>("PositionConstraint");
    registry.Register<ParentConstraint>("ParentConstraint");
}

}  // namespace sw::platform
