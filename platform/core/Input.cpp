/*
 * Turns polled input into per-frame state with press and release edges. ScriptedInput collects
 * what a script wants held in wanted_, and InputState copies it once per frame through Poll,
 * keeping the previous snapshot to compare against. Scripted changes are therefore invisible until
 * the next BeginFrame. The static Input and Screen calls read the current world's InputState.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

// None and Count are not real keys, so this must pass before KeyIndex is used to index the key
// arrays.
bool ValidKey(Key key) {
    return key != Key::None && key < Key::Count;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

void ScriptedInput::SetAxis(std::string_view name, float value) {
    wanted_.axes.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void ScriptedInput::SetButton(std::string_view name, bool held) {
    wanted_.buttons.insert_or_assign(std::string(name), held);
}

// The press lasts for exactly one poll: that frame sees the button down and the next sees it up.
// Two taps of one name before a poll merge into a single press, and a tap on a button already held
// ends the hold.
void ScriptedInput::TapButton(std::string_view name) {
    SetButton(name, true);
    releaseAfterPoll_.emplace_back(name);
}

void ScriptedInput::SetKey(Key key, bool held) {
    if (ValidKey(key)) wanted_.keys[KeyIndex(key)] = held;
}

void ScriptedInput::PointerDown(Vec2 position, int button) {
    // A bad button drops the whole call, position included.
    if (!ValidButton(button)) return;
    wanted_.pointerPosition = position;
    wanted_.pointerButtons[static_cast<std::size_t>(button)] = true;
}

void ScriptedInput::PointerMove(Vec2 position) {
    wanted_.pointerPosition = position;
}

void ScriptedInput::PointerUp(int button) {
    if (ValidButton(button)) wanted_.pointerButtons[static_cast<std::size_t>(button)] = false;
}

void ScriptedInput::SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, so a width to height ratio never has a zero divisor.
    wanted_.screenWidth = std::max(1, width);
    wanted_.screenHeight = std::max(1, height);
}

// Clears everything held but keeps the screen size, which is not something to release. A tap not
// yet polled is dropped and never seen.
void ScriptedInput::ReleaseAll() {
    const int width = wanted_.screenWidth;
    const int height = wanted_.screenHeight;
    wanted_ = InputSnapshot{};
    releaseAfterPoll_.clear();
    wanted_.screenWidth = width;
    wanted_.screenHeight = height;
}

void ScriptedInput::Poll(InputSnapshot& next) {
    // Copied before the releases below, so the tapped buttons still read as held in this snapshot
    // and as released from the next one.
    next = wanted_;
    for (const std::string& name : releaseAfterPoll_)
        wanted_.buttons.insert_or_assign(name, false);
    releaseAfterPoll_.clear();
}

// Starts with a scripted source, so polling works before any other source is set, and nothing is
// held.
InputState::InputState() : source_(std::make_shared<ScriptedInput>()) {}

void InputState::BeginFrame() {
    // Must come before Poll overwrites now_, or no edge would ever be seen. A second call in the
    // same frame would also lose that frame's edges. Without a source now_ stays as it is, so held
    // buttons remain held but report no new edges.
    before_ = now_;
    if (source_) source_->Poll(now_);
}

float InputState::GetAxis(std::string_view name) const {
    auto it = now_.axes.find(name);
    return it == now_.axes.end() ? 0.0f : it->second;
}

// A name that was never set counts as released, so a button whose first entry is already held
// still reports a press.
bool InputState::Held(const std::map<std::string, bool, std::less<>>& buttons, std::string_view name) {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second;
}

bool InputState::GetButton(std::string_view name) const {
    return Held(now_.buttons, name);
}
bool InputState::GetButtonDown(std::string_view name) const {
    // With snapshots up, down, down, up this is true only in the second frame, and GetButtonUp
    // only in the fourth.
    return Held(now_.buttons, name) && !Held(before_.buttons, name);
}
bool InputState::GetButtonUp(std::string_view name) const {
    return !Held(now_.buttons, name) && Held(before_.buttons, name);
}

bool InputState::GetKey(Key key) const {
    return ValidKey(key) && now_.keys[KeyIndex(key)];
}
bool InputState::GetKeyDown(Key key) const {
    // The validity test comes first, so an invalid key short-circuits to false before either array
    // is indexed.
    return ValidKey(key) && now_.keys[KeyIndex(key)] && !before_.keys[KeyIndex(key)];
}
bool InputState::GetKeyUp(Key key) const {
    return ValidKey(key) && !now_.keys[KeyIndex(key)] && before_.keys[KeyIndex(key)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && now_.pointerButtons[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && now_.pointerButtons[static_cast<std::size_t>(button)] &&
           !before_.pointerButtons[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && !now_.pointerButtons[static_cast<std::size_t>(button)] &&
           before_.pointerButtons[static_cast<std::size_t>(button)];
}

Touch InputState::GetTouch(int index) const {
    // An index past the current touches gives a default Touch, so a caller whose count is out of
    // date reads no stray memory.
    if (index < 0 || index >= TouchCount()) return {};
    return now_.touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    return World::Current().GetInput().GetAxis(name);
}
bool Input::GetButton(std::string_view name) {
    return World::Current().GetInput().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return World::Current().GetInput().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return World::Current().GetInput().GetButtonUp(name);
}
bool Input::GetKey(Key key) {
    return World::Current().GetInput().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return World::Current().GetInput().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return World::Current().GetInput().GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    return World::Current().GetInput().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return World::Current().GetInput().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return World::Current().GetInput().GetMouseButtonUp(button);
}
Vec2 Input::MousePosition() {
    return World::Current().GetInput().MousePosition();
}
int Input::TouchCount() {
    return World::Current().GetInput().TouchCount();
}
Touch Input::GetTouch(int index) {
    return World::Current().GetInput().GetTouch(index);
}

// The size comes from the input state rather than from a window, so a scripted source can set it
// in a run without one.
int Screen::Width() {
    return World::Current().GetInput().ScreenWidth();
}
int Screen::Height() {
    return World::Current().GetInput().ScreenHeight();
}

}  // namespace sw::platform
