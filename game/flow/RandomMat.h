#pragma once
// Gives the renderer on its scene object one of `materials`, chosen at random the first time the
// level is played and kept from then on: the choice is stored under "RandomMat/" + the object's
// identifier at creation. Completing the level stores a fresh choice, which the next start of the
// level shows (the material on screen does not change at the door).
//
// Scene errors are logged and leave the renderer as it was: an empty list, no renderer on the
// object. A stored index that no longer names one of the materials (the list was shortened) is
// replaced by a fresh choice. An object without an identifier still gets a material, but nothing
// is stored for it, so it chooses anew each time.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialField.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class RandomMat : public platform::Behaviour {
  public:
    std::vector<std::shared_ptr<platform::Material>> materials;

    // "RandomMat/" + the identifier text of this behaviour's scene object ("" without one).
    [[nodiscard]] std::string SAVE_KEY() const;

    // Shows the stored choice, or a fresh one when none is stored.
    void Init();
    // Gives the renderer materials[idx] and stores idx. An index outside the list does nothing.
    void UpdateMat(int idx);
    // A uniformly random index into `materials`; -1 for an empty list.
    [[nodiscard]] int RandomIndex() const;
    // Stores a fresh choice for the next start of the level.
    void OnLevelComplete();

    static void Reflect(platform::TypeBuilder<RandomMat>& t) { t.Field("materials", &RandomMat::materials); }

  protected:
    void Awake() override;

  private:
    [[nodiscard]] bool InRange(int idx) const { return idx >= 0 && idx < static_cast<int>(materials.size()); }
    void Store(int idx);
};

}  // namespace sw::game
