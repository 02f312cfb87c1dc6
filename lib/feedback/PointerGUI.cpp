/*
 * Moves an on-screen finger with the primary pointer and animates its clicks. Each Update reads
 * the pointer once and turns it into a press, a follow or a release. A press jumps to the pointer,
 * shows the parts, lowers the face and grows the ring; a release raises the face, fades the ring
 * and later hides the parts. Press and release share tween handles, so the later one takes over
 * the animation of the earlier.
 */
#include "lib/feedback/PointerGUI.h"

#include "lib/feedback/ScreenPlacement.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/SmoothStep.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/ui/UIRect.h"
#include "tween/TweenExt.h"
#include "tween/TweenExtImage.h"

namespace sw::lib {

using platform::TweenEase;
using platform::UIRect;
using platform::Vec2;
using platform::Vec3;
using tween::TweenExt;
using tween::TweenExtImage;

namespace {

// Null both when the object is gone and when it has no rectangle, so callers need a single test.
UIRect* RectOf(const platform::Ref<platform::SceneObject>& object) {
    platform::SceneObject* o = object.Get();
    return o ? o->GetComponent<UIRect>() : nullptr;
}

// This frame's primary pointer: the first touch, else the primary mouse button.
struct PointerFrame {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vec2 position{0, 0};
};

PointerFrame ReadPointer(const platform::InputState& input) {
    PointerFrame frame;
    // While there is a touch the mouse is not read. A cancelled touch counts as released, or the
    // finger would stay down; the touch is held in every other phase, its first frame included.
    if (input.TouchCount() > 0) {
        const platform::Touch touch = input.GetTouch(0);
        frame.pressed = touch.phase == platform::TouchPhase::Began;
        frame.released =
            touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
        frame.held = !frame.released;
        frame.position = touch.position;
        return frame;
    }
    frame.pressed = input.GetMouseButtonDown(0);
    frame.held = input.GetMouseButton(0);
    frame.released = input.GetMouseButtonUp(0);
    frame.position = input.MousePosition();
    return frame;
}

}  // namespace

void PointerGUI::Start() {
    // The face's rest position has to be taken before a press lowers it, as Release moves the face
    // back to this value.
    if (const UIRect* face = RectOf(fingerFace))
        fingerFaceLocalPos = {face->anchoredPosition.x, face->anchoredPosition.y, 0};
}

void PointerGUI::Update() {
    const PointerFrame pointer = ReadPointer(GetWorld().GetInput());
    // On the first frame pressed and held can both be set; the press wins, since it has already
    // put the finger at the pointer. Release is tested apart, so a click that starts and ends
    // within one frame still runs both steps in order.
    if (pointer.pressed) {
        Press(pointer.position);
    } else if (pointer.held) {
        Follow(pointer.position);
    }
    if (pointer.released) Release();
}

void PointerGUI::Press(const Vec2& position) {
    if (UIRect* rect = GetSceneObject().GetComponent<UIRect>()) MovePivotTo(*rect, position);
    // It jumped there: nothing of an earlier drag's speed is left to carry on.
    mouseVelocity = {0, 0, 0};
    RingGrow();
    SetShown(true);
    UIRect* face = RectOf(fingerFace);
    const UIRect* shadow = RectOf(fingerShadow);
    if (face && shadow) {
        // The face goes to the shadow's anchored position, which meets the shadow on screen only
        // if the two have matching anchors and parents.
        const Vec3 down{shadow->anchoredPosition.x, shadow->anchoredPosition.y, 0};
        TweenExt::setTweenId(
            TweenExt::TweenPos(*face, down, clickDownDuration).SetEase(TweenEase::OutCubic).UpdateNow(),
            clickTween);
    }
}

void PointerGUI::Follow(const Vec2& position) {
    UIRect* rect = GetSceneObject().GetComponent<UIRect>();
    if (!rect) return;
    // Damping starts from where the pivot is now; mouseVelocity is the only state carried from one
    // frame to the next.
    const Vec2 here = PivotOnScreen(*rect);
    const Vec3 next = platform::SmoothDampStep(Vec3{here, 0}, Vec3{position, 0}, mouseVelocity,
                                               moveSmoothTime, -1, GetWorld().GetTime().deltaTime);
    MovePivotTo(*rect, {next.x, next.y});
}

void PointerGUI::Release() {
    if (UIRect* face = RectOf(fingerFace)) {
        TweenExt::setTweenId(TweenExt::TweenPos(*face, fingerFaceLocalPos, RECOVER_TIME)
                                 .SetEase(TweenEase::OutQuint)
                                 .SetDelay(clickDownDuration)
                                 .SetOnComplete([this] {
                                     // Hiding waits for the face's tween to complete, so it comes
                                     // clickDownDuration + RECOVER_TIME + HIDE_DELAY after the
                                     // release.
                                     TweenExt::setTweenId(
                                         TweenExt::After(*this, HIDE_DELAY, [this] { SetShown(false); }),
                                         delayDispearTween);
                                 }),
                             clickTween);
    }
    if (platform::ShapeImage* ring = clickGrowImage.Get()) {
        // The fade starts from growMid even if the release came before the growth reached it. The
        // fall-off tween is not replaced and runs to its end.
        TweenExt::setTweenId(TweenExtImage::TweenColor(*ring, growMid, growEnd).SetDuration(FADE_COLOR_TIME),
                             clickGrowColorTween);
        TweenExt::setTweenId(TweenExtImage::TweenStroke(*ring, growStrokeEnd).SetDuration(FADE_STROKE_TIME),
                             clickGrowStrokeTween);
    }
}

void PointerGUI::RingGrow() {
    platform::ShapeImage* ring = clickGrowImage.Get();
    if (!ring) return;
    // The colour tween begins only after GROW_COLOR_DELAY, so startFrom is given the start colour
    // too; the ring may still have the faded colour of the last release.
    TweenExt::setTweenId(TweenExt::startFrom(TweenExtImage::TweenColor(*ring, growStart, growMid)
                                                 .SetDuration(GROW_TIME)
                                                 .SetDelay(GROW_COLOR_DELAY),
                                             growStart),
                         clickGrowColorTween);
    TweenExt::setTweenId(
        TweenExtImage::TweenStroke(*ring, Vec2{growStrokeStart, growStrokeMid}).SetDuration(GROW_TIME),
        clickGrowStrokeTween);
    TweenExt::setTweenId(
        TweenExtImage::TweenFallOff(*ring, Vec2{growFallOffStart, growFallOffEnd}).SetDuration(GROW_TIME),
        clickGrowFallOffTween);
}

void PointerGUI::SetShown(bool shown) {
    // A hide left pending by the last release would otherwise make the finger vanish during the
    // new press.
    if (shown) delayDispearTween.Cancel();
    for (const platform::Ref<platform::SceneObject>* part : {&clickGrow, &fingerFace, &fingerShadow})
        if (platform::SceneObject* object = part->Get()) object->SetActive(shown);
}

}  // namespace sw::lib
