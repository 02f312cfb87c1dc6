/*
 * Enters three component types into the caller's registry, each under a string equal to its class
 * name.
 */
#include "lib/motion/RegisterMotionTypes.h"

#include "lib/motion/CurvyTracing.h"
#include "lib/motion/LastPos.h"
#include "lib/motion/Tracing.h"

namespace sw::lib {

void RegisterMotionTypes(platform::TypeRegistry& registry) {
    registry.Register<CurvyTracing>("CurvyTracing");
    registry.Register<Tracing>("Tracing");
    registry.Register<LastPos>("LastPos");
}

}  // namespace sw::lib
