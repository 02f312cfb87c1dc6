#pragma once
// An on-screen finger on a screen-space canvas that shows where the player touches: on a press it
// jumps to the pointer, presses down onto its shadow and grows a ring; while held it follows the
// pointer smoothly; on release it lifts back, the ring fades, and 0.6 s after the finger is back
// up it hides, unless a new press came first. Made for screen recordings and tutorials.
//
// Its own object needs a UIRect (the pointed-at spot is its pivot); the finger face and shadow are
// UIRects whose anchored positions are the "local positions" the press moves between. It reads
// the first touch, or the primary mouse button when nothing touches the screen.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/ShapeImage.h"
#include "tween/TweenID.h"

namespace sw::lib {

class PointerGUI : public platform::Behaviour {
  public:
    static constexpr float clickDownDuration = 0.06f;
    static constexpr float GROW_TIME = 0.1f;
    static constexpr float GROW_COLOR_DELAY = 0.1f;
    static constexpr float RECOVER_TIME = 0.2f;
    static constexpr float FADE_COLOR_TIME = 0.2f;
    static constexpr float FADE_STROKE_TIME = 0.1f;
    static constexpr float HIDE_DELAY = 0.6f;

    platform::Ref<platform::SceneObject> clickGrow;
    platform::Ref<platform::ShapeImage> clickGrowImage;
    platform::Ref<platform::SceneObject> fingerFace;
    platform::Ref<platform::SceneObject> fingerShadow;
    float moveSmoothTime = 0.1f;
    platform::Color growStart{1, 1, 1, 0.9f};
    platform::Color growMid{1, 1, 1, 0.6f};
    platform::Color growEnd{1, 1, 1, 0};
    float growStrokeStart = 75;
    float growStrokeMid = 5;
    float growStrokeEnd = 0;
    float growFallOffStart = 26;
    float growFallOffEnd = 50;
    // Where the face rests, taken before the first frame.
    platform::Vec3 fingerFaceLocalPos{0, 0, 0};
    // The follow smoothing's velocity, screen pixels a second.
    platform::Vec3 mouseVelocity{0, 0, 0};
    tween::TweenID clickTween;
    tween::TweenID delayDispearTween;
    tween::TweenID clickGrowColorTween;
    tween::TweenID clickGrowStrokeTween;
    tween::TweenID clickGrowFallOffTween;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<PointerGUI>& t) {
        t.Field("clickGrow", &PointerGUI::clickGrow)
            .Field("clickGrowImage", &PointerGUI::clickGrowImage)
            .Field("fingerFace", &PointerGUI::fingerFace)
            .Field("fingerShadow", &PointerGUI::fingerShadow)
            .Field("moveSmoothTime", &PointerGUI::moveSmoothTime)
            .Field("growStart", &PointerGUI::growStart)
            .Field("growMid", &PointerGUI::growMid)
            .Field("growEnd", &PointerGUI::growEnd)
            .Field("growStrokeStart", &PointerGUI::growStrokeStart)
            .Field("growStrokeMid", &PointerGUI::growStrokeMid)
            .Field("growStrokeEnd", &PointerGUI::growStrokeEnd)
            .Field("growFallOffStart", &PointerGUI::growFallOffStart)
            .Field("growFallOffEnd", &PointerGUI::growFallOffEnd);
    }

  private:
    void Press(const platform::Vec2& position);
    void Follow(const platform::Vec2& position);
    void Release();
    void RingGrow();
    void SetShown(bool shown);
};

}  // namespace sw::lib
