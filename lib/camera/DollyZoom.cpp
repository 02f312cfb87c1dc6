/*
 * Keeps width = 2 * distance * tan(fov / 2) true for the camera on this object: a change of lens
 * or distance solves for the other, and StoreWidth solves for width.
 */
#include "lib/camera/DollyZoom.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace sw::lib {

platform::VirtualCamera* DollyZoom::Camera() const {
    return GetSceneObject().GetComponent<platform::VirtualCamera>();
}

float DollyZoom::_fieldOfView() const {
    const platform::VirtualCamera* camera = Camera();
    return camera ? camera->lens.fieldOfView : 0.0f;
}

void DollyZoom::_fieldOfView(float degrees) {
    if (platform::VirtualCamera* camera = Camera()) camera->lens.fieldOfView = degrees;
}

float DollyZoom::_distance() const {
    const platform::VirtualCamera* camera = Camera();
    return camera ? camera->cameraDistance : 0.0f;
}

void DollyZoom::_distance(float units) {
    if (platform::VirtualCamera* camera = Camera()) camera->cameraDistance = units;
}

void DollyZoom::SetFieldOfView(float input) {
    fieldOfView = input;
    ChangeFOV();
}

void DollyZoom::SetDistance(float input) {
    distance = input;
    ChangeDistance();
}

// PI_OVER_360 halves the angle and turns it into radians in one step. With width 5 and 60 degrees,
// the distance becomes 5 / (2 * 0.577), about 4.33.
void DollyZoom::ChangeFOV() {
    _fieldOfView(fieldOfView);
    // Read back through the lens, so the distance matches what the camera really shows.
    distance = width / (2 * std::tan(_fieldOfView() * PI_OVER_360));
    _distance(distance);
}

// The inverse of ChangeFOV: width 5 at distance 10 gives 2 * atan(0.25), about 28.1 degrees.
void DollyZoom::ChangeDistance() {
    _distance(distance);
    fieldOfView = 2 * std::atan(width / distance * 0.5f) / PI_OVER_180;
    _fieldOfView(fieldOfView);
}

void DollyZoom::StoreWidth() {
    fieldOfView = _fieldOfView();
    distance = _distance();
    width = distance * 2 * std::tan(fieldOfView * PI_OVER_360);
}

}  // namespace sw::lib
