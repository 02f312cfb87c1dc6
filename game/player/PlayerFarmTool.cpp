/*
 * Update watches the primary pointer: a release enters FarmSequence, a press enters StopFarming.
 * FarmSequence fills the reusable timeline, whose steps start the animation, call Farm and finally
 * call FarmSequence again, so the swinging repeats without Update. The chain ends when the reach
 * test at the start of a swing finds nothing, or when a press or OnDisable cancels the timeline.
 * Awake must find the sphere and the animation first; a missing sphere means no swings, a missing
 * animation only no visuals.
 */
#include "game/player/PlayerFarmTool.h"

#include "game/economy/Choppable.h"
#include "game/player/PlayerAbilities.h"
#include "lib/util/Tag.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsService.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::InputState;
using platform::TouchPhase;

constexpr int PRIMARY_BUTTON = 0;

// The primary pointer is the first mouse button or the first touch.
bool PrimaryPointerWentDown(const InputState& input) {
    if (input.GetMouseButtonDown(PRIMARY_BUTTON)) return true;
    return input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began;
}

bool PrimaryPointerWentUp(const InputState& input) {
    if (input.GetMouseButtonUp(PRIMARY_BUTTON)) return true;
    if (input.TouchCount() == 0) return false;
    const TouchPhase phase = input.GetTouch(0).phase;
    // A touch the system cancels counts as a release too, and so can start the swinging.
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void PlayerFarmTool::Awake() {
    const platform::Ref<PlayerFarmTool> self(*this);
    tween::TweenExt::Add(*this, tween::GameEvent::PlayerAbilityUpgrade, [self] {
        if (PlayerFarmTool* tool = self.Get()) tool->UpdateFarmToolRange();
    });
    if (auto* sphere = GetSceneObject().GetComponent<lib::OverlapSphere>())
        overlapSphere = platform::Ref<lib::OverlapSphere>(*sphere);
    const platform::Transform* parent = GetTransform().Parent();
    const platform::SceneObject& around = parent ? parent->GetSceneObject() : GetSceneObject();
    if (auto* animation = around.GetComponentInChildren<PlayerAnimation>(true))
        playerAnimation = platform::Ref<PlayerAnimation>(*animation);
}

void PlayerFarmTool::Start() {
    UpdateFarmToolRange();
}

void PlayerFarmTool::OnDisable() {
    tween::SequenceTween::Cancel(seq.get());
}

void PlayerFarmTool::UpdateFarmToolRange() {
    if (lib::OverlapSphere* sphere = overlapSphere.Get()) sphere->radius = PlayerAbilities::FarmToolRange();
}

void PlayerFarmTool::Update() {
    const InputState& input = GetWorld().GetInput();
    // The press is tested first, so a press and a release seen in one frame leave the tool
    // stopped.
    if (PrimaryPointerWentDown(input)) {
        StopFarming();
    } else if (PrimaryPointerWentUp(input)) {
        FarmSequence();
    }
}

void PlayerFarmTool::StopFarming() {
    tween::SequenceTween::Cancel(seq.get());
    SetSickleActive(false);
}

void PlayerFarmTool::FarmSequence() {
    // Whatever is still pending goes first, also when nothing is in reach: a release that finds
    // nothing must leave no swing behind.
    tween::SequenceTween::Cancel(seq.get());
    lib::OverlapSphere* sphere = overlapSphere.Get();
    if (!sphere || !sphere->Overlap()) return;
    SetSickleActive(true);

    tween::SequenceTween& swing = tween::SequenceTween::NewOrResetSequence(seq);
    // The steps are not bound to the character's object; each finds the tool again.
    const platform::Ref<PlayerFarmTool> self(*this);
    swing.AddCallback([self] {
        if (PlayerFarmTool* tool = self.Get()) {
            if (PlayerAnimation* animation = tool->playerAnimation.Get()) animation->PlayUseSickle();
        }
    });
    swing.AddTime(HIT_TIME);
    swing.AddCallback([self] {
        if (PlayerFarmTool* tool = self.Get()) tool->Farm();
    });
    // A separate step after the hit: the pulse plays even if Farm found nothing to cut.
    swing.AddCallback([self] {
        if (PlayerFarmTool* tool = self.Get())
            platform::HapticsService::Of(tool->GetWorld()).Play(platform::HapticPattern::MediumImpact);
    });
    // Waits add up along the timeline: 0.4 s to the hit, then 0.9 - 0.4 = 0.5 s, so the next swing
    // starts at 0.9 s.
    swing.AddTime(SWING_PERIOD - HIT_TIME);
    // Runs inside the timeline's own last step, and FarmSequence begins by cancelling that same
    // timeline and may refill it, so changes here must keep that re-entry working.
    swing.AddCallback([self] {
        if (PlayerFarmTool* tool = self.Get()) tool->FarmSequence();
    });
}

void PlayerFarmTool::Farm() {
    lib::OverlapSphere* sphere = overlapSphere.Get();
    // The reach is queried anew because 0.4 s have passed since the swing began, and what lies in
    // it may have changed.
    if (!sphere || !sphere->Overlap()) return;
    const auto found = static_cast<std::size_t>(sphere->overlapCount);
    // Bounded by the buffer as well as the count, so a count larger than hitResult cannot index
    // past its end.
    for (std::size_t i = 0; i < found && i < sphere->hitResult.size(); ++i) {
        platform::Collider* collider = sphere->hitResult[i].Get();
        if (!collider) continue;
        platform::SceneObject& object = collider->GetSceneObject();
        if (!object.CompareTag(lib::Tag::Crop)) continue;
        if (auto* crop = object.GetComponent<Choppable>()) crop->Chop();
    }
}

void PlayerFarmTool::SetSickleActive(bool active) const {
    const PlayerAnimation* animation = playerAnimation.Get();
    if (!animation) return;
    if (platform::SceneObject* sickle = animation->sickleTool.Get()) sickle->SetActive(active);
}

}  // namespace sw::game
