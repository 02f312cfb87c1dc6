#include "game/RegisterGameTypes.h"

#include "game/economy/IdleDataSheet.h"
#include "game/flow/GameLauncher.h"
#include "game/flow/IdleConst.h"
#include "game/flow/IdleGameManager.h"
#include "game/flow/TestEasySave.h"

namespace sw::game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
    registry.Register<IdleDataSheet>("IdleDataSheet");
    registry.Register<GameLauncher>("GameLauncher");
    registry.Register<IdleGameManager>("IdleGameManager");
    registry.Register<IdleConst>("IdleConst");
    registry.Register<TestEasySave>("TestEasySave");
}

}  // namespace sw::game
