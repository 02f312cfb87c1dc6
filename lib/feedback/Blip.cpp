/*
 * Animates a ring on the object's Disc: Play grows radius and thickness from zero, a delayed call
 * then starts Disapear, which widens the ring while thinning it to nothing. Both phases store
 * their tweens in the same two handles, through which Hide can cancel them. Without a Disc nothing
 * is drawn.
 */
#include "lib/feedback/Blip.h"

#include <glm/common.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"
#include "tween/TweenExtShape.h"

namespace sw::lib {

using platform::TweenEase;
using tween::TweenExt;
using tween::TweenExtShape;

platform::Disc* Blip::Shape() const {
    return GetSceneObject().GetComponent<platform::Disc>();
}

void Blip::Play() {
    GetSceneObject().SetActive(true);
    platform::Disc* disc = Shape();
    if (!disc) return;
    TweenExt::setTweenId(TweenExt::startFrom(TweenExtShape::TweenRadius(*disc, radius), 0.0f)
                             .SetDuration(showDuration)
                             .SetEase(TweenEase::InSine),
                         radiusTween);
    TweenExt::setTweenId(TweenExt::startFrom(TweenExtShape::TweenThick(*disc, thick), 0.0f)
                             .SetDuration(showDuration)
                             .SetEase(TweenEase::InOutSine),
                         thickTween);
    // The wait covers the growth as well as the stay: 0.3 and 0.5 seconds would start the exit 0.8
    // seconds after Play.
    TweenExt::After(*this, showDuration + stayDuration, [this] { Disapear(); });
}

void Blip::Play(const platform::Vec3& playPos) {
    GetTransform().SetPosition(playPos);
    Play();
}

void Blip::Disapear() {
    platform::Disc* disc = Shape();
    if (!disc) return;
    // With radius 1 and thick 0.2, the radius runs from 1 to 1.2 while the thickness falls from
    // 0.2 to 0.
    TweenExt::setTweenId(TweenExtShape::TweenRadius(*disc, {radius, radius + thick})
                             .SetDuration(exitDuration)
                             .SetEase(TweenEase::OutSine),
                         radiusTween);
    TweenExt::setTweenId(TweenExtShape::TweenThick(*disc, {thick, 0.0f})
                             .SetDuration(exitDuration)
                             .SetEase(TweenEase::InOutSine),
                         thickTween);
    // Waits out the exit tweens, so the object goes only once the ring has thinned away; otherwise
    // it stays for another Play.
    if (destroyOnComplete)
        TweenExt::After(*this, exitDuration, [this] { GetWorld().Destroy(&GetSceneObject()); });
}

void Blip::Hide() {
    radiusTween.Cancel();
    thickTween.Cancel();
    if (platform::Disc* disc = Shape()) {
        disc->radius = 0;
        disc->thickness = 0;
    }
}

void Blip::ShowPreview() {
    platform::Disc* disc = Shape();
    if (!disc) return;
    // The first half of preview is the growth, the second the exit, both linear: 0.25 shows half
    // of radius and thick, 0.75 shows radius + thick / 2 at half thickness. Both branches meet at
    // 0.5.
    if (preview <= 0.5f) {
        disc->radius = glm::mix(0.0f, radius, 2 * preview);
        disc->thickness = glm::mix(0.0f, thick, 2 * preview);
    } else {
        disc->radius = glm::mix(radius, radius + thick, 2 * (preview - 0.5f));
        disc->thickness = glm::mix(thick, 0.0f, 2 * (preview - 0.5f));
    }
}

}  // namespace sw::lib
