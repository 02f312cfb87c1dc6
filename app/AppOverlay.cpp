/*
 * Builds the toggles, the flash and the console's bar as children of one root object, then keeps
 * them matching the overlay's fields. Keys, presses and calls from outside change settings_,
 * cueAge_, consoleOpen_, typed_ or answer_, and each such change ends in Refresh, which repaints
 * the controls from those fields. ConsoleGate works apart from this: it filters polled input by
 * its own typing flag, which has to be set separately from the overlay's consoleOpen_.
 */
#include "app/AppOverlay.h"

#include <algorithm>

#include "platform/console/DebugConsole.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeepClear.h"
#include "platform/ui/UIRaycast.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::app {
namespace {

using platform::Color;
using platform::Vec2;

constexpr Color ON_COLOR{0.2f, 0.55f, 0.3f, 0.85f};
constexpr Color OFF_COLOR{0.35f, 0.35f, 0.38f, 0.85f};
// The alpha is the flash's starting strength; CueAlpha scales it down as the cue ages.
constexpr Color CUE_COLOR{1.0f, 0.86f, 0.35f, 0.9f};
constexpr Color CONSOLE_COLOR{0.05f, 0.05f, 0.08f, 0.8f};

// Anchors are fractions of the parent's rectangle, with y = 1 at the top. Where the two anchors
// meet, size is the whole size; where they span the parent it is added to the span, so 0 fills it
// and -24 leaves it 24 shorter.
platform::UIRect& Place(platform::SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<platform::UIRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A text filling its parent's rectangle; presses go to the parent.
platform::UIText& Label(platform::World& world, platform::SceneObject& parent, float fontSize,
                        platform::TextAlignment alignment) {
    platform::SceneObject& object = world.CreateObject("Label", &parent.GetTransform());
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f},
          {alignment == platform::TextAlignment::Left ? 12.0f : 0.0f, 0}, {0, 0});
    auto& text = object.AddComponent<platform::UIText>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

// `top` is negative because y grows upward from the top-right anchor. The toggles at -16 and -76
// are 52 high, so the first ends at -68 and a gap of 8 remains.
platform::SceneObject& Toggle(platform::World& world, platform::SceneObject& parent, const char* name,
                              float top) {
    platform::SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    Place(object, {1, 1}, {1, 1}, {1, 1}, {-16, top}, {190, 52});
    // Refresh colours this image, and it takes the presses that the label lets through.
    object.AddComponent<platform::UIImage>();
    object.AddComponent<platform::UIKeepClear>();  // the level's signs fade out from under it
    Label(world, object, 26, platform::TextAlignment::Center);
    return object;
}

// Climbs from the object through its parents, so a hit on something inside a control counts for
// the control. A null control matches nothing.
bool IsOrIsUnder(const platform::SceneObject& object, const platform::SceneObject* control) {
    for (const platform::Transform* t = &object.GetTransform(); t && control; t = t->Parent()) {
        if (&t->GetSceneObject() == control) return true;
    }
    return false;
}

void SetText(platform::SceneObject* control, const std::string& text) {
    if (!control) return;
    for (const platform::Transform* child : control->GetTransform().Children()) {
        if (auto* label = child->GetSceneObject().GetComponent<platform::UIText>()) label->text = text;
    }
}

}  // namespace

AppOverlay& AppOverlay::Create(platform::World& world, AppSettings settings,
                               platform::DebugConsole* console) {
    platform::SceneObject& root = world.CreateObject("~AppOverlay");
    world.DontDestroyOnLoad(root);
    auto& overlay = root.AddComponent<AppOverlay>();
    // Both fields must be set before Build: console_ decides whether the bar is made, and the
    // Refresh at its end shows settings_.
    overlay.settings_ = settings;
    overlay.console_ = console;
    overlay.Build();
    return overlay;
}

void AppOverlay::Build() {
    platform::World& world = GetWorld();
    platform::SceneObject& root = GetSceneObject();
    sound_ = Toggle(world, root, "Sound", -16);
    haptics_ = Toggle(world, root, "Haptics", -76);

    platform::SceneObject& cue = world.CreateObject("SoundCue", &root.GetTransform());
    Place(cue, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    // The strip stays in place at alpha 0 between cues, so it must not take presses along the top
    // edge.
    cue.AddComponent<platform::UIImage>().raycastTarget = false;
    cue_ = cue;

    if (console_) {
        platform::SceneObject& bar = world.CreateObject("Console", &root.GetTransform());
        Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96});
        bar.AddComponent<platform::UIImage>().color = CONSOLE_COLOR;
        // Refresh tells the two texts apart by this object's name: "Line" gets the typed text, any
        // other text child the answer.
        platform::SceneObject& line = world.CreateObject("Line", &bar.GetTransform());
        Place(line, {0, 1}, {1, 1}, {0.5f, 1}, {12, -4}, {-24, 44});
        auto& lineText = line.AddComponent<platform::UIText>();
        lineText.fontSize = 28;
        lineText.alignment = platform::TextAlignment::Left;
        platform::SceneObject& answer = world.CreateObject("Answer", &bar.GetTransform());
        // The line covers 4 to 48 below the bar's top and the answer 50 to 90, within the bar's
        // height of 96.
        Place(answer, {0, 1}, {1, 1}, {0.5f, 1}, {12, -50}, {-24, 40});
        auto& answerText = answer.AddComponent<platform::UIText>();
        answerText.fontSize = 20;
        answerText.alignment = platform::TextAlignment::Left;
        answerText.color = {0.8f, 0.9f, 1.0f, 1};
        consoleBar_ = bar;
    }
    Refresh();
}

// Calls the listener even when the value is the same as before.
void AppOverlay::SetSound(bool on) {
    settings_.sound = on;
    Changed();
}

void AppOverlay::SetHaptics(bool on) {
    settings_.haptics = on;
    Changed();
}

void AppOverlay::Changed() {
    Refresh();
    if (onSettingsChanged) onSettingsChanged(settings_);
}

// Restarts the fade at full strength, also while an earlier flash is still showing.
void AppOverlay::Cue() {
    cueAge_ = 0;
    Refresh();
}

// A linear fade: alpha is 0.9 at age 0, 0.45 at 0.15 seconds and 0 from 0.3 on. cueAge_ starts at
// CUE_SECONDS, so nothing shows before the first cue.
float AppOverlay::CueAlpha() const {
    return cueAge_ >= CUE_SECONDS ? 0.0f : CUE_COLOR.a * (1 - cueAge_ / CUE_SECONDS);
}

// Closing keeps typed_, so an unfinished line is there again on reopening.
void AppOverlay::ToggleConsole() {
    if (!console_) return;
    consoleOpen_ = !consoleOpen_;
    Refresh();
}

void AppOverlay::CloseConsole() {
    consoleOpen_ = false;
    Refresh();
}

void AppOverlay::Type(std::string_view text) {
    if (!consoleOpen_) return;
    // The key that opens the console is not part of a command.
    for (const char c : text) {
        // The limit counts bytes, not characters; input beyond 200 is dropped.
        if (c != '`' && typed_.size() < 200) typed_ += c;
    }
    Refresh();
}

void AppOverlay::Backspace() {
    if (!consoleOpen_ || typed_.empty()) return;
    // Whole UTF-8 characters: continuation bytes go with the byte that starts them.
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
        typed_.pop_back();
    // Removes the starting byte, or a plain ASCII character. For the bytes C3 A9 the loop drops
    // A9, since A9 & C0 is 80, and this drops C3.
    if (!typed_.empty()) typed_.pop_back();
    Refresh();
}

void AppOverlay::Submit() {
    if (!consoleOpen_ || !console_) return;
    if (typed_.find_first_not_of(' ') == std::string::npos) return;
    std::string answer = console_->Execute(typed_);
    // One line on screen: the answer's lines side by side.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    while (!answer.empty() && answer.back() == ' ')
        answer.pop_back();
    // A silent command is confirmed by its own text, so typed_ may be cleared only after this.
    answer_ = answer.empty() ? typed_ + ": ok" : answer;
    typed_.clear();
    Refresh();
}

platform::SceneObject* AppOverlay::SoundToggle() const {
    return sound_.Get();
}

platform::SceneObject* AppOverlay::HapticsToggle() const {
    return haptics_.Get();
}

// The fade comes before the console check and so continues while the console is open; the toggles'
// keys and presses do not work then.
void AppOverlay::Update() {
    platform::World& world = GetWorld();
    const platform::InputState& input = world.GetInput();
    if (cueAge_ < CUE_SECONDS) {
        // Unscaled time keeps the fade going when game time is slowed or stopped. The step that
        // passes CUE_SECONDS still refreshes, which brings the alpha to 0.
        cueAge_ += world.GetTime().unscaledDeltaTime;
        Refresh();
    }
    if (consoleOpen_) return;  // the keys belong to the console
    if (input.GetKeyDown(platform::Key::M)) SetSound(!settings_.sound);
    if (input.GetKeyDown(platform::Key::H)) SetHaptics(!settings_.haptics);
    if (input.GetMouseButtonDown(0)) {
        for (const platform::UIGraphic* hit : platform::RaycastUI(world, input.MousePosition())) {
            const platform::SceneObject& object = hit->GetSceneObject();
            // The first hit belonging to a toggle ends the search, so one press cannot flip twice
            // through overlapping graphics.
            if (IsOrIsUnder(object, sound_.Get())) {
                SetSound(!settings_.sound);
                break;
            }
            if (IsOrIsUnder(object, haptics_.Get())) {
                SetHaptics(!settings_.haptics);
                break;
            }
        }
    }
}

void AppOverlay::Refresh() {
    const auto paint = [](platform::SceneObject* control, bool on) {
        if (auto* image = control ? control->GetComponent<platform::UIImage>() : nullptr)
            image->color = on ? ON_COLOR : OFF_COLOR;
    };
    paint(sound_.Get(), settings_.sound);
    paint(haptics_.Get(), settings_.haptics);
    SetText(sound_.Get(), settings_.sound ? "Sound on (M)" : "Sound off (M)");
    SetText(haptics_.Get(), settings_.haptics ? "Haptics on (H)" : "Haptics off (H)");
    if (auto* cue = cue_.Get() ? cue_->GetComponent<platform::UIImage>() : nullptr) {
        cue->color = CUE_COLOR;
        // Must follow the colour copy, which brings CUE_COLOR's own alpha with it.
        cue->color.a = CueAlpha();
    }
    if (platform::SceneObject* bar = consoleBar_.Get()) {
        bar->SetActive(consoleOpen_);
        for (const platform::Transform* child : bar->GetTransform().Children()) {
            auto* text = child->GetSceneObject().GetComponent<platform::UIText>();
            if (!text) continue;
            text->text = child->GetSceneObject().GetName() == "Line" ? "> " + typed_ + "_" : answer_;
        }
    }
}

// The source fills the snapshot first, or it could overwrite the clearing. Names stay in the maps
// with 0 or false, and the snapshot's other contents pass through.
void ConsoleGate::Poll(platform::InputSnapshot& next) {
    source_->Poll(next);
    if (!typing_) return;
    next.keys.fill(false);
    for (auto& [name, value] : next.axes)
        value = 0;
    for (auto& [name, held] : next.buttons)
        held = false;
}

}  // namespace sw::app
