/*
 * Makes the manager the shared instance when it is initialised.
 */
#include "game/flow/WorkersManager.h"

#include "game/flow/BecomeInstance.h"

namespace sw::game {

void WorkersManager::Init() {
    BecomeInstance(instance, *this);
}

}  // namespace sw::game
