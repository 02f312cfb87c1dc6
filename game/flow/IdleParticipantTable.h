#pragma once
// The game manager's participants: the order in which they start, whether they save, and where
// the manager looks for them. Start-up runs the whole table in order; saving runs the saving
// slots in the same order.

#include <array>
#include <string_view>

#include "game/flow/IdleParticipant.h"

namespace sw::game {

enum class ParticipantPlace : std::uint8_t {
    // The first active one on the manager's scene object or a descendant, depth first.
    ManagerSubtree,
    // The first active and enabled one among all loaded scene objects.
    AnywhereInScene,
};

struct ParticipantSlot {
    IdleParticipantKind kind;
    std::string_view name;
    ParticipantPlace place;
    bool saves;
};

inline constexpr std::array<ParticipantSlot, 7> IDLE_PARTICIPANTS = {{
    {IdleParticipantKind::IdleConst, "IdleConst", ParticipantPlace::ManagerSubtree, false},
    {IdleParticipantKind::PlayerRes, "PlayerRes", ParticipantPlace::ManagerSubtree, true},
    {IdleParticipantKind::FacilitiesManager, "FacilitiesManager", ParticipantPlace::ManagerSubtree, true},
    {IdleParticipantKind::WorkersManager, "WorkersManager", ParticipantPlace::ManagerSubtree, true},
    {IdleParticipantKind::PlayerAbilities, "PlayerAbilities", ParticipantPlace::AnywhereInScene, true},
    {IdleParticipantKind::LevelSequence, "LevelSequence", ParticipantPlace::AnywhereInScene, true},
    {IdleParticipantKind::Tutorial, "Tutorial", ParticipantPlace::AnywhereInScene, true},
}};

}  // namespace sw::game

namespace sw::game {

// Slot i holds kind i, so a kind's slot is its value.
[[nodiscard]] constexpr bool KindsFollowTheOrder() {
    for (std::size_t i = 0; i < IDLE_PARTICIPANTS.size(); ++i) {
        if (static_cast<std::size_t>(IDLE_PARTICIPANTS[i].kind) != i) return false;
    }
    return true;
}
static_assert(KindsFollowTheOrder());

}  // namespace sw::game
