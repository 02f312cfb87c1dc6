#pragma once
// An engine sequence: tweens placed on one timeline. An appended tween starts when the previous
// appended one ends; a joined tween starts together with the last appended one. Placing a tween
// only sets its delay, so the tweens run on their own; the sequence remembers their ids so that
// cancelling the sequence's id cancels them all. It ends by itself once none of them is running.

#include <cstdint>
#include <vector>

namespace sw::platform {

class TweenDescriptor;
class TweenEngine;

class EngineSequence {
  public:
    // -1 for the inert sequence handed out when every sequence slot is taken.
    [[nodiscard]] int Id() const { return inert_ ? -1 : (generation_ << 16) | index_; }

    EngineSequence& Append(TweenDescriptor& tween);
    EngineSequence& Join(TweenDescriptor& tween);
    // A gap after the last appended tween.
    EngineSequence& AppendInterval(float seconds);

    [[nodiscard]] float EndTime() const { return end_; }
    [[nodiscard]] const std::vector<int>& TweenIds() const { return ids_; }

  private:
    friend class TweenEngine;

    TweenEngine* engine_ = nullptr;
    std::vector<int> ids_;
    float end_ = 0;        // where the next appended tween starts
    float lastStart_ = 0;  // where the last appended tween started
    int index_ = 0;        // in the id space, after the tween slots
    int generation_ = 0;
    std::uint64_t createdPass_ = 0;
    bool live_ = false;
    bool inert_ = false;
};

}  // namespace sw::platform
