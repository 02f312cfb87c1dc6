#pragma once
// How a renderer draws: for now its main colour. Materials are shared between renderers.

#include "platform/core/Math.h"

namespace sw::platform {

class Material {
  public:
    Color color{1, 1, 1, 1};
};

}  // namespace sw::platform
