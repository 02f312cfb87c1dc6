#pragma once
// A material kept as a data asset, so that many scenes and templates share one:
//   {"type": "Material", "shader": "Lit", "colors": {"_BaseColor": "#ff8800"}}
// Renderers naming it ("material": "asset:materials/crate.json") all hold the same Material.

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class MaterialAsset final : public Asset, public Material {
  public:
    // The one material every user of this asset shares, made from the asset's fields on first use.
    [[nodiscard]] const std::shared_ptr<Material>& Shared();

    static void Reflect(TypeBuilder<MaterialAsset>& t) { Material::ListFields(t); }

  private:
    std::shared_ptr<Material> shared_;
};

}  // namespace sw::platform
