/*
 * Resolves the stored id against the current engine on every call, holding no descriptor between
 * calls; without an engine, queries give false or null and commands do nothing.
 */
#include "tween/TweenID.h"

#include "tween/TweenEngineAccess.h"
#include "tween/TweenExt.h"

namespace sw::tween {

bool TweenID::isTweening() const {
    platform::TweenEngine* engine = CurrentEngine();
    return engine && engine->IsTweening(unwrapValue());
}

platform::TweenDescriptor* TweenID::tween() const {
    if (unwrapValue() == NULL_TWEEN_ID) return nullptr;
    platform::TweenEngine* engine = CurrentEngine();
    return engine ? engine->Descriptor(unwrapValue()) : nullptr;
}

void TweenID::Cancel() const {
    if (platform::TweenEngine* engine = CurrentEngine()) engine->Cancel(unwrapValue());
}

platform::TweenDescriptor* TweenID::UpdateRatio(float ratioPassed) const {
    platform::TweenDescriptor* descriptor = tween();
    if (descriptor) TweenExt::GoToRatio(*descriptor, ratioPassed);
    return descriptor;
}

void TweenID::SkipToEnd() const {
    platform::TweenEngine* engine = CurrentEngine();
    // Descriptor's result is dereferenced below without a null check, so ended and empty handles
    // must leave here.
    if (!engine || !engine->IsTweening(unwrapValue())) return;
    platform::TweenDescriptor& descriptor = *engine->Descriptor(unwrapValue());
    // A ping-pong loop finishes back at its start, hence ratio 0.
    TweenExt::GoToRatio(descriptor, descriptor.loopKind == platform::TweenLoop::PingPong ? 0.0f : 1.0f);
    // Comes last because GoToRatio needs the tween's descriptor.
    engine->Cancel(unwrapValue());
}

}  // namespace sw::tween
