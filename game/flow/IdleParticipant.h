#pragma once
// A behaviour that the level's game manager initialises at start-up and saves on pause, resume
// and quit. Each participant class declares which slot of the manager's fixed order it fills, so
// the manager finds it without knowing the class.

#include <cstdint>
#include <string_view>

namespace sw::game {

enum class IdleParticipantKind : std::uint8_t {
    IdleConst,
    PlayerRes,
    FacilitiesManager,
    WorkersManager,
    PlayerAbilities,
    LevelSequence,
    Tutorial,
};

// Implemented by behaviours (the manager searches the scene's behaviours for it).
class IdleParticipant {
  public:
    virtual ~IdleParticipant() = default;

    [[nodiscard]] virtual IdleParticipantKind GetParticipantKind() const = 0;
    // Registers the participant and loads its stored state.
    virtual void Init() = 0;
    // Writes the participant's keys. Participants that store nothing (the catalogue) keep this.
    virtual void Save() {}
};

}  // namespace sw::game
