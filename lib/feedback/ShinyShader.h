#pragma once
// The sweep of a shine band across its object: Shine opens a band that crosses the surface and
// closes (the trailing edge starts slowly, the leading one fast); Blink closes both edges onto the
// middle. The object is hidden until one of them shows it and hides again when an edge arrives.

#include "lib/feedback/ShinyShaderBase.h"

namespace sw::lib {

class ShinyShader : public ShinyShaderBase {
  public:
    void Shine();
    void Blink();
    // A shine, then a blink once the shine has crossed.
    void ShinyAndBlink();

    static void Reflect(platform::TypeBuilder<ShinyShader>& t) { t.Base<ShinyShaderBase>(); }

  protected:
    void Start() override { Hide(); }
};

}  // namespace sw::lib
