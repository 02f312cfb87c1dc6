#pragma once
// A floating text that plays one timeline each time it is enabled: enter (fade, scale and slide
// into place), hold, exit (fade, scale and slide away), then destroys itself, goes back to the
// label pool, or stays.
//
//   TweenLabel& label = *LabelPool::GetLabel();   // or a label placed in a scene
//   label.SetEnterAlpha(0);
//   label.SetExitOffset({0, 1, 0});                // also gives the exit its default 0.6 s
//   label.GetSceneObject().SetActive(true);        // the timeline starts at the end of this frame
//
// The enter and exit tweens are relative to a snapshot of the label's transform (the origin):
// SetPosition and SetScale always retake it; the other setters take it only when there is none.
//
// The label steps its own fades, scales and slides each frame instead of running tweens: the
// tweening engine updates its tweens in slot order, so extra tweens would reorder the game's own
// timers that fall due in the same frame, and a floating number must not change how a run plays.

#include <optional>
#include <string>

#include "lib/util/TransformData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/WorldText.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEase.h"

namespace sw::lib {

class TweenLabel : public platform::Behaviour {
  public:
    // What an exit effect switched on through a setter lasts when no exit time was set.
    static constexpr float DEFAULT_EXIT_TIME = 0.6f;

    platform::Ref<platform::WorldText> textMesh;
    float enterTime = 0.3f;
    float showTime = 1;
    float exitTime = 0;
    bool hasEnterAlpha = false;
    float enterAlpha = 0;
    bool hasEnterScale = false;
    platform::Vec3 enterScale{0, 0, 0};
    platform::TweenEase enterScaleEase = platform::TweenEase::Linear;
    float easeOvershoot = 3;
    bool hasEnterPos = false;
    platform::Vec3 enterOffset{0, 0, 0};
    platform::TweenEase enterPosEase = platform::TweenEase::Linear;
    bool hasExitAlpha = false;
    float exitAlpha = 0;
    bool hasExitScale = false;
    platform::Vec3 exitScale{0, 0, 0};
    platform::TweenEase exitScaleEase = platform::TweenEase::Linear;
    bool hasExitPos = false;
    platform::Vec3 exitOffset{0, 0, 0};
    platform::TweenEase exitPosEase = platform::TweenEase::Linear;
    bool destroyOnComplete = false;
    // Looked at only when destroyOnComplete is false.
    bool despawnOnComplete = false;
    std::optional<TransformData> originTransform;

    [[nodiscard]] std::string text() const;
    void text(const std::string& str) { SetText(str); }
    void SetText(const std::string& str);

    void SetPosition(const platform::Vec3& position);
    void SetScale(const platform::Vec3& scale);
    void SetEnterTime(float value) { enterTime = value; }
    void SetShowTime(float value) { showTime = value; }
    void SetExitTime(float value) { exitTime = value; }
    void SetEnterScaleEase(platform::TweenEase ease) { enterScaleEase = ease; }
    void SetEnterPosEase(platform::TweenEase ease) { enterPosEase = ease; }
    void SetExitScaleEase(platform::TweenEase ease) { exitScaleEase = ease; }
    void SetExitPosEase(platform::TweenEase ease) { exitPosEase = ease; }
    void SetEnterAlpha(float alpha);
    void SetExitAlpha(float alpha);
    void SetEnterExitAlpha(float alpha);
    // Shows the label at that scale at once; the enter tween still starts from enterScale.
    void SetEnterScale() { SetEnterScale({0, 0, 0}); }
    void SetEnterScale(const platform::Vec3& scale);
    void SetExitScale() { SetExitScale({0, 0, 0}); }
    void SetExitScale(const platform::Vec3& scale);
    void SetEnterExitScale(const platform::Vec3& scale);
    void SetEnterOffset(const platform::Vec3& offset);
    void SetExitOffset(const platform::Vec3& offset);
    void SetDestroyOnComplete(bool state) { destroyOnComplete = state; }
    void SetDespawnOnComplete(bool state) { despawnOnComplete = state; }

    void OnEnable() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<TweenLabel>& t);

  private:
    // One phase's changes, from where it starts to where it ends.
    struct Motion {
        bool alpha = false, scale = false, position = false;
        float fromAlpha = 0, toAlpha = 0;
        platform::Vec3 fromScale{}, toScale{};
        platform::TweenEase scaleEase = platform::TweenEase::Linear;
        float scaleOvershoot = platform::TWEEN_DEFAULT_OVERSHOOT;
        platform::Vec3 fromPosition{}, toPosition{};
        platform::TweenEase positionEase = platform::TweenEase::Linear;
    };

    platform::Routine Timeline();
    Motion BeginEnter();
    Motion BeginExit();
    void Apply(const Motion& motion, float progress);
    void End();
    void TakeOrigin(bool forced);
    void UseDefaultExitTime();
};

}  // namespace sw::lib
