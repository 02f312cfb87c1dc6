#pragma once
// Tracks how its object has moved. `pos` only follows the object once it has gone more than
// `treashold` away from it, so slow drifts add up to one stable `direction` instead of frame-sized
// specks; `nonZeroDirection` keeps the last real direction after the object stops.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class LastPos : public platform::Behaviour {
  public:
    float treashold = 0.01f;  // world units
    platform::Vec3 pos{0, 0, 0};
    platform::Vec3 direction{0, 0, 0};  // current position - pos
    platform::Vec3 nonZeroDirection{0, 0, 0};

    [[nodiscard]] bool isMoving() const;
    [[nodiscard]] float delta() const;

    // Recomputes `direction` and `nonZeroDirection` now, for readers that cannot wait a frame.
    void UpdateCurrentData();
    // Records the current position as `pos` (so `direction` becomes zero).
    void Reset();

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<LastPos>& t) {
        t.Field("treashold", &LastPos::treashold)
            .Field("pos", &LastPos::pos)
            .Field("direction", &LastPos::direction)
            .Field("nonZeroDirection", &LastPos::nonZeroDirection);
    }
};

}  // namespace sw::lib
