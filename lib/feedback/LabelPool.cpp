/*
 * Hands out pooled copies of a template label through the scene's one current instance. Both ways
 * of showing a label spawn a copy, activate it, place it and then set its text, and Despawn gives
 * it back to the pool. Where the pool or the label is absent, the call ends quietly.
 */
#include "lib/feedback/LabelPool.h"

#include "lib/feedback/TweenLabel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace sw::lib {

void LabelPool::Awake() {
    // The newest pool wins. The older one's whole scene object is destroyed, along with whatever
    // else it carries.
    if (LabelPool* older = instance.Get(); older && older != this) GetWorld().Destroy(older->GetSceneObject());
    instance = *this;
}

void LabelPool::Start() {
    // The template is a scene object of its own; only its copies are meant to be seen.
    if (platform::ObjectPool* p = pool.Get())
        if (platform::SceneObject* original = p->templateObject.Get()) original->SetActive(false);
}

void LabelPool::Show() {
    TweenLabel* label = SpawnLabel();
    if (!label) return;
    // The text is read from the template, as a reused copy may still hold its last one; without a
    // template it stays empty.
    std::string text;
    if (platform::ObjectPool* p = pool.Get())
        if (platform::SceneObject* original = p->templateObject.Get())
            if (const TweenLabel* model = original->GetComponent<TweenLabel>()) text = model->text();
    label->GetSceneObject().SetActive(true);
    label->SetPosition(GetTransform().Position());
    label->SetText(text);
}

void LabelPool::Show(const platform::Vec3& position, const std::string& showString) {
    TweenLabel* label = GetLabel();
    if (!label) return;
    label->GetSceneObject().SetActive(true);
    label->SetPosition(position);
    label->SetText(showString);
}

TweenLabel* LabelPool::GetLabel() {
    LabelPool* self = instance.Get();
    return self ? self->SpawnLabel() : nullptr;
}

TweenLabel* LabelPool::SpawnLabel() {
    platform::ObjectPool* p = pool.Get();
    if (!p) return nullptr;
    platform::SceneObject* copy = p->Spawn(&GetTransform());
    if (!copy) return nullptr;
    TweenLabel* label = copy->GetComponent<TweenLabel>();
    // Set on every spawn, so a copy returns by itself whatever the template's own setting is.
    if (label) label->despawnOnComplete = true;
    return label;
}

void LabelPool::Despawn(platform::SceneObject& labelGO) {
    LabelPool* self = instance.Get();
    if (!self) return;
    if (platform::ObjectPool* p = self->pool.Get()) p->Despawn(labelGO);
}

}  // namespace sw::lib
