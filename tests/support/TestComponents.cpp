/*
 * Enters the fixture components and the asset type in the global type registry under their class
 * names.
 */
#include "tests/support/TestComponents.h"

namespace sw::test {

void RegisterTestTypes() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Global();
    registry.Register<Probe>("Probe");
    registry.Register<KeepAcrossLoads>("KeepAcrossLoads");
    registry.Register<Tuning>("Tuning");
    registry.Register<Holder>("Holder");
}

}  // namespace sw::test
