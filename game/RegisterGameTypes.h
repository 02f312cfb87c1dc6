#pragma once

#include "platform/scene/TypeRegistry.h"

namespace sw::game {

// The game's components and data assets, under the class names scenes use.
void RegisterGameTypes(platform::TypeRegistry& registry);

}  // namespace sw::game
