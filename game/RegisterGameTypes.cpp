#include "game/RegisterGameTypes.h"

#include "game/economy/IdleDataSheet.h"

namespace sw::game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
    registry.Register<IdleDataSheet>("IdleDataSheet");
}

}  // namespace sw::game
