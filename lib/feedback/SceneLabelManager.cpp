/*
 * Pairs registered agents with tags copied under this object and moves the tags in a hook that
 * runs before drawing. Agents call Register and UnRegister as they are enabled and disabled, which
 * changes the list that PlaceLabels walks. The hook is held between OnEnable and OnDisable.
 */
#include "lib/feedback/SceneLabelManager.h"

#include <algorithm>

#include "lib/feedback/SceneLabel.h"
#include "lib/feedback/SceneLabelAgent.h"
#include "lib/feedback/ScreenPlacement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UIRect.h"

namespace sw::lib {

using platform::Ref;

void SceneLabelManager::Awake() {
    if (SceneLabelManager* older = instance.Get(); older && older != this)
        GetWorld().Destroy(older->GetSceneObject());
    // Set in the same call, so agents enabled from here on register with this manager.
    instance = *this;
}

void SceneLabelManager::Start() {
    mainCam = Ref<platform::Camera>(platform::Camera::Main());
}

void SceneLabelManager::OnEnable() {
    placeHook_ = GetWorld().AddPhaseHook(platform::FramePhase::BeforeDraw, [this] { PlaceLabels(); });
}

void SceneLabelManager::OnDisable() {
    GetWorld().RemovePhaseHook(placeHook_);
    placeHook_ = 0;
}

bool SceneLabelManager::IsRegistered(const SceneLabelAgent& agent) const {
    // A handle whose agent is gone reads null, so it cannot match a live agent.
    return std::ranges::any_of(list, [&agent](const Ref<SceneLabelAgent>& a) { return a.Get() == &agent; });
}

void SceneLabelManager::Register(SceneLabelAgent& agent) {
    // A second registration would make another tag and overwrite the agent's handle to the first.
    if (IsRegistered(agent)) return;
    list.emplace_back(agent);
    // Without a template the agent is still listed, but has no tag to place.
    if (const SceneLabel* original = labelTemplate.Get())
        agent.SetLabel(platform::Instantiate(*original, &GetTransform()));
}

void SceneLabelManager::UnRegister(SceneLabelAgent& agent) {
    const auto found =
        std::ranges::find_if(list, [&agent](const Ref<SceneLabelAgent>& a) { return a.Get() == &agent; });
    if (found == list.end()) return;
    // The tag is not kept for later: an agent enabled again registers anew and gets a fresh copy.
    if (SceneLabel* tag = agent.label.Get()) GetWorld().Destroy(tag->GetSceneObject());
    list.erase(found);
}

void SceneLabelManager::PlaceLabels() {
    // Agents destroyed without a disable (a torn-down scene) leave empty handles behind.
    std::erase_if(list, [](const Ref<SceneLabelAgent>& a) { return !a; });
    // A camera enabled after this manager's first frame still counts.
    if (!mainCam) mainCam = Ref<platform::Camera>(platform::Camera::Main());
    const platform::Camera* camera = mainCam.Get();
    if (!camera) return;
    for (const Ref<SceneLabelAgent>& ref : list) {
        const SceneLabelAgent* agent = ref.Get();
        // The agent's own activity is checked first, so the SetActive below cannot bring back the
        // tag of an inactive agent.
        if (!agent || !agent->GetSceneObject().IsActiveInHierarchy()) continue;
        SceneLabel* tag = agent->label.Get();
        platform::UIRect* rect = tag ? tag->GetSceneObject().GetComponent<platform::UIRect>() : nullptr;
        if (!rect) continue;
        const platform::Vec3 point = camera->WorldToScreenPoint(agent->GetTransform().Position());
        // Behind the camera the projection comes out mirrored onto the screen: no tag there.
        const bool inFront = point.z > 0;
        // A depth of 4 shows the tag; 0 or -4 hides it and leaves its position as it was.
        tag->GetSceneObject().SetActive(inFront);
        if (inFront) MovePivotTo(*rect, {point.x, point.y});
    }
}

}  // namespace sw::lib
