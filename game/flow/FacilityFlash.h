#pragma once
// A facility's answer to an unlock or an upgrade: its visible models glow a few times, then look
// as before. Only the look changes.
//
// The flash steps itself each frame instead of running tweens: the tweening engine updates its
// tweens in slot order, so extra tweens would reorder the game's own timers that fall due in the
// same frame and change how a run plays out.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace sw::game {

class FacilityFlash : public platform::Behaviour {
  public:
    static constexpr int FLASHES = 3;
    static constexpr float STEP_SECONDS = 0.08f;  // one glow, or one pause between glows
    static constexpr platform::Color GLOW{0.6f, 0.55f, 0.35f, 1};

    // Flashes the object's active models; a flash already running starts its glows over.
    static void Play(platform::SceneObject& facility);

    [[nodiscard]] bool IsFlashing() const { return running_; }

    void LateUpdate() override;

  private:
    struct Lit {
        platform::Ref<platform::MeshRenderer> renderer;
        std::shared_ptr<platform::Material> shared;  // put back at the end, when it was shared
        platform::Color emission;                    // put back at the end, when it was its own
        bool owned;
    };

    void Show(bool on);
    void Restore();

    std::vector<Lit> lit_;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace sw::game
