#pragma once
// One chip of the wallet's bar: an icon (drawn in the scene) and the count of one kind. A new
// count is not jumped to: the shown number runs up or down to it over COUNT_SECONDS of unscaled
// time on an ease-out curve, so that a payment or a pick-up is seen as a change. The first count
// shown (the loaded wallet) is written at once.
//
// The run is the chip's own per-frame step, not a tween of the tweening engine: the engine steps
// its tweens in the order of their slots, and the game's same-frame callbacks are sensitive to
// that order, so a display that took slots would change how a level plays out.

#include <cstdint>

#include "game/economy/ResourceType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIText.h"

namespace sw::game {

class WalletChip : public platform::Behaviour {
  public:
    static constexpr float COUNT_SECONDS = 0.35f;
    // How wide a digit of the count is, as a share of its line height (the game's font).
    static constexpr float DIGIT_WIDTH = 0.6f;

    ResourceType resType = ResourceType::None;
    platform::Ref<platform::UIText> countLabel;

    // Shows `count`: at once the first time or with `animate` false, else by a short run.
    void ShowCount(std::int32_t count, bool animate);
    // The count being run to (the last one given).
    [[nodiscard]] std::int32_t TargetCount() const { return target_; }
    // The number on the label now.
    [[nodiscard]] std::int32_t ShownCount() const { return shown_; }
    // The chip's width for its target count: the icon's room, then as many digits as it has.
    [[nodiscard]] float Width() const;

    void Update() override;

    static void Reflect(platform::TypeBuilder<WalletChip>& t) {
        t.Field("resType", &WalletChip::resType).Field("countLabel", &WalletChip::countLabel);
    }

  private:
    void Write(std::int32_t value);

    std::int32_t target_ = 0;
    std::int32_t shown_ = 0;
    std::int32_t runFrom_ = 0;
    float runAge_ = 0;
    bool running_ = false;
    bool hasShown_ = false;
};

}  // namespace sw::game
