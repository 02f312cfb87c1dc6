#pragma once
// A message banner that drops in from above the screen's edge, shows queued messages one after
// another (one every half second) and slides away 1.6 s after the last one appeared.
//
//   Toast::Show("Welcome back: +12 candy");   // dropped when the scene has no banner
//
// The ring holds 15 messages; callers keep no more than that waiting at once.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tween/TweenID.h"

namespace sw::lib {

class Toast : public platform::Behaviour {
  public:
    static constexpr int SLOTS = 15;
    static constexpr float SHOW_TIME = 0.5f;
    static constexpr float NEXT_PERIOD = 0.5f;
    static constexpr float HIDE_DELAY = 1.6f;
    static constexpr float HIDE_TIME = 0.2f;

    static inline platform::Ref<Toast> instance;

    platform::Ref<platform::UIText> label;
    platform::Ref<platform::UIRect> panel;
    // The panel's anchored position while shown; taken from the scene before the first frame.
    platform::Vec3 visiblePos{0, 0, 0};
    // How far above visiblePos the panel hides: the configured offset until the first frame,
    // then the panel's height.
    float moveOffset = 60;
    tween::TweenID showTween;
    tween::TweenID hideTween;
    tween::TweenID delayTween;
    tween::TweenID showNextTween;
    std::array<std::string, SLOTS> stringArray;
    std::int32_t strReadPointer = -1;
    std::int32_t strWritePointer = -1;
    std::uint32_t remainCount = 0;

    [[nodiscard]] platform::Vec3 invisiblePos() const { return visiblePos + platform::Vec3{0, 1, 0} * moveOffset; }
    [[nodiscard]] const std::string& currentStr() const;

    static void Show(const std::string& _str);
    // Queues the local time of day, "hh:mm:ss" on a 12-hour clock.
    void Test();

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<Toast>& t) {
        t.Field("label", &Toast::label)
            .Field("panel", &Toast::panel)
            .Field("visiblePos", &Toast::visiblePos)
            .Field("moveOffset", &Toast::moveOffset);
    }

  private:
    void _Show(const std::string& _str);
    void ShowPanel();
    void ShowNextOrHide();
    void HidePanel();
};

}  // namespace sw::lib
