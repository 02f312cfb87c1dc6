#pragma once
// The windowed game's own controls, drawn over every level: the sound and haptics toggles (also
// the M and H keys), a flash along the top edge whenever a sound starts, and the debug console's
// line. It lives on an object that survives scene loads.
//
// The console is typed into through OpenConsole/Type/Backspace/Submit (the window's text events
// arrive there); while it is open the game's keys are held back (ConsoleGate), so typing "wasd"
// does not walk the character.

#include <functional>
#include <memory>
#include <string>

#include "app/AppSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace sw::platform {
class DebugConsole;
class SceneObject;
class UIImage;
class UIText;
}  // namespace sw::platform

namespace sw::app {

class AppOverlay final : public platform::Behaviour {
  public:
    static constexpr float CUE_SECONDS = 0.3f;

    // Makes the overlay's object (persistent) with its controls; `console` may be null (off).
    static AppOverlay& Create(platform::World& world, AppSettings settings, platform::DebugConsole* console);

    // Called with the new settings after a toggle.
    std::function<void(const AppSettings&)> onSettingsChanged;

    [[nodiscard]] const AppSettings& Settings() const { return settings_; }
    void SetSound(bool on);
    void SetHaptics(bool on);

    // A sound started: the flash shows for CUE_SECONDS.
    void Cue();
    [[nodiscard]] float CueAlpha() const;

    [[nodiscard]] bool ConsoleAvailable() const { return console_ != nullptr; }
    [[nodiscard]] bool ConsoleOpen() const { return consoleOpen_; }
    void ToggleConsole();
    void CloseConsole();
    void Type(std::string_view text);
    void Backspace();
    // Runs the typed line; the console's answer (or "ok") is shown under it.
    void Submit();
    [[nodiscard]] const std::string& ConsoleLine() const { return typed_; }
    [[nodiscard]] const std::string& ConsoleAnswer() const { return answer_; }

    // The controls, for tests and for the joystick's "is this a press on the interface" question.
    [[nodiscard]] platform::SceneObject* SoundToggle() const;
    [[nodiscard]] platform::SceneObject* HapticsToggle() const;

    void Update() override;

  private:
    void Build();
    void Refresh();
    void Changed();

    AppSettings settings_;
    platform::DebugConsole* console_ = nullptr;
    platform::Ref<platform::SceneObject> sound_;
    platform::Ref<platform::SceneObject> haptics_;
    platform::Ref<platform::SceneObject> cue_;
    platform::Ref<platform::SceneObject> consoleBar_;
    float cueAge_ = CUE_SECONDS;
    bool consoleOpen_ = false;
    std::string typed_;
    std::string answer_;
};

// The window's input as the game sees it: everything, except the keys and named axes and buttons
// while the console takes the keyboard.
class ConsoleGate final : public platform::InputSource {
  public:
    explicit ConsoleGate(std::shared_ptr<platform::InputSource> source) : source_(std::move(source)) {}
    void SetTyping(bool typing) { typing_ = typing; }
    void Poll(platform::InputSnapshot& next) override;

  private:
    std::shared_ptr<platform::InputSource> source_;
    bool typing_ = false;
};

}  // namespace sw::app
