#include "game/flow/GameLauncher.h"

#include <algorithm>

#include "game/flow/LoadedValue.h"
#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/save/SaveService.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::game {
namespace {

// A stored index from a build with more levels (or a hand-edited save) must still name a level.
std::int32_t IntoLevelRange(std::int32_t index) {
    return std::clamp(index, 0, std::max(0, GameLauncher::levelCount() - 1));
}

void LoadLevel(platform::World& world, std::int32_t index) {
    platform::SceneManager::Of(world).LoadScene(index + 1);
}

}  // namespace

int GameLauncher::levelCount() {
    return platform::SceneManager::Of(platform::World::Current()).SceneCount() - 1;
}

void GameLauncher::Awake() {
    // The launch scene loaded again while the first launcher lives: the first one keeps the run.
    if (isLoaded() && instance.Get() != this) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    instance = platform::Ref<GameLauncher>(*this);
    GetWorld().DontDestroyOnLoad(GetSceneObject());
    // Every item in flight holds a delayed call and three tweens, and several production lines and
    // the player's transfers fly items at once: more than the engine's default table holds.
    platform::TweenEngine::Of(GetWorld()).Init(TWEEN_CAPACITY);
}

void GameLauncher::Start() {
    // A duplicate waits for its destroy at the end of this frame and must not load anything.
    if (instance.Get() != this) return;
    platform::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    GameInit();
}

void GameLauncher::GameInit() {
    platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    levelIndex = LoadedValue::LoadInt(store, saveKey, 0, 0, levelCount() - 1);
    // The index is written only when a level completes: a stored one that had to be moved into
    // range is written back now, or every start until then would warn about it again.
    if (store.HasKey(saveKey) && store.LoadJson(saveKey) != nlohmann::json(levelIndex))
        store.SaveJson(saveKey, levelIndex);
    LoadLevel(GetWorld(), levelIndex);
}

std::int32_t GameLauncher::NextLevelIndex() {
    return IntoLevelRange(levelIndex + 1 < levelCount() ? levelIndex + 1 : levelIndex);
}

void GameLauncher::StoreNextLevelIndex() {
    platform::SaveService::Store(platform::World::Current()).SaveJson(saveKey, NextLevelIndex());
}

void GameLauncher::LoadNextLevel() {
    platform::World& world = platform::World::Current();
    levelIndex = NextLevelIndex();
    platform::SaveService::Store(world).SaveJson(saveKey, levelIndex);
    LoadLevel(world, levelIndex);
}

}  // namespace sw::game
