#include "platform/render/Renderer.h"

namespace sw::platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
    ownsMaterial_ = false;
}

Material& Renderer::GetOwnMaterial() {
    // The first call copies even when no one else holds the material right now: copies of this
    // object made later would share it again otherwise.
    if (!ownsMaterial_) {
        auto own = std::make_shared<Material>(*material_);
        own->sourceAsset_.clear();
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace sw::platform
