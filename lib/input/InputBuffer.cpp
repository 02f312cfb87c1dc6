#include "lib/input/InputBuffer.h"

#include <utility>

#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void InputBuffer::StartBuffer() {
    hasBuffer = true;
    // The timer ends with the object; the Ref covers this behaviour being removed on its own.
    auto end = [self = platform::Ref<InputBuffer>(*this)] {
        if (InputBuffer* buffer = self.Get()) buffer->ResetBuffer();
    };
    TweenExt::setTweenId(TweenExt::After(*this, bufferDuration, std::move(end)).SetIgnoreTimeScale(true),
                         bufferTween);
}

void InputBuffer::ResetBuffer() {
    hasBuffer = false;
    bufferTween.Cancel();
}

}  // namespace sw::lib
