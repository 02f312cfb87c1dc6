/*
 * Collects SDL events as they arrive and hands them over as one state per frame. HandleEvent,
 * FingerDown, FingerMoved and FingerUp only update what is held and where; Poll then reads that
 * state, builds the axes and named buttons from it, and starts the next frame's bookkeeping. Poll
 * also changes state: it ends presses shorter than a frame and drops finished touches, so it has
 * to run once a frame, after the events. SetScreenSize must have been called before positions mean
 * anything, since mouse and finger positions are both scaled by the sizes it stores.
 */
#include "platform/window/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace sw::platform {

// Letters and digits are mapped by their distance from the first one, so Key must list A to Z and
// Num1 to Num9 without gaps, in SDL's order: SDL_SCANCODE_C is two past A and becomes Key::A + 2.
Key KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        default:
            return Key::None;
    }
}

// The scale is drawable pixels per window unit: a window 800 wide with a drawable of 1600 gives 2.
// A window size of zero or less gives 1, which avoids dividing by zero.
void SdlInput::SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    width_ = std::max(drawableWidth, 0);
    height_ = std::max(drawableHeight, 0);
    windowScale_ = {windowWidth > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth) : 1.0f,
                    windowHeight > 0 ? static_cast<float>(height_) / static_cast<float>(windowHeight) : 1.0f};
}

// SDL measures y from the top, so it is scaled first and then flipped: with a height of 1200 and a
// scale of 2, y = 100 becomes 1200 - 200 = 1000.
Vec2 SdlInput::FromWindow(float x, float y) const {
    return {x * windowScale_.x, static_cast<float>(height_) - y * windowScale_.y};
}

// SDL gives finger positions as fractions of the window from its top-left, so y = 0.25 on a height
// of 1000 becomes 750.
Vec2 SdlInput::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(width_), (1 - y) * static_cast<float>(height_)};
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are not new presses. Counting them would also bring back a key that
            // ReleaseAll has let go while it is still physically down.
            if (event.key.repeat) break;
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            if (key == Key::None) break;
            Held& held = keys_[static_cast<std::size_t>(key)];
            event.type == SDL_KEYDOWN ? held.Press() : held.Release();
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can send made-up mouse events for touches; the finger events below already cover
            // those, so they would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const int index = event.button.button == SDL_BUTTON_LEFT     ? 0
                              : event.button.button == SDL_BUTTON_RIGHT  ? 1
                              : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                         : -1;
            if (index < 0) break;
            Held& held = mouse_[static_cast<std::size_t>(index)];
            event.type == SDL_MOUSEBUTTONDOWN ? held.Press() : held.Release();
            break;
        }
        case SDL_FINGERDOWN:
            FingerDown(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            FingerMoved(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            FingerUp(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y), false);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The axis runs from -32768 to 32767, so full left would come out just below -1
            // without the clamp.
            const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL's stick Y grows downward; the game's "Vertical" grows upward.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -value;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Held* held = nullptr;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    held = &confirmPad_;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                    held = &escPad_;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    held = &shoulderLeft_;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    held = &shoulderRight_;
                    break;
                default:
                    break;
            }
            if (held) event.type == SDL_CONTROLLERBUTTONDOWN ? held->Press() : held->Release();
            break;
        }
        // A pad that is gone can't be relied on to send its releases, so whatever it held is let
        // go here.
        case SDL_CONTROLLERDEVICEREMOVED:
            stick_ = {0, 0};
            for (Held* held : {&confirmPad_, &escPad_, &shoulderLeft_, &shoulderRight_})
                held->Release();
            break;
        default:
            break;
    }
}

// An id that comes back before Poll has dropped its old entry replaces it, so an id has one entry
// at most. Each landing gets a new number from nextFingerId_. The finger becomes the pointer only
// when no other finger is; a second finger stays a plain touch, even after the first one lifts.
void SdlInput::FingerDown(std::int64_t id, Vec2 position) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    fingers_.push_back({id, nextFingerId_++, position, TouchPhase::Began, true});
    if (pointerFinger_ < 0) {
        pointerFinger_ = id;
        fingerPosition_ = position;
        fingerPress_.Press();
        pointerFromFinger_ = true;
    }
}

void SdlInput::FingerMoved(std::int64_t id, Vec2 position) {
    for (Finger& finger : fingers_) {
        if (finger.id != id) continue;
        finger.position = position;
        // A finger that began this frame keeps Began; its later moves show next frame.
        if (finger.phase != TouchPhase::Began || !finger.changed) finger.phase = TouchPhase::Moved;
        finger.changed = true;
    }
    if (id == pointerFinger_) fingerPosition_ = position;
}

// The entry stays in the list so that Poll can report the end of the touch. The pointer is free
// again at once, for the next finger that lands.
void SdlInput::FingerUp(std::int64_t id, Vec2 position, bool cancelled) {
    for (Finger& finger : fingers_) {
        if (finger.id != id) continue;
        finger.position = position;
        finger.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        finger.changed = true;
    }
    if (id == pointerFinger_) {
        fingerPosition_ = position;
        fingerPress_.Release();
        pointerFinger_ = -1;
    }
}

// The states are overwritten rather than released, because Release would leave a press not yet
// polled showing for one more frame. Fingers keep their entries so that Poll can report the
// cancel. pointerFromFinger_ is left alone: Poll clears it once it sees no finger held.
void SdlInput::ReleaseAll() {
    for (Held& key : keys_)
        key = {};
    for (Held& button : mouse_)
        button = {};
    for (Held* held : {&confirmPad_, &escPad_, &shoulderLeft_, &shoulderRight_, &fingerPress_})
        *held = {};
    stick_ = {0, 0};
    for (Finger& finger : fingers_) {
        finger.phase = TouchPhase::Canceled;
        finger.changed = true;
    }
    pointerFinger_ = -1;
}

void SdlInput::Poll(InputSnapshot& next) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        next.keys[i] = keys_[i].Report();
    // Reads the keys reported just above, so that loop must come first. Calling Report a second
    // time could give another answer, as it ends short presses.
    const auto key = [&next](Key k) { return next.keys[static_cast<std::size_t>(k)] ? 1.0f : 0.0f; };

    // Keys give whole steps; the stick counts when pushed further than they do.
    const float keysX = std::clamp(key(Key::D) + key(Key::Right) - key(Key::A) - key(Key::Left), -1.0f, 1.0f);
    // W and Up together add up to 2 and are clamped to 1; opposite keys cancel to 0.
    const float keysY = std::clamp(key(Key::W) + key(Key::Up) - key(Key::S) - key(Key::Down), -1.0f, 1.0f);
    // The dead zone tests the stick's whole length, not each axis: (0.1, 0.15) is about 0.18 long
    // and counts as centred, while (0.1, 0.5) passes with its small x intact.
    const Vec2 stick = glm::length(stick_) > STICK_DEAD_ZONE ? stick_ : Vec2(0, 0);
    // On a tie the keys win. With D held, a stick at -0.6 still gives 1; with no key, or with A
    // and D cancelling out, it gives -0.6.
    next.axes["Horizontal"] = std::abs(stick.x) > std::abs(keysX) ? stick.x : keysX;
    next.axes["Vertical"] = std::abs(stick.y) > std::abs(keysY) ? stick.y : keysY;
    const bool left = shoulderLeft_.Report();
    const bool right = shoulderRight_.Report();
    // Both shoulders together give 0, the same as neither, and then Q and E decide.
    const float padShoulder = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    const float keysShoulder = std::clamp(key(Key::E) - key(Key::Q), -1.0f, 1.0f);
    next.axes["Shoulder"] = padShoulder != 0 ? padShoulder : keysShoulder;

    for (std::size_t i = 0; i < mouse_.size(); ++i)
        next.pointerButtons[i] = mouse_[i].Report();
    next.pointerPosition = mousePosition_;
    // The first finger is the pointer while it is down and on the frame it lifts.
    const bool fingerHeld = fingerPress_.Report();
    if (pointerFromFinger_) {
        next.pointerButtons[0] = next.pointerButtons[0] || fingerHeld;
        next.pointerPosition = fingerPosition_;
        // The finger has been reported as up, so the mouse takes over from the finger's last
        // position; otherwise the pointer would jump back to where the mouse was before the touch.
        // After a tap shorter than a frame, this happens one Poll later, as the first still
        // reports it held.
        if (!fingerHeld && pointerFinger_ < 0) {
            pointerFromFinger_ = false;
            mousePosition_ = fingerPosition_;
        }
    }

    // Both are read before the conditions below: inside an || a held key would skip Report, and a
    // short press of the pad would then not be ended in this frame.
    const bool escPad = escPad_.Report();
    const bool confirmPad = confirmPad_.Report();
    next.buttons["Esc"] = key(Key::Escape) > 0 || escPad;
    // A touch is a phone's only button, so the pointer's press confirms too.
    next.buttons["Confirm"] =
        key(Key::Return) > 0 || key(Key::Space) > 0 || confirmPad || next.pointerButtons[0];

    next.touches.clear();
    // A finger without an event since the last Poll becomes Stationary. One that lands and then
    // rests is reported as Began, then Stationary.
    for (Finger& finger : fingers_) {
        if (!finger.changed && (finger.phase == TouchPhase::Began || finger.phase == TouchPhase::Moved))
            finger.phase = TouchPhase::Stationary;
        next.touches.push_back({finger.fingerId, finger.position, finger.phase});
        finger.changed = false;
    }
    // Ended and cancelled touches are reported once.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });

    // While either size is zero, the snapshot keeps the screen size it came with, so readers don't
    // get an empty screen.
    if (width_ > 0 && height_ > 0) {
        next.screenWidth = width_;
        next.screenHeight = height_;
    }
}

}  // namespace sw::platform
