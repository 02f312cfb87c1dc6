#include "game/economy/SugarCane.h"

#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::TweenExt;

bool SugarCane::IsRegrowing() const {
    return regrowing_;
}

void SugarCane::Chop() {
    if (regrowing_) return;
    chopCount += 1;
    lib::Vibrator* shaker = vibrator.Get();
    // A shake still running would put the model back where it stood when its last pass ends;
    // ended first, the new height is the one the next shake swings around.
    if (shaker) shaker->Cancel();
    if (platform::Transform* model = visual.Get()) {
        model->SetLocalPosition(model->LocalPosition() - platform::Vec3{0, deltaHeight, 0});
    }
    if (healthMax - chopCount <= 0) {
        DropRes();
        DisableVisual();
        const platform::Ref<SugarCane> self(*this);
        TweenExt::setTweenId(TweenExt::After(*this, regenerateDelay,
                                             [self] {
                                                 if (SugarCane* plant = self.Get()) plant->ReGenerate();
                                             }),
                             reGenerateTween);
        return;
    }
    if (shaker) shaker->Shake();
}

void SugarCane::DropRes() {
    platform::Transform* parent = GetTransform().Parent();
    const platform::Vec3 dropAt = GetTransform().Position() + platform::Vec3{0, DROP_HEIGHT, 0};
    for (std::int32_t i = 0; i < dropResCount; ++i) {
        // Null when the catalogue has no usable item for the kind (logged): then nothing drops.
        ResourceObject* item = ResourceObject::Spawn(resType, parent);
        if (!item) return;
        item->GetTransform().SetPosition(dropAt);
        ResourceObjectRigidBody::MakePhysicsPickable(*item);
    }
}

void SugarCane::DisableVisual() {
    regrowing_ = true;
    if (platform::Transform* model = visual.Get()) model->GetSceneObject().SetActive(false);
    SetColliderEnabled(false);
}

void SugarCane::ReGenerate() {
    regrowing_ = false;
    chopCount = 0;
    if (platform::Transform* model = visual.Get()) {
        model->SetLocalPosition(platform::Vec3{0, 0, 0});
        model->GetSceneObject().SetActive(true);
    }
    SetColliderEnabled(true);
}

void SugarCane::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetSceneObject().GetComponent<platform::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace sw::game
