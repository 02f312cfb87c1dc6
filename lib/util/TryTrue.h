#pragma once
// A run-once guard that reads like a bool:
//
//   TryTrue hasInit;
//   if (!hasInit.Try()) BuildOnce();   // false the first time, true ever after
//
// It wraps one flag so that a behaviour can keep it as a field (and scenes can preset it to skip
// the first run).

#include "platform/scene/FieldCodec.h"

namespace sw::lib {

struct TryTrue {
    bool unwrapValue = false;

    TryTrue() = default;
    TryTrue(bool value) : unwrapValue(value) {}
    operator bool() const { return unwrapValue; }

    // Whether it was already set; sets it.
    bool Try() {
        if (unwrapValue) return true;
        unwrapValue = true;
        return false;
    }

    static void Describe(platform::StructBuilder<TryTrue>& b) {
        b.Field("unwrapValue", &TryTrue::unwrapValue);
    }
};

}  // namespace sw::lib
