/*
 * A customer's life in the queue and after it: MarchTo steps it between spots, GoHome tweens it
 * along the spline, and Leave, called when that tween completes, empties its hands and gives it
 * back. Steps and the walk home share `moveTween`. Tween callbacks hold a Ref and check it on each
 * call, because the object may be gone by then.
 */
#include "game/economy/Customer.h"

#include <random>

#include "game/economy/ProductModel.h"
#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::TweenExt;

void Customer::GoHome() {
    if (platform::Animator* anim = animator.Get()) {
        // A holding type of None matches neither test and leaves the current animation running.
        if (holdingType == HoldingType::Lift) anim->Play(LIFT_WALK_STATE);
        if (holdingType == HoldingType::Hold) anim->Play(HOLD_WALK_STATE);
    }
    platform::SplinePositioner* positioner = spPositioner.Get();
    const platform::Spline* path = positioner ? positioner->spline.Get() : nullptr;
    if (!path) return;  // a scene without a path home: the customer stays where it was served

    // Joining the path where it is nearest, so the customer does not jump back to the start.
    const double from = path->Project(GetTransform().Position());
    positioner->SetPercent(from);
    positioner->RebuildImmediate();

    const platform::Ref<platform::SplinePositioner> walker(*positioner);
    const platform::Ref<Customer> self(*this);
    // The tweened value is the path percent itself, and the duration is fixed: a customer joining
    // at 0.25 covers the remaining 0.75 in the same `goHomeDuration` as one joining at 0 takes for
    // the whole path.
    TweenExt::setTweenId(TweenExt::Tween(*this, static_cast<float>(from), 1.0f)
                             .SetDuration(goHomeDuration)
                             .SetOnUpdate([walker](float percent) {
                                 if (platform::SplinePositioner* p = walker.Get()) p->SetPercent(percent);
                             })
                             .SetOnComplete([self] {
                                 if (Customer* customer = self.Get()) customer->Leave();
                             }),
                         moveTween);
}

platform::TweenDescriptor& Customer::MarchTo(const platform::Vec3& newPos) {
    moveTween.Cancel();
    // The cancelled step may have left the walk animation on, and the caller may delay the new
    // step, so the idle pose is set now.
    PlayIdle();
    const platform::Ref<Customer> self(*this);
    return TweenExt::setTweenId(TweenExt::TweenPos(GetTransform(), newPos, MARCH_TIME)
                                    .SetOnStart([self] {
                                        if (Customer* customer = self.Get()) customer->PlayWalk();
                                    })
                                    .SetOnComplete([self] {
                                        if (Customer* customer = self.Get()) customer->PlayIdle();
                                    }),
                                moveTween);
}

void Customer::Leave() {
    // Both holders are emptied whatever `holdingType` says; children without a ProductModel are
    // left alone.
    for (const platform::Ref<platform::Transform>& node : {holdCandyNode, liftCandyNode}) {
        const platform::Transform* holder = node.Get();
        if (!holder) continue;
        // A copy of the list: a released model leaves the holder.
        const std::vector<platform::Transform*> held = holder->Children();
        for (platform::Transform* child : held)
            if (ProductModel* model = child->GetSceneObject().GetComponent<ProductModel>()) model->Release();
    }
    // Cleared because a pooled figure is used again, and GoHome picks its animation from this.
    holdingType = HoldingType::None;
    if (platform::ObjectPool* pool = homePool.Get()) {
        pool->Despawn(GetSceneObject());
    } else {
        GetWorld().Destroy(GetSceneObject());
    }
}

void Customer::PlayWalk() {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    anim->SetTrigger(WALK_TRIGGER);
    // 0 lies outside the idle range of 1 to 4, so it stands for no idle pose.
    anim->SetInteger(IDLE_PARAMETER, 0);
}

void Customer::PlayIdle() {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    // Both ends are included: 1, 2, 3 and 4 are equally likely, and the same pose can come twice
    // running.
    std::uniform_int_distribution<int> pose(IDLE_MIN, IDLE_MAX);
    anim->SetInteger(IDLE_PARAMETER, pose(lib::GameUtil::RandomEngine()));
}

}  // namespace sw::game
