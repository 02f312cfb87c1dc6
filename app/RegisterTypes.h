#pragma once

namespace sw::app {

// Registers every component and data-asset type of every layer with the global registry, once.
void RegisterAllTypes();

}  // namespace sw::app
