#pragma once
// The scene's floating labels: one pool of copies of a TweenLabel template, spawned at world
// positions with given texts. A label goes back here at the end of its timeline.
//
//   LabelPool::Show(pile.Position() + Vec3{0, 2, 0}, "+5 coins");
//
// The static operations do nothing (or return null) when the scene has no pool.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class TweenLabel;

class LabelPool : public platform::Behaviour {
  public:
    static inline platform::Ref<LabelPool> instance;

    // Copies of a scene object that carries a TweenLabel.
    platform::Ref<platform::ObjectPool> pool;

    // A label at this pool's own position with the template's text.
    void Show();
    static void Show(const platform::Vec3& position, const std::string& showString);
    // A spawned label, still inactive, for the caller to place, fill and activate.
    [[nodiscard]] static TweenLabel* GetLabel();
    TweenLabel* SpawnLabel();
    static void Despawn(platform::SceneObject& labelGO);

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<LabelPool>& t) { t.Field("pool", &LabelPool::pool); }
};

}  // namespace sw::lib
