#include "lib/feedback/MovingTexture.h"

#include "platform/core/FrameTime.h"

namespace sw::lib {

void MovingTexture::Start() {
    if (platform::Renderer* renderer = mainRenderer.Get()) mainMat = &renderer->GetOwnMaterial();
}

void MovingTexture::FixedUpdate() {
    // The material belongs to the renderer: only touch it while the renderer lives.
    platform::Renderer* renderer = mainRenderer.Get();
    if (!renderer || !mainMat) return;
    matOffsetVec += offset * platform::Time::DeltaTime();
    renderer->GetOwnMaterial().SetTextureOffset(textureName, matOffsetVec);
}

}  // namespace sw::lib
