#pragma once
// One harvestable plant of a sugar cane field. Each chop sinks its model a little and shakes it;
// the chop that uses up its health drops its items on the ground as physics pickups, hides the
// model, turns the collider off (so the farm tool no longer finds it) and starts the regrowth
// timer. Regrown, the plant stands whole again. Plant state is not saved: every plant is whole at
// level start.
//
// The plant's own scene object carries the collider the farm tool's reach finds, tagged "Crop";
// `visual` is the model below it, resting at its parent's origin (regrowth puts it back there);
// `vibrator` is the shake, usually on the model.

#include <cstdint>

#include "game/economy/Choppable.h"
#include "game/economy/ResourceType.h"
#include "lib/feedback/Vibrator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class SugarCane : public platform::Behaviour, public Choppable {
  public:
    // Dropped items start this far straight above the plant, so that they are seen to fall.
    static constexpr float DROP_HEIGHT = 3;

    platform::Ref<platform::Transform> visual;
    platform::Ref<lib::Vibrator> vibrator;
    // Chops needed to cut the plant.
    std::int32_t healthMax = 3;
    // How far the model sinks per chop, in its parent's local units.
    float deltaHeight = 0.2f;
    std::int32_t dropResCount = 3;
    // Seconds from the last chop until the plant stands again.
    float regenerateDelay = 30;
    ResourceType resType = ResourceType::None;

    // Chops taken since the plant last grew.
    std::int32_t chopCount = 0;
    tween::TweenID reGenerateTween;

    // A plant that is regrowing ignores chops: it has already dropped its items.
    void Chop() override;
    // `dropResCount` items of `resType`, as physics pickups, DROP_HEIGHT above the plant, beside
    // it under the plant's parent.
    void DropRes();
    // Cut down and waiting for regrowth.
    [[nodiscard]] bool IsRegrowing() const;

    // Scenes write the kind as "resType", like the items; "type" names the class in a scene entry.
    static void Reflect(platform::TypeBuilder<SugarCane>& t) {
        t.Field("visual", &SugarCane::visual)
            .Field("vibrator", &SugarCane::vibrator)
            .Field("healthMax", &SugarCane::healthMax)
            .Field("deltaHeight", &SugarCane::deltaHeight)
            .Field("dropResCount", &SugarCane::dropResCount)
            .Field("regenerateDelay", &SugarCane::regenerateDelay)
            .Field("resType", &SugarCane::resType);
    }

  private:
    void DisableVisual();
    void ReGenerate();
    void SetColliderEnabled(bool enabled);

    bool regrowing_ = false;
};

}  // namespace sw::game
