/*
 * Makes the asset's shared material on first request and returns that same object afterwards.
 */
#include "platform/render/MaterialAsset.h"

namespace sw::platform {

const std::shared_ptr<Material>& MaterialAsset::Shared() {
    if (!shared_) {
        // The cast copies just the Material part of the asset.
        shared_ = std::make_shared<Material>(static_cast<const Material&>(*this));
        shared_->sourceAsset_ = GetPath();
    }
    return shared_;
}

}  // namespace sw::platform
