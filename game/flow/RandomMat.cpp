/*
 * Picks a material for the renderer on the same scene object and keeps the picked index in the
 * save store. Awake subscribes to level completion and runs Init, which takes the stored index if
 * it still fits the list, else a random one, and passes it to UpdateMat to show and store.
 * Completion stores a new random index without touching the renderer, so the change appears at the
 * next Init.
 */
#include "game/flow/RandomMat.h"

#include <limits>
#include <random>

#include "game/flow/SaveKeys.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

std::string RandomMat::SAVE_KEY() const {
    const std::string id = lib::GameUtil::GetGUID(*this);
    return id.empty() ? std::string() : SaveKeys::RandomMat(id);
}

void RandomMat::Awake() {
    // By reference: the listener is bound to the scene object, which may outlive this behaviour.
    const platform::Ref<RandomMat> self(*this);
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (RandomMat* picker = self.Get()) picker->OnLevelComplete();
    });
    Init();
}

int RandomMat::RandomIndex() const {
    if (materials.empty()) return -1;
    // Both bounds are inclusive, so 4 materials give 0 to 3. The empty list must return first, as
    // a range of 0 to -1 is undefined.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(materials.size()) - 1);
    return pick(lib::GameUtil::RandomEngine());
}

void RandomMat::Init() {
    if (materials.empty()) {
        platform::LogWarning("RandomMat on '{}': no materials to choose from; the renderer keeps its own",
                             GetSceneObject().GetName());
        return;
    }
    // Stays -1 without an identifier or a stored value, which leads to a random pick below.
    int idx = -1;
    const std::string key = SAVE_KEY();
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    if (!key.empty() && store.HasKey(key)) {
        // The fallback marks a value that is not a whole number, which the store has logged.
        constexpr int NOT_A_NUMBER = std::numeric_limits<int>::min();
        idx = store.LoadInt(key, NOT_A_NUMBER);
        if (idx != NOT_A_NUMBER && !InRange(idx)) {
            platform::LogWarning(
                "RandomMat on '{}': the stored choice {} under '{}' is not one of its {} "
                "materials; choosing anew",
                GetSceneObject().GetName(), idx, key, materials.size());
        }
    }
    // NOT_A_NUMBER is negative and fails InRange just as -1 does. With 3 materials a stored 2 is
    // kept, while a stored 5 is replaced by a new pick.
    UpdateMat(InRange(idx) ? idx : RandomIndex());
}

void RandomMat::UpdateMat(int idx) {
    if (!InRange(idx)) return;
    if (platform::Renderer* renderer = GetSceneObject().GetComponent<platform::Renderer>()) {
        renderer->SetSharedMaterial(materials[static_cast<std::size_t>(idx)]);
    } else {
        platform::LogWarning("RandomMat on '{}': no renderer on the object to show the material",
                             GetSceneObject().GetName());
    }
    // Reached without a renderer too, so the choice is kept even when nothing could show it.
    Store(idx);
}

void RandomMat::OnLevelComplete() {
    // The draw does not exclude the current index, so the next start may show the same material.
    Store(RandomIndex());
}

void RandomMat::Store(int idx) {
    if (!InRange(idx)) return;
    const std::string key = SAVE_KEY();
    if (key.empty()) return;  // no identifier: GetGUID has said so
    platform::SaveService::Store(GetWorld()).SaveJson(key, idx);
}

}  // namespace sw::game
