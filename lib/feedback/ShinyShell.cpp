/*
 * Sweeps the texture offset with a single tween whose handle is kept in shineTween, started by
 * Shine directly or by the repeating timer.
 */
#include "lib/feedback/ShinyShell.h"

#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void ShinyShell::Start() {
    // The delay is scaled once, here, while Shine reads _timeScale() anew for each sweep.
    if (autoShine) TweenExt::Every(*this, shineDelay * _timeScale(), [this] { Shine(); });
}

void ShinyShell::Shine() {
    GetSceneObject().SetActive(true);
    TweenExt::setTweenId(TweenExt::Tween(*this, offsetStart, offsetEnd)
                             .SetDuration(duration * _timeScale())
                             .SetEase(platform::TweenEase::InOutSine)
                             .SetOnUpdate([this](float v) { texOffset(v); }),
                         shineTween);
}

}  // namespace sw::lib
