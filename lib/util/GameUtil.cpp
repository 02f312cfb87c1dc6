/*
 * Returns an object's guid as text, or an empty string with an error that names the object by its
 * hierarchy path.
 */
#include "lib/util/GameUtil.h"

#include <cstdint>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sw::lib {
namespace {

std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.GetName();
    for (const platform::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        // Parents go in front while walking up: Hand, then Arm/Hand, then Root/Arm/Hand.
        path = t->GetSceneObject().GetName() + "/" + path;
    }
    return path;
}

// Ids carry a generation, so an entry never matches a later object that reuses the slot.
bool FirstComplaintAbout(platform::ObjectId id) {
    static std::unordered_set<std::uint64_t> complained;
    // Widened before the shift, so the generation fills the high 32 bits: generation 2 with index
    // 5 gives 0x200000005.
    const std::uint64_t key = (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    return complained.insert(key).second;
}

}  // namespace

std::string GameUtil::GetGUID(const platform::Component& go) {
    const platform::SceneObject& object = go.GetSceneObject();
    if (const auto& guid = object.GetGuid()) return guid->ToString();
    if (FirstComplaintAbout(object.GetObjectId())) {
        platform::LogError("scene object '{}' has no guid, so its save keys cannot be formed",
                           PathOf(object));
    }
    return {};
}

}  // namespace sw::lib
