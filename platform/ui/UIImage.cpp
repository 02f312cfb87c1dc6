#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace sw::platform {

void UIImage::SetFillAmount(float amount) {
    // NaN would pass a clamp unchanged; treat it as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace sw::platform
