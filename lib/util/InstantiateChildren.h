#pragma once
// Keeps `count` copies of `template` as its object's children: Rebuild adds the missing ones after
// the children already there, or, while the game runs, removes the surplus from the last one down
// (at the end of the frame). A tree still being built keeps its surplus children.
//
// Children already marked for removal no longer count, so two rebuilds in one frame agree with
// what the frame ends with.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class InstantiateChildren : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> template_;
    std::int32_t count = 0;

    void SetCount(std::int32_t newCount);
    void Rebuild();
    // The children that stay at the end of this frame, in order.
    [[nodiscard]] std::vector<platform::SceneObject*> KeptChildren() const;

    static void Reflect(platform::TypeBuilder<InstantiateChildren>& t) {
        t.Field("template", &InstantiateChildren::template_).Field("count", &InstantiateChildren::count);
    }

  private:
    // Children destroyed by a rebuild whose destruction is still pending.
    std::vector<platform::Ref<platform::SceneObject>> leaving_;
};

}  // namespace sw::lib
