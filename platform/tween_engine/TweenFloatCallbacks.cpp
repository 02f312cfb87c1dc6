#include "platform/tween_engine/TweenFloatCallbacks.h"

namespace sw::platform {

std::uint32_t TweenFloatCallbacks::Store(std::uint32_t cell, std::function<void(float)> callback) {
    if (!callback) {
        Release(cell);
        return NONE;
    }
    if (cell != NONE && At(cell).state == IDLE) {
        At(cell).callback = std::move(callback);
        return cell;
    }
    // A running callback that replaces itself keeps its own cell until it returns.
    Release(cell);
    if (free_.empty()) {
        const auto first = static_cast<std::uint32_t>(chunks_.size() * CHUNK);
        chunks_.push_back(std::make_unique<Chunk>());
        for (std::uint32_t i = CHUNK; i > 0; --i)
            free_.push_back(first + i - 1);
    }
    const std::uint32_t taken = free_.back();
    free_.pop_back();
    At(taken).callback = std::move(callback);
    return taken;
}

void TweenFloatCallbacks::Release(std::uint32_t cell) {
    if (cell == NONE) return;
    Cell& c = At(cell);
    if (c.state == IDLE) {
        Recycle(cell);
    } else {
        c.state = RELEASED_WHILE_RUNNING;
    }
}

void TweenFloatCallbacks::Recycle(std::uint32_t cell) {
    Cell& c = At(cell);
    c.state = IDLE;
    // Taken out before it is destroyed: what its captures destroy may store callbacks of its own.
    const std::function<void(float)> dropped = std::move(c.callback);
    c.callback = nullptr;
    free_.push_back(cell);
}

}  // namespace sw::platform
