/*
 * Start keeps a material and its offset, and each physics step moves that kept offset on and
 * writes it back; if Start found no renderer, the steps do nothing.
 */
#include "game/flow/ConveyorTexture.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::game {

void ConveyorTexture::Start() {
    platform::Renderer* renderer = mainRenderer.Get();
    if (!renderer) {
        platform::LogWarning("ConveyorTexture on '{}': no mainRenderer; nothing scrolls",
                             GetSceneObject().GetName());
        return;
    }
    // This comes before SharedMaterial is read, or mainMat would be the material other renderers
    // share.
    renderer->GetOwnMaterial();
    mainMat = renderer->SharedMaterial();
    matOffsetVec = mainMat->GetTextureOffset(textureName);
}

void ConveyorTexture::FixedUpdate() {
    if (!mainMat) return;
    const float y = matOffsetVec.y + speed * GetWorld().GetTime().fixedDeltaTime;
    // Subtracting the floor also wraps a negative speed: y = -0.25 gives -0.25 - (-1) = 0.75.
    matOffsetVec.y = y - std::floor(y);
    mainMat->SetTextureOffset(textureName, matOffsetVec);
}

}  // namespace sw::game
