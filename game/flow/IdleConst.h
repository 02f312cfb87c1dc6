#pragma once
// The level's catalogue of resource templates, icons and product models, and the size of one
// crate cell of a resource pile's grid.

#include "game/flow/IdleParticipant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class IdleConst : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<IdleConst> instance;

    // Width, height and depth of one pile cell, in world units.
    static constexpr float CrateX = 0.8f;
    static constexpr float CrateY = 0.5f;
    static constexpr float CrateZ = 0.5f;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::IdleConst;
    }
    // Registers this catalogue (the newest one wins).
    void Init() override;
};

}  // namespace sw::game
