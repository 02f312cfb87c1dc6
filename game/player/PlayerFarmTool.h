#pragma once
// The character's sickle: whenever the player lets go of the screen (stops steering) with plants
// in reach, it swings every SWING_PERIOD seconds, each swing cutting every plant in reach at
// HIT_TIME into the swing. Touching the screen again stops the swinging at once and puts the
// sickle away.
//
// The tool sits on a child of the character, beside the OverlapSphere that is its reach: the
// sphere's radius is the farm-tool ability (re-read on every PlayerAbilityUpgrade); its layer mask
// should see the plants' layer only, since anything the sphere finds keeps the tool swinging.
// Only colliders whose object is tagged "Crop" and carries a Choppable are cut. The animation and
// the sickle model come from the PlayerAnimation among the children of the tool's parent.
//
// One swing is a timeline (`seq`): the swing animation at 0, the hit and a medium haptic pulse at
// HIT_TIME, the next swing at SWING_PERIOD. Each swing tests the reach before it starts and again
// when it hits.

#include <memory>

#include "game/player/PlayerAnimation.h"
#include "lib/util/OverlapSphere.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "tween/SequenceTween.h"

namespace sw::game {

class PlayerFarmTool : public platform::Behaviour {
  public:
    static constexpr float HIT_TIME = 0.4f;
    static constexpr float SWING_PERIOD = 0.9f;

    platform::Ref<lib::OverlapSphere> overlapSphere;
    platform::Ref<PlayerAnimation> playerAnimation;
    // The running swing; made on first use and reused.
    std::unique_ptr<tween::SequenceTween> seq;

    // Reach = the farm-tool ability.
    void UpdateFarmToolRange();
    // One swing and the next after it, while something is in reach; nothing (and no further
    // swings) otherwise.
    void FarmSequence();
    // The hit of one swing: every plant in reach is chopped once.
    void Farm();
    // Drops every pending step of the swing and puts the sickle away.
    void StopFarming();

    // A press stops the swinging; a release starts it.
    void Update() override;
    void Start() override;

  protected:
    void Awake() override;
    // The swing's steps are not bound to the character: a tool that stops running must drop
    // them, or they would go on swinging and cutting without it.
    void OnDisable() override;

  private:
    void SetSickleActive(bool active) const;
};

}  // namespace sw::game
