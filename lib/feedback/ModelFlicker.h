#pragma once
// A flicker of an object's visibility: the on state shows a hidden object or hides a shown one,
// the off state restores the visibility it had when the flicker started.

#include "lib/feedback/Flicker.h"
#include "platform/core/SceneObject.h"

namespace sw::lib {

class ModelFlicker : public Flicker {
  public:
    platform::Ref<platform::SceneObject> go;
    bool isActive = false;  // the visibility of the on state

    void StoreState() override {
        if (platform::SceneObject* object = go.Get()) isActive = !object->IsActiveSelf();
    }
    void UpdateState() override {
        if (platform::SceneObject* object = go.Get()) object->SetActive(stateOn == isActive);
    }

    static void Reflect(platform::TypeBuilder<ModelFlicker>& t) {
        t.Base<Flicker>().Field("go", &ModelFlicker::go).Field("isActive", &ModelFlicker::isActive);
    }
};

}  // namespace sw::lib
