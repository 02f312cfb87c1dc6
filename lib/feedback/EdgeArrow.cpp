#include "lib/feedback/EdgeArrow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/ShapeImage.h"

namespace sw::lib {

using platform::Vec2;
using platform::Vec3;

namespace {

// A polygon's first corner points up before it is turned; the placement's angles start at the right.
constexpr float SHAPE_UP_DEGREES = 90;

// How far along `direction` from `from` the line stays inside [low, high] on one axis.
float ReachAlong(float from, float direction, float low, float high) {
    if (direction > 0) return (high - from) / direction;
    if (direction < 0) return (low - from) / direction;
    return std::numeric_limits<float>::infinity();
}

}  // namespace

EdgePlacement EdgeArrow::Place(const Vec3& viewportPoint, const Vec2& screen, float margin, float topMargin) {
    const Vec2 centre = screen * 0.5f;
    const float left = std::min(margin, centre.x);
    const float right = std::max(screen.x - margin, centre.x);
    const float bottom = std::min(margin, centre.y);
    const float top = std::max(screen.y - topMargin, centre.y);

    const Vec2 onScreen = Vec2(viewportPoint.x, viewportPoint.y) * screen;
    const bool inside =
        onScreen.x >= left && onScreen.x <= right && onScreen.y >= bottom && onScreen.y <= top;
    if (viewportPoint.z > 0 && inside) return {};

    Vec2 direction = onScreen - centre;
    // Behind the camera the projection comes out mirrored through the centre.
    if (viewportPoint.z < 0) direction = -direction;
    // Straight behind: the way back from a camera that looks down is toward the screen's bottom.
    if (glm::length(direction) < 1e-4f) direction = {0, -1};

    const float reach = std::min(ReachAlong(centre.x, direction.x, left, right),
                                 ReachAlong(centre.y, direction.y, bottom, top));

    EdgePlacement placed;
    placed.shown = true;
    placed.position = centre + direction * reach;
    placed.angle = glm::degrees(std::atan2(direction.y, direction.x));
    // A left-pointing line below zero by a rounding error is -180; keep one name for it.
    if (placed.angle <= -180) placed.angle += 360;
    return placed;
}

void EdgeArrow::OnEnable() {
    Refresh();
}

void EdgeArrow::DrawUpdate() {
    Refresh();
}

void EdgeArrow::Refresh() {
    EdgePlacement placed;
    const platform::Transform* aimed = target.Get();
    const platform::Camera* camera = platform::Camera::Main();
    if (aimed && camera) {
        const Vec2 screen{static_cast<float>(platform::Screen::Width()),
                          static_cast<float>(platform::Screen::Height())};
        placed =
            Place(camera->WorldToViewportPoint(aimed->Position() + targetOffset), screen, margin, topMargin);
    }
    placement_ = placed;

    platform::UIRect* rect = arrow.Get();
    if (!rect) return;
    platform::SceneObject& shown = rect->GetSceneObject();
    if (&shown == &GetSceneObject()) {
        // Hiding it would stop this component with it.
        ownObject_.Error("EdgeArrow '{}': the arrow must be a child, not the edge arrow's own object",
                         GetSceneObject().GetName());
        return;
    }
    if (shown.IsActiveSelf() != placed.shown) shown.SetActive(placed.shown);
    if (!placed.shown) return;
    rect->anchoredPosition = placed.position;
    if (auto* shape = shown.GetComponent<platform::ShapeImage>())
        shape->rotation = placed.angle - SHAPE_UP_DEGREES;
}

}  // namespace sw::lib
