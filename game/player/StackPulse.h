#pragma once
// The carried stack's answer to a change: it squashes when an item is picked up and stretches when
// one leaves as a payment, springing back to its own scale (the volume stays the same). Only the
// look changes; a pulse already running is left to finish, so a quick run of items gives one
// steady wobble instead of a stack stuck mid-squash.

namespace sw::game {

class PlayerResourceStack;

// The stacked axis (y) jumps to this share of its rest value.
inline constexpr float PICKUP_SQUASH = 0.85f;
inline constexpr float PAYMENT_STRETCH = 1.12f;

void PulseStack(PlayerResourceStack& stack, float stretchY);

}  // namespace sw::game
