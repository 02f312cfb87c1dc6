#pragma once
// Scrolls a texture of its renderer at `offset` texture units per second of game time (a conveyor
// belt, flowing water), on the renderer's own copy of its material.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class MovingTexture : public platform::Behaviour {
  public:
    platform::Ref<platform::Renderer> mainRenderer;
    std::string textureName = "_BaseMap";
    platform::Vec2 offset{0, 0};
    platform::Vec2 matOffsetVec{0, 0};

    void FixedUpdate() override;

    static void Reflect(platform::TypeBuilder<MovingTexture>& t) {
        t.Field("mainRenderer", &MovingTexture::mainRenderer)
            .Field("textureName", &MovingTexture::textureName)
            .Field("offset", &MovingTexture::offset);
    }

  protected:
    void Start() override;

  private:
    platform::Material* mainMat = nullptr;
};

}  // namespace sw::lib
