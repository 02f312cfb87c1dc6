#pragma once
// Draws its scene object with a material. Renderers share materials: the scene's (or template's)
// material is one object that every renderer naming it draws with, so changing it changes them
// all. A renderer that must look different on its own (a flash, a tint, a scrolling texture) asks
// for GetOwnMaterial: on its first call the renderer gets a private copy of what it shares and
// keeps it; later calls return the same copy. SetSharedMaterial puts the renderer back on a
// shared material (dropping its own copy).

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialField.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class Renderer : public Component {
  public:
    // What the renderer draws with now (its own copy once it has one). Never null.
    [[nodiscard]] Material& GetMaterial() const { return *material_; }
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    // A null material is replaced by a fresh default one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's private material, copied from the shared one on first use.
    Material& GetOwnMaterial();
    [[nodiscard]] bool HasOwnMaterial() const { return ownsMaterial_; }

    static void Reflect(TypeBuilder<Renderer>& t) { t.Field("material", &Renderer::material_); }

  private:
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = false;
};

}  // namespace sw::platform
