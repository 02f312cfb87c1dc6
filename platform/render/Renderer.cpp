#include "platform/render/Renderer.h"

namespace sw::platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
    ownsMaterial_ = false;
}

Material& Renderer::GetOwnMaterial() {
    // A material loaded into the scene (copied with its object) may still be shared by others even
    // when nobody else holds it right now, so the first call always copies.
    if (!ownsMaterial_) {
        auto own = std::make_shared<Material>(*material_);
        own->sourceAsset_.clear();
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace sw::platform
