#include "lib/feedback/SceneLabelAgent.h"

#include "lib/feedback/SceneLabel.h"
#include "lib/feedback/SceneLabelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::lib {

void SceneLabelAgent::SetLabel(SceneLabel& labelInput) {
    label = labelInput;
    labelInput.SetString(text);
}

void SceneLabelAgent::OnEnable() {
    if (SceneLabelManager* manager = SceneLabelManager::instance.Get()) manager->Register(*this);
    if (SceneLabel* tag = label.Get()) tag->GetSceneObject().SetActive(true);
}

void SceneLabelAgent::OnDisable() {
    if (SceneLabelManager* manager = SceneLabelManager::instance.Get()) manager->UnRegister(*this);
    // The tag is destroyed at the end of the frame; until then it must not show.
    if (SceneLabel* tag = label.Get()) tag->GetSceneObject().SetActive(false);
}

void SceneLabelAgent::OnDestroy() {
    if (SceneLabel* tag = label.Get()) GetWorld().Destroy(tag->GetSceneObject());
}

}  // namespace sw::lib
