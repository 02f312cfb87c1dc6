#pragma once
// How the shortcuts for components' properties are made (shapes, volumes, texts, images): a value
// tween bound to the component's scene object whose update writes one property of the component.
//
// The closure keeps a Ref to the component, not a pointer: a component destroyed on its own, its
// object living on, ends the tween silently at its next update, as the object's destruction
// would, instead of being written after it has gone.

#include "platform/core/Object.h"
#include "tween/TweenEngineAccess.h"
#include "tween/TweenExt.h"

namespace sw::tween::detail {

// Colour and image fill tweens start with a second; other float tweens with TweenExt's 0.5 s.
inline constexpr float COLOR_TWEEN_TIME = 1.0f;
inline constexpr float FILL_TWEEN_TIME = 1.0f;

// Tweens a float from `from` to `to`; `write(component, value)` runs on each update.
template <typename T, typename Write>
TweenDescriptor& FloatTween(T& component, float from, float to, Write write) {
    TweenDescriptor& d = TweenExt::Tween(component, from, to);
    d.SetOnUpdate([target = platform::Ref<T>(component), engine = &EngineOf(component), id = d.Id(),
                   write](float value) {
        if (T* c = target.Get()) {
            write(*c, value);
        } else {
            engine->Cancel(id);
        }
    });
    return d;
}

// Tweens a float field of the component.
template <auto Field, typename T>
TweenDescriptor& FieldTween(T& component, float from, float to) {
    return FloatTween(component, from, to, [](T& c, float value) { c.*Field = value; });
}

// Tweens a colour (1 s); `write(component, colour)` gets the blended colour on each update.
template <typename T, typename Write>
TweenDescriptor& ColorTween(T& component, const Color& from, const Color& to, Write write) {
    TweenDescriptor& d = TweenExt::Tween(component, from, to).SetDuration(COLOR_TWEEN_TIME);
    d.SetOnUpdateColor([target = platform::Ref<T>(component), engine = &EngineOf(component), id = d.Id(),
                        write](Color value) {
        if (T* c = target.Get()) {
            write(*c, value);
        } else {
            engine->Cancel(id);
        }
    });
    return d;
}

// Tweens a colour field of the component.
template <auto Field, typename T>
TweenDescriptor& ColorFieldTween(T& component, const Color& from, const Color& to) {
    return ColorTween(component, from, to, [](T& c, const Color& value) { c.*Field = value; });
}

// The colour with another alpha.
[[nodiscard]] inline Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace sw::tween::detail
