#pragma once

#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

// The platform's own components and data assets.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace sw::platform
