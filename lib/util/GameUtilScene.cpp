// GameUtil: tags, scenes, new objects, rigid bodies and the physics step.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {
namespace {

// The fixed step at a time scale of 1.
constexpr float BASE_FIXED_STEP = 0.02f;

}  // namespace

bool GameUtil::Is(const platform::Collider& _collider, std::string_view _tag) {
    return _collider.GetSceneObject().CompareTag(_tag);
}
bool GameUtil::IsNot(const platform::Collider& _collider, std::string_view _tag) {
    return !Is(_collider, _tag);
}

// The other object may be gone by the time of the call; the answer is then false, and IsNot gives
// true.
bool GameUtil::Is(const platform::Collision& _collision, std::string_view _tag) {
    const SceneObject* object = _collision.object.Get();
    return object && object->CompareTag(_tag);
}
bool GameUtil::IsNot(const platform::Collision& _collision, std::string_view _tag) {
    return !Is(_collision, _tag);
}

// Goes through OpenScene with the active scene's own name.
void GameUtil::ReloadScene() {
    platform::SceneManager& scenes = platform::SceneManager::Of(platform::World::Current());
    OpenScene(scenes.ActiveSceneName());
}

void GameUtil::OpenScene(std::string_view sceneName) {
    platform::SceneManager::Of(platform::World::Current()).LoadScene(sceneName);
}

// Doesn't look for an existing object of this name: two calls make two objects. What makes it last
// is the DontDestroyOnLoad mark, which keeps it across scene loads.
SceneObject& GameUtil::NewSingleton(std::string _name) {
    platform::World& world = platform::World::Current();
    SceneObject& object = world.CreateObject(std::move(_name));
    world.DontDestroyOnLoad(object);
    return object;
}

// The registered name wins; a type not in the registry falls back to its demangled C++ name.
std::string GameUtil::TypeName(std::type_index type) {
    if (const platform::TypeInfo* info = platform::TypeRegistry::Global().Find(type)) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc when given no buffer, so it must be released
    // with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw name from type_index is still usable as a label.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// Holds the constraints alone; velocities and the pose are not part of it.
RigidbodyData GameUtil::SaveData(const platform::RigidBody& rgBody) {
    return {rgBody.Constraints()};
}

// The constraints are read before they are overwritten. Keep the result to restore them with
// UnFreeze: a second Freeze returns FreezeAll, not the constraints from before the first.
RigidbodyData GameUtil::Freeze(platform::RigidBody& rgBody) {
    const RigidbodyData before = SaveData(rgBody);
    rgBody.SetConstraints(platform::RigidbodyConstraints::FreezeAll);
    return before;
}

// Clears every constraint, including those set before Freeze. Use an overload that takes data to
// bring those back.
void GameUtil::UnFreeze(platform::RigidBody& rgBody) {
    rgBody.SetConstraints(platform::RigidbodyConstraints::None);
}

void GameUtil::UnFreeze(platform::RigidBody& rgBody, const RigidbodyData& data) {
    rgBody.SetConstraints(data.constraints);
}

void GameUtil::UnFreeze(platform::RigidBody& rgBody, platform::RigidbodyConstraints data) {
    rgBody.SetConstraints(data);
}

// Reads the time scale once, so call it again after each change. At a scale of 0.5 the step
// becomes 0.01.
void GameUtil::UpdatePhysicsTimeScale() {
    platform::World::Current().GetTime().fixedDeltaTime = platform::Time::TimeScale() * BASE_FIXED_STEP;
}

}  // namespace sw::lib
