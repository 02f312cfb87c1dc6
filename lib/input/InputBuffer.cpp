#include "lib/input/InputBuffer.h"

#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void InputBuffer::StartBuffer() {
    hasBuffer = true;
    // The timer is bound to this object, so it never outlives the behaviour it calls.
    TweenExt::setTweenId(
        TweenExt::After(*this, bufferDuration, [this] { ResetBuffer(); }).SetIgnoreTimeScale(true),
        bufferTween);
}

void InputBuffer::ResetBuffer() {
    hasBuffer = false;
    bufferTween.Cancel();
}

}  // namespace sw::lib
