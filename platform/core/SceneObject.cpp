/*
 * Carries the parts of SceneObject that reach beyond its own fields: activity changes and new
 * components are handed to the World, which runs the hooks they cause.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sw::platform {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogError("layer {} of '{}' is outside 0..31", layer, name_);
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(*this);
}

// Climbs to the root and reads the flag there, so moving an object under another root changes its
// answer.
bool SceneObject::IsPersistent() const {
    const Transform* t = transform_;
    while (t->Parent())
        t = t->Parent();
    return t->GetSceneObject().persistent_;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    world_->AttachComponent(*this, std::move(component), hooks);
}

}  // namespace sw::platform
