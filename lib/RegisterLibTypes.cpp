#include "lib/RegisterLibTypes.h"

#include "lib/util/OverlapSphere.h"
#include "lib/util/RayCast.h"

namespace sw::lib {

void RegisterLibTypes(platform::TypeRegistry& registry) {
    registry.Register<OverlapSphere>("OverlapSphere");
    registry.Register<RayCast>("RayCast");
}

}  // namespace sw::lib
