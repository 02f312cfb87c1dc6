#include "platform/ui/UIScreenRect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIRect.h"

namespace sw::platform {
namespace {

// A rectangle's frame on the screen: where its pivot is, how much one of its units measures, and
// its unscaled size.
struct Frame {
    Vec2 pivotOnScreen{0, 0};
    Vec2 scale{1, 1};
    Vec2 size{0, 0};
    Vec2 pivot{0, 0};  // fraction of the size
};

const UIRect* ContainerOf(const UIRect& rect) {
    for (const Transform* t = rect.GetTransform().Parent(); t; t = t->Parent()) {
        if (const UIRect* container = t->GetSceneObject().GetComponent<UIRect>()) return container;
    }
    return nullptr;
}

Frame ScreenFrame(const UIRect& rect) {
    Frame container;
    if (const UIRect* parent = ContainerOf(rect)) {
        container = ScreenFrame(*parent);
    } else {
        const InputState& input = rect.GetWorld().GetInput();
        container.size = {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    }
    // Offsets within the container, from the container's pivot, in the container's units.
    const Vec2 containerMin = -container.pivot * container.size;
    const Vec2 anchorMin = containerMin + rect.anchorMin * container.size;
    const Vec2 anchorMax = containerMin + rect.anchorMax * container.size;
    const Vec2 anchorPivot = anchorMin + (anchorMax - anchorMin) * rect.pivot;
    const Vec2 pivotOffset = anchorPivot + rect.anchoredPosition;

    const Vec3& localScale = rect.GetTransform().LocalScale();
    Frame frame;
    frame.pivotOnScreen = container.pivotOnScreen + container.scale * pivotOffset;
    frame.scale = container.scale * Vec2{localScale.x, localScale.y};
    frame.size = (anchorMax - anchorMin) + rect.sizeDelta;
    frame.pivot = rect.pivot;
    return frame;
}

}  // namespace

Vec2 RectSize(const UIRect& rect) {
    return ScreenFrame(rect).size;
}

ScreenRect ScreenRectOf(const UIRect& rect) {
    const Frame frame = ScreenFrame(rect);
    const Vec2 a = frame.pivotOnScreen - frame.scale * (frame.pivot * frame.size);
    const Vec2 b = frame.pivotOnScreen + frame.scale * ((Vec2{1, 1} - frame.pivot) * frame.size);
    // A negative scale or size mirrors the rectangle; it still covers the same stretch of screen.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace sw::platform
