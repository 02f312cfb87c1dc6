#pragma once

#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

// The motion library's components.
void RegisterMotionTypes(platform::TypeRegistry& registry);

}  // namespace sw::lib
