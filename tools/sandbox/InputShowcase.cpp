/*
 * Swipe events and per-frame polling meet here: the listener added in Start only records the swipe
 * and refills flashLeft_, and LateUpdate drains that timer and does the drawing. Each Ref is
 * checked before use, so a part that is not alive is skipped.
 */
#include "tools/sandbox/InputShowcase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lib/input/Direction.h"
#include "lib/input/Drag.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Transform.h"

namespace sw::sandbox {

using platform::Vec2;
using platform::Vec3;

void InputShowcase::Start() {
    if (!swipe.IsAlive()) return;
    // Capturing a Ref instead of this lets a delta that arrives after the showcase is destroyed be
    // ignored.
    const platform::Ref<InputShowcase> self(*this);
    swipe->OnDelta.AddListener([self](Vec2 direction) {
        if (!self.IsAlive()) return;
        InputShowcase& showcase = *self.Get();
        ++showcase.swipes;
        showcase.lastSwipe = direction;
        showcase.flashLeft_ = showcase.flashSeconds;
    });
}

void InputShowcase::LateUpdate() {
    using lib::GameInput::Direction;
    using lib::GameInput::Drag;
    const Vec2 ratio = Drag::ratio();
    if (marker.IsAlive())
        marker->SetPosition({Drag::GetX({-board.x, board.x}), 0.4f, Drag::GetY({-board.y, board.y})});

    const Vec2 direction{Direction::x(), Direction::y()};
    const float length = glm::length(direction);
    if (arrow.IsAlive()) {
        // With x first, the angle is measured from +z: (1, 0) gives 90 degrees, (0, 1) gives 0. A
        // zero direction keeps the last heading.
        if (length > 0) arrow->SetEulerAngles({0, glm::degrees(std::atan2(direction.x, direction.y)), 0});
        // At rest the arrow shrinks to a stub, so that it is still seen to be there.
        arrow->SetLocalScale({1, 1, std::max(length, 0.1f)});
    }

    flashLeft_ = std::max(0.0f, flashLeft_ - platform::Time::DeltaTime());
    if (flash.IsAlive()) {
        flash->GetTransform().SetPosition({lastSwipe.x * board.x, 0.05f, lastSwipe.y * board.y});
        // With flashSeconds 0.5 and 0.125 left, alpha is 0.25; the test avoids dividing by zero.
        flash->color.a = flashSeconds > 0 ? flashLeft_ / flashSeconds : 0;
    }

    if (label.IsAlive()) {
        label->text =
            fmt::format("drag {:.2f} {:.2f}\ndirection {:+.2f} {:+.2f}\nswipes {}  last {:+.1f} {:+.1f}",
                        ratio.x, ratio.y, direction.x, direction.y, swipes, lastSwipe.x, lastSwipe.y);
    }
}

}  // namespace sw::sandbox
