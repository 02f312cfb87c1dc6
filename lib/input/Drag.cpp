#include "lib/input/Drag.h"

#include <algorithm>
#include <cmath>

#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::lib::GameInput {

using platform::Input;
using platform::Vec2;

Drag& Drag::instance() {
    if (!_instance.IsAlive()) {
        Drag& made = GameUtil::NewSingleton("~Drag").AddComponent<Drag>();
        made.madeOnDemand_ = true;
        _instance = platform::Ref<Drag>(made);
        // Read at once, so that the first caller already sees this frame's input.
        made.Update();
    }
    return *_instance.Get();
}

void Drag::Awake() {
    // The newest drag is the one everybody reads. A drag the scene placed stays as it is (the scene
    // may still drive it); only the one made on first use goes, since it outlives scene loads and
    // nothing else holds it.
    Drag* older = _instance.Get();
    if (older && older != this && older->madeOnDemand_) GetWorld().Destroy(older->GetSceneObject());
    _instance = platform::Ref<Drag>(*this);
}

float Drag::GetX(Vec2 range) {
    return GameUtil::ClampLerp(range, x());
}

float Drag::GetY(Vec2 range) {
    return GameUtil::ClampLerp(range, y());
}

void Drag::ResetRatio() {
    Drag& drag = instance();
    drag.slideRatio = drag.startRatio = Vec2(0.5f, 0.5f);
}

Vec2 Drag::mousePos() const {
    return Input::MousePosition();
}

float Drag::Slide(float ratio, float axis) const {
    // A negative axis heads for 0 and a positive one for 1, however far it is pushed.
    const float target = std::nearbyint((axis + 1) * 0.5f);
    const float step = keyboardMoveSpeed * platform::Time::DeltaTime();
    if (std::fabs(target - ratio) <= step) return target;
    return ratio + (target > ratio ? step : -step);
}

void Drag::Update() {
    if (Input::GetMouseButtonDown(0)) {
        mouseStartPos = mousePos();
        startRatio = slideRatio;
    }
    if (Input::GetMouseButton(0)) {
        const float width = static_cast<float>(std::max(1, platform::Screen::Width()));
        const Vec2 pointer = mousePos();
        deltaRatio = moveFactor * (pointer - mouseStartPos) / width;
        slideRatio = glm::clamp(startRatio + deltaRatio, Vec2(0, 0), Vec2(1, 1));
        // After a clamp the start follows, so that dragging back moves the ratio at once.
        startRatio = slideRatio - deltaRatio;
        return;
    }

    axisH = Input::GetAxis(HorizontalStr);
    axisV = Input::GetAxis(VerticalStr);
    if (holdingAxisH() || holdingAxisV()) {
        startRatio = slideRatio;
        if (holdingAxisH()) slideRatio.x = Slide(slideRatio.x, axisH);
        if (holdingAxisV()) slideRatio.y = Slide(slideRatio.y, axisV);
        return;
    }

    axisShoulder = Input::GetAxis(ShoulderStr);
    if (holdingShoulder()) {
        startRatio = slideRatio;
        slideRatio.x = Slide(slideRatio.x, axisShoulder);
    }
}

}  // namespace sw::lib::GameInput
