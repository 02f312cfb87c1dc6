#include "platform/RegisterPlatformTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace sw::platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // Each platform service adds its components here as it lands.
    registry.Register<RigidBody>("RigidBody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<GroundPlane>("GroundPlane");
    registry.Register<Camera>("Camera");
}

}  // namespace sw::platform
