#pragma once
// One entry of the scene's RankManager: the game writes the score into `data`, the manager writes
// the place into `rank`. A unit joins the ranking before its first frame and leaves it when it is
// destroyed.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class RankUnit : public platform::Behaviour {
  public:
    std::int32_t rank = 0;  // 0 is first
    float data = 0;         // the score

    [[nodiscard]] bool onRank() const { return IsEnabled(); }

    // Appends this unit to the manager's list, once (nothing when the scene has no manager).
    void EnterRank();
    // Takes it out of the list.
    void ExitRank();

    static void Reflect(platform::TypeBuilder<RankUnit>& t) {
        t.Field("rank", &RankUnit::rank).Field("data", &RankUnit::data);
    }

  protected:
    void Start() override { EnterRank(); }
    void OnDestroy() override { ExitRank(); }
};

}  // namespace sw::lib
