#include "lib/feedback/RectangleProgressBar.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace sw::lib {

void RectangleProgressBar::InitUI() {
    platform::Rectangle* rect = fill.Get();
    if (!rect) return;
    fullWidth = rect->width;
    leftEdge = rect->GetTransform().LocalPosition().x - fullWidth / 2;
}

void RectangleProgressBar::UpdateUI(float ratio) {
    platform::Rectangle* rect = fill.Get();
    if (!rect) return;
    // An overshooting ease may carry the ratio past the ends; the bar stays within its frame.
    rect->width = fullWidth * std::clamp(ratio, 0.0f, 1.0f);
    platform::Transform& t = rect->GetTransform();
    platform::Vec3 p = t.LocalPosition();
    p.x = leftEdge + rect->width / 2;
    t.SetLocalPosition(p);
}

}  // namespace sw::lib
