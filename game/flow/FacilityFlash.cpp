/*
 * Makes an object's mesh renderers glow by setting the emission colour of their materials, then
 * undoes it. Play records each renderer's look in lit_ and lights it at once; LateUpdate derives
 * lit or dark from the elapsed time alone, and Restore puts the recorded looks back and empties
 * lit_ for the next run.
 */
#include "game/flow/FacilityFlash.h"

#include <cmath>

#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::game {

void FacilityFlash::Play(platform::SceneObject& facility) {
    auto& flash = lib::GameUtil::GetOrAddComponent<FacilityFlash>(facility);
    // A restart keeps the looks already recorded: reading them again in mid-flash could take the
    // glow for the original emission and leave it on for good.
    if (!flash.running_) {
        for (platform::MeshRenderer* renderer : facility.GetComponentsInChildren<platform::MeshRenderer>()) {
            // Read before Show runs, since Show gives each renderer a material of its own.
            const bool owned = renderer->HasOwnMaterial();
            flash.lit_.push_back(
                {platform::Ref<platform::MeshRenderer>(*renderer), renderer->SharedMaterial(),
                 renderer->GetMaterial().GetColor(platform::Material::EMISSION_COLOR), owned});
        }
    }
    flash.elapsed_ = 0;
    flash.running_ = true;
    flash.Show(true);
}

void FacilityFlash::LateUpdate() {
    if (!running_) return;
    elapsed_ += GetWorld().GetTime().deltaTime;
    const int step = static_cast<int>(std::floor(elapsed_ / STEP_SECONDS));
    // With three flashes, steps 0, 2 and 4 glow, 1 and 3 are dark, and step 5 ends it after 0.40
    // s.
    if (step >= 2 * FLASHES - 1) {
        Restore();
        return;
    }
    Show(step % 2 == 0);
}

void FacilityFlash::Show(bool on) {
    for (const Lit& lit : lit_) {
        platform::MeshRenderer* renderer = lit.renderer.Get();
        if (!renderer) continue;
        // The glow goes on a copy, so the other facilities sharing the material stay as they are.
        renderer->GetOwnMaterial().SetColor(platform::Material::EMISSION_COLOR, on ? GLOW : lit.emission);
    }
}

void FacilityFlash::Restore() {
    for (const Lit& lit : lit_) {
        platform::MeshRenderer* renderer = lit.renderer.Get();
        if (!renderer) continue;
        // A renderer that had its own material keeps it and gets its colour back; the others
        // return to the shared material and drop the copy made for the glow.
        if (lit.owned)
            renderer->GetOwnMaterial().SetColor(platform::Material::EMISSION_COLOR, lit.emission);
        else
            renderer->SetSharedMaterial(lit.shared);
    }
    lit_.clear();
    running_ = false;
}

}  // namespace sw::game
