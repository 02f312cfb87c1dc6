#pragma once
// The scene's name tags: every enabled SceneLabelAgent registers here and gets its own copy of
// `labelTemplate` under this object, which is kept on the agent's spot on the screen.
//
// The tags are placed every frame once the camera rig has moved the camera, just before the
// picture: a tag placed earlier in the frame (or only on physics steps) would trail a moving
// camera by a frame and stand still on frames without a physics step. Only drawn frames place them
// (the BeforeDraw hooks): a headless run has no screen to put them on.
//
// A tag whose agent is behind the camera is hidden until the agent is in front again.
//
// One manager per scene: a newer one destroys the older, whose tags go with it.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class SceneLabel;
class SceneLabelAgent;

class SceneLabelManager : public platform::Behaviour {
  public:
    static inline platform::Ref<SceneLabelManager> instance;

    // Registered agents, each once.
    std::vector<platform::Ref<SceneLabelAgent>> list;
    // Its tags need a UIRect (the pivot goes on the agent's spot).
    platform::Ref<SceneLabel> labelTemplate;
    // The main camera, taken before the first frame.
    platform::Ref<platform::Camera> mainCam;

    [[nodiscard]] static bool hasSceneLabel() { return instance.Get() != nullptr; }

    // Gives the agent a tag, unless it is registered already.
    void Register(SceneLabelAgent& agent);
    // Destroys the agent's tag and forgets the agent; nothing for an agent not registered.
    void UnRegister(SceneLabelAgent& agent);
    [[nodiscard]] bool IsRegistered(const SceneLabelAgent& agent) const;

    // Puts every registered agent's tag on the agent's screen point (also run each drawn frame).
    void PlaceLabels();

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<SceneLabelManager>& t) {
        t.Field("labelTemplate", &SceneLabelManager::labelTemplate);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::World::HookId placeHook_ = 0;
};

}  // namespace sw::lib
