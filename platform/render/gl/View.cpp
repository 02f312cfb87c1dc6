/*
 * Builds a camera's view and projection matrices from its transform and the lens in force, and
 * picks the camera to draw a world from. Lens values are clamped first, so zero or reversed ones
 * still give a usable projection.
 */
#include "platform/render/gl/View.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera_rig/CameraBrain.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace sw::platform::gl {

View MakeView(const Camera& camera, float aspect) {
    Lens lens = camera.GetLens();
    const CameraBrain* brain = camera.GetSceneObject().GetComponent<CameraBrain>();
    if (brain && brain->IsEnabled() && brain->LiveCamera()) lens = brain->CurrentLens();

    View view;
    const Transform& transform = camera.GetTransform();
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.orthographic = lens.orthographic;
    // Built from position and rotation only, so a scale on the camera's object does not affect the
    // view.
    view.view = glm::inverse(glm::translate(Mat4(1), view.position) * glm::mat4_cast(view.rotation));
    const float nearClip = std::max(lens.nearClip, 1e-4f);
    // The far plane is kept beyond the near one, since equal planes would divide by zero in the
    // projection.
    const float farClip = std::max(lens.farClip, nearClip + 1e-3f);
    aspect = aspect > 0 ? aspect : 1;
    if (lens.orthographic) {
        // This is half the visible height: a size of 5 at aspect 2 shows 20 by 10 units.
        const float h = std::max(lens.orthographicSize, 1e-4f);
        view.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    } else {
        const float fov = glm::radians(std::clamp(lens.fieldOfView, 1e-3f, 179.0f));
        view.projection = glm::perspectiveLH_NO(fov, aspect, nearClip, farClip);
    }
    view.viewProjection = view.projection * view.view;
    return view;
}

const Camera* FindMainCamera(const World& world) {
    const Camera* fallback = nullptr;
    for (const Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->GetSceneObject().CompareTag(Camera::MAIN_CAMERA_TAG)) return camera;
        // Only the first camera is remembered; the search goes on because a tagged one may follow.
        if (!fallback) fallback = camera;
    }
    return fallback;
}

}  // namespace sw::platform::gl
