#pragma once
// The level's workers. Levels have no workers yet; the manager holds the place in the game
// manager's order (started fifth, saved third) so that levels and saves need no change when they
// come. It stores nothing.

#include "game/flow/IdleParticipant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class WorkersManager : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<WorkersManager> instance;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::WorkersManager;
    }
    // Registers this manager (the newest one wins).
    void Init() override;
    void Save() override {}
    void GameInit() {}
};

}  // namespace sw::game
