#pragma once
// Draws its scene object with a material.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace sw::platform {

class Renderer : public Component {
  public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

}  // namespace sw::platform
