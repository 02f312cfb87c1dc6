/*
 * Keeps a volume's weight within 0..1, testing for NaN first because clamping would let it
 * through.
 */
#include "platform/render/PostProcessVolume.h"

#include <algorithm>
#include <cmath>

namespace sw::platform {

void PostProcessVolume::SetWeight(float weight) {
    weight_ = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace sw::platform
