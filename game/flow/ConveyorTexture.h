#pragma once
// Scrolls a texture of a renderer's material along its V axis, `speed` texture units per second
// of physics time, so that a belt seems to run. The renderer gets a material of its own before the
// first frame, so that only this belt scrolls.
//
// The offset is kept in 0..1: the texture repeats, so a whole turn looks the same, and an offset
// that grew without bound would lose the float precision a smooth scroll needs after a long
// session. The scroll starts from the offset the material already has.

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class ConveyorTexture : public platform::Behaviour {
  public:
    platform::Ref<platform::Renderer> mainRenderer;
    // The shader texture property to scroll.
    std::string textureName{platform::Material::MAIN_TEXTURE};
    // Texture offset units per second.
    float speed = 1;
    // The renderer's own material, taken before the first frame (null without a renderer).
    std::shared_ptr<platform::Material> mainMat;
    // The current texture offset.
    platform::Vec2 matOffsetVec{0, 0};

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(platform::TypeBuilder<ConveyorTexture>& t) {
        t.Field("mainRenderer", &ConveyorTexture::mainRenderer)
            .Field("textureName", &ConveyorTexture::textureName)
            .Field("speed", &ConveyorTexture::speed);
    }
};

}  // namespace sw::game
