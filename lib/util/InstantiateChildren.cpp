/*
 * Matches the number of child objects to a wanted count by cloning a template or destroying the
 * surplus. Destruction is deferred, so destroyed children go into a list of leaving ones, which
 * the next count skips. Changing the count through SetCount rebuilds at once; writing the field
 * directly needs a Rebuild call afterwards.
 */
#include "lib/util/InstantiateChildren.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/Instantiate.h"

namespace sw::lib {

void InstantiateChildren::SetCount(std::int32_t newCount) {
    count = newCount;
    Rebuild();
}

std::vector<platform::SceneObject*> InstantiateChildren::KeptChildren() const {
    std::vector<platform::SceneObject*> kept;
    for (platform::Transform* child : GetTransform().Children()) {
        platform::SceneObject& object = child->GetSceneObject();
        const bool isLeaving = std::any_of(leaving_.begin(), leaving_.end(),
                                           [&](const auto& gone) { return gone.Get() == &object; });
        if (!isLeaving) kept.push_back(&object);
    }
    return kept;
}

void InstantiateChildren::Rebuild() {
    const platform::SceneObject* original = template_.Get();
    // Without a template nothing is removed either, even when the count is lower.
    if (!original) return;
    // Forgets children whose destruction has finished, so the list doesn't grow with each rebuild.
    std::erase_if(leaving_, [](const auto& gone) { return !gone.IsAlive(); });

    platform::Transform& parent = GetTransform();
    std::vector<platform::SceneObject*> kept = KeptChildren();
    const std::int32_t have = static_cast<std::int32_t>(kept.size());
    for (std::int32_t i = have; i < count; ++i)
        platform::Instantiate(*original, &parent);

    // A tree being built runs no frames yet: it is being authored, and keeps what it has.
    if (GetSceneObject().IsDormant()) return;
    platform::World& world = GetWorld();
    // Uses the number from before any additions: with 5 children and a count of 3 it destroys
    // indices 4 and 3. A negative count acts as 0.
    for (std::int32_t i = have - 1; i >= std::max(count, 0); --i) {
        world.Destroy(*kept[static_cast<std::size_t>(i)]);
        leaving_.emplace_back(*kept[static_cast<std::size_t>(i)]);
    }
}

}  // namespace sw::lib
