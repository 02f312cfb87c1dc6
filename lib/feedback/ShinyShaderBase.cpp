/*
 * Reads and writes the band's properties on the renderer's own material and tweens its two edges.
 * The accessors go through Mat(), which gives null without a renderer: getters then return 0 or a
 * default colour, and setters do nothing. EdgeStart and EdgeEnd pass MoveEdge a property name and
 * a handle of their own, so the two edges can move at the same time.
 */
#include "lib/feedback/ShinyShaderBase.h"

#include "platform/core/SceneObject.h"
#include "tween/TweenExt.h"

namespace sw::lib {

void ShinyShaderBase::Awake() {
    if (platform::Renderer* renderer = GetSceneObject().GetComponent<platform::Renderer>()) {
        mainRenderer = platform::Ref<platform::Renderer>(*renderer);
        renderer->GetOwnMaterial();
    }
}

// Asks the renderer on each use, so no material pointer is kept that could outlive it.
platform::Material* ShinyShaderBase::Mat() const {
    platform::Renderer* renderer = mainRenderer.Get();
    return renderer ? &renderer->GetOwnMaterial() : nullptr;
}

float ShinyShaderBase::edgeStart() const {
    const platform::Material* m = Mat();
    return m ? m->GetFloat(EDGE_1) : 0.0f;
}
void ShinyShaderBase::edgeStart(float v) {
    if (platform::Material* m = Mat()) m->SetFloat(EDGE_1, v);
}
float ShinyShaderBase::edgeEnd() const {
    const platform::Material* m = Mat();
    return m ? m->GetFloat(EDGE_2) : 0.0f;
}
void ShinyShaderBase::edgeEnd(float v) {
    if (platform::Material* m = Mat()) m->SetFloat(EDGE_2, v);
}
float ShinyShaderBase::texOffset() const {
    const platform::Material* m = Mat();
    return m ? m->GetFloat(TEXTURE_OFFSET) : 0.0f;
}
void ShinyShaderBase::texOffset(float v) {
    if (platform::Material* m = Mat()) m->SetFloat(TEXTURE_OFFSET, v);
}
float ShinyShaderBase::texRotation() const {
    const platform::Material* m = Mat();
    return m ? m->GetFloat(TEXTURE_ROTATION) : 0.0f;
}
void ShinyShaderBase::texRotation(float v) {
    if (platform::Material* m = Mat()) m->SetFloat(TEXTURE_ROTATION, v);
}
platform::Color ShinyShaderBase::mainColor() const {
    const platform::Material* m = Mat();
    return m ? m->GetColor(MAIN_COLOR) : platform::Color{};
}
void ShinyShaderBase::mainColor(const platform::Color& c) {
    if (platform::Material* m = Mat()) m->SetColor(MAIN_COLOR, c);
}

platform::TweenDescriptor& ShinyShaderBase::MoveEdge(std::string_view edge, float startV, float endV,
                                                     tween::TweenID& handle) {
    // Written before the tween's first update, so a caller's delay shows the start position and
    // not where the last move ended.
    if (platform::Material* m = Mat()) m->SetFloat(edge, startV);
    // The update holds a view of `edge`, not a copy of the text, so the name must outlive the
    // tween; the constants passed here do. Completion hides the whole object, so two edges meant
    // to finish together need the same delay and duration, or the first to arrive cuts the other's
    // move short on screen.
    return tween::TweenExt::setTweenId(tween::TweenExt::Tween(*this, startV, endV)
                                           .SetOnUpdate([this, edge](float v) {
                                               if (platform::Material* m = Mat()) m->SetFloat(edge, v);
                                           })
                                           .SetOnComplete([this] { Hide(); }),
                                       handle);
}

platform::TweenDescriptor& ShinyShaderBase::EdgeStart(float startV, float endV) {
    return MoveEdge(EDGE_1, startV, endV, edgeATween);
}

platform::TweenDescriptor& ShinyShaderBase::EdgeEnd(float startV, float endV) {
    return MoveEdge(EDGE_2, startV, endV, edgeBTween);
}

void ShinyShaderBase::Hide() {
    // Turns off the scene object, not just its renderer, so Shine and Blink have to activate it
    // before they start.
    GetSceneObject().SetActive(false);
}

}  // namespace sw::lib
