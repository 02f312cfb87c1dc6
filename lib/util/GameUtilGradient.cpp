// GameUtil: reading and recolouring the keys of a gradient.

#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/render/Gradient.h"

namespace sw::lib {
namespace {

// Guards both reads and writes of a key: on false the error is already logged and the caller skips
// the access.
bool HasKey(const platform::Gradient& gradient, int idx) {
    if (idx >= 0 && idx < static_cast<int>(gradient.colorKeys.size())) return true;
    platform::LogError("gradient has no colour key {} (it has {})", idx, gradient.colorKeys.size());
    return false;
}

// Gives -1 for a gradient with no colour keys. HasKey rejects that, so GetEnd and SetEnd log an
// error instead of indexing an empty list.
int LastKey(const platform::Gradient& gradient) {
    return static_cast<int>(gradient.colorKeys.size()) - 1;
}

}  // namespace

// An index with no key gives a default-constructed Color, so the result alone doesn't reveal the
// failure.
Color GameUtil::GetColor(const platform::Gradient& gradient, int idx) {
    return HasKey(gradient, idx) ? gradient.colorKeys[idx].color : Color{};
}
Color GameUtil::GetStart(const platform::Gradient& gradient) {
    return GetColor(gradient, 0);
}
Color GameUtil::GetEnd(const platform::Gradient& gradient) {
    return GetColor(gradient, LastKey(gradient));
}

// An index with no key leaves the gradient as it was.
void GameUtil::SetColor(platform::Gradient& gradient, int idx, const Color& color) {
    if (HasKey(gradient, idx)) gradient.colorKeys[idx].color = color;
}
void GameUtil::SetStart(platform::Gradient& gradient, const Color& color) {
    SetColor(gradient, 0, color);
}
void GameUtil::SetEnd(platform::Gradient& gradient, const Color& color) {
    SetColor(gradient, LastKey(gradient), color);
}

}  // namespace sw::lib
