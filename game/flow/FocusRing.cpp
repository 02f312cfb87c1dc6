/*
 * Draws a ring that follows the arrow's target and replays a closing animation there. Create
 * builds the object and links it to the arrow; each DrawUpdate then reads the target afresh and
 * works out position, size and opacity from elapsed_, so nothing has to announce a new target.
 */
#include "game/flow/FocusRing.h"

#include <cmath>

#include "game/flow/PointingArrow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEase.h"

namespace sw::game {

FocusRing& FocusRing::Create(PointingArrow& arrow) {
    platform::SceneObject& object = arrow.GetWorld().CreateObject("Focus Ring");
    // A disc faces its forward: turned down, it lies on the ground.
    object.GetTransform().SetLocalEulerAngles({90, 0, 0});
    platform::Disc& disc = object.AddComponent<platform::Disc>();
    disc.kind = platform::DiscKind::Ring;
    // Zero alpha, radius and thickness keep the ring unseen until DrawUpdate first finds a target.
    disc.color = {1, 0.93f, 0.55f, 0};
    disc.radius = 0;
    disc.thickness = 0;
    FocusRing& ring = object.AddComponent<FocusRing>();
    ring.arrow = platform::Ref<PointingArrow>(arrow);
    return ring;
}

void FocusRing::DrawUpdate() {
    platform::Disc* disc = GetSceneObject().GetComponent<platform::Disc>();
    if (!disc) return;
    const PointingArrow* pointer = arrow.Get();
    platform::Transform* spot = pointer ? pointer->target.Get() : nullptr;
    if (!spot) {
        // Forgetting the spot makes the cycle start over even when the arrow returns to the same
        // one.
        shownFor_.Reset();
        disc->color.a = 0;
        return;
    }
    if (shownFor_.Get() != spot) {
        shownFor_ = platform::Ref<platform::Transform>(*spot);
        elapsed_ = 0;
    }
    elapsed_ = std::fmod(elapsed_ + GetWorld().GetTime().deltaTime, CYCLE_SECONDS);
    const platform::Vec3 at = spot->Position();
    GetTransform().SetPosition({at.x, at.y + LIFT, at.z});
    // The ring closes for 0.5 s, then holds until the cycle wraps at 2 s. At 0.25 s t is 0.5 and
    // share about 0.71, so the radius is about 3.5 - 1.8 * 0.71 = 2.2.
    const float t = std::fmin(elapsed_ / CLOSE_SECONDS, 1.0f);
    const float share = platform::EvaluateEase(platform::TweenEase::OutSine, t);
    disc->radius = FROM_RADIUS + (TO_RADIUS - FROM_RADIUS) * share;
    disc->thickness = THICKNESS * share;
    disc->color.a = ALPHA * share;
}

}  // namespace sw::game
