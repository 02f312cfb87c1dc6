#pragma once
// An event that hands its listeners a two-float value. Listeners are added by code (a scene's
// behaviour adds its own in Awake); invoking runs them in the order they were added.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sw::lib {

class Vec2Event {
  public:
    void AddListener(std::function<void(platform::Vec2)> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] explicit operator bool() const { return !listeners_.empty(); }

    void Invoke(platform::Vec2 value) const {
        // A copy, so that a listener may add or remove listeners while it runs.
        const auto listeners = listeners_;
        for (const auto& listener : listeners)
            listener(value);
    }

  private:
    std::vector<std::function<void(platform::Vec2)>> listeners_;
};

}  // namespace sw::lib
