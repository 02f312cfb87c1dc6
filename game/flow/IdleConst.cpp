#include "game/flow/IdleConst.h"

#include "game/flow/BecomeInstance.h"

namespace sw::game {

void IdleConst::Init() {
    BecomeInstance(instance, *this);
}

}  // namespace sw::game
