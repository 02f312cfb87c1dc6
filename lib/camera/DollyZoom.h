#pragma once
// Couples a perspective virtual camera's field of view with its follow distance so that a plane
// `width` wide at the followed target always fills the view: set one and the other follows (the
// dolly-zoom). StoreWidth captures the width of the camera as it stands, for later changes to keep.

#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class DollyZoom : public platform::Behaviour {
  public:
    static constexpr float PI_OVER_360 = 0.008726646f;
    static constexpr float PI_OVER_180 = 0.017453292f;

    float fieldOfView = 60;  // degrees, last applied or stored
    float distance = 10;     // world units, last applied or stored
    float width = 5;         // world width kept at the target's distance

    void SetFieldOfView(float input);
    void SetDistance(float input);
    // Applies `fieldOfView` and moves the camera to the distance that keeps `width` in view.
    void ChangeFOV();
    // Applies `distance` and widens or narrows the lens to keep `width` in view.
    void ChangeDistance();
    void StoreWidth();

    // The lens and the transposer of the virtual camera on this object (zero without one).
    [[nodiscard]] float _fieldOfView() const;
    void _fieldOfView(float degrees);
    [[nodiscard]] float _distance() const;
    void _distance(float units);

    static void Reflect(platform::TypeBuilder<DollyZoom>& t) {
        t.Field("fieldOfView", &DollyZoom::fieldOfView)
            .Field("distance", &DollyZoom::distance)
            .Field("width", &DollyZoom::width);
    }

  private:
    [[nodiscard]] platform::VirtualCamera* Camera() const;
};

}  // namespace sw::lib
