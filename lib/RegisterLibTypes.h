#pragma once

#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

// The in-house library's components and data assets.
void RegisterLibTypes(platform::TypeRegistry& registry);

}  // namespace sw::lib
