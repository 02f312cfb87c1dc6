#pragma once
// The float update callbacks of the running tweens (the commonest callback by far), kept by the
// engine in a table of their own so that the per-frame pass can call each one where it lies:
// no copy of the callable before the call and none back after it.
//
// A callback may, while it runs, end its own tween, give it a new float callback, or start
// tweens that want cells of their own. So a cell keeps its callable until its call returns, even
// when it was let go meanwhile, and cells live in chunks that never move when the table grows. A
// callback that is running is not called again from inside itself (an update-now of its own
// tween), as the descriptor's other callbacks are not.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sw::platform {

class TweenFloatCallbacks {
  public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFF;

    // Gives `callback` to the holder of `cell` (NONE when it has none) and returns the cell that
    // holds it now: the same one unless that one is running, NONE for an empty callback.
    [[nodiscard]] std::uint32_t Store(std::uint32_t cell, std::function<void(float)> callback);
    // Lets the cell go; a running one goes when its call returns. NONE is ignored.
    void Release(std::uint32_t cell);

    void Call(std::uint32_t cell, float value) {
        Cell& c = At(cell);
        if (c.state != IDLE) return;
        c.state = RUNNING;
        c.callback(value);
        if (c.state == RELEASED_WHILE_RUNNING) {
            Recycle(cell);
        } else {
            c.state = IDLE;
        }
    }

    [[nodiscard]] std::size_t CellsInUse() const { return chunks_.size() * CHUNK - free_.size(); }

  private:
    enum State : std::uint8_t { IDLE, RUNNING, RELEASED_WHILE_RUNNING };
    struct Cell {
        std::function<void(float)> callback;
        State state = IDLE;
    };
    static constexpr std::uint32_t CHUNK = 64;
    using Chunk = std::array<Cell, CHUNK>;

    Cell& At(std::uint32_t cell) { return (*chunks_[cell / CHUNK])[cell % CHUNK]; }
    void Recycle(std::uint32_t cell);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;  // the last one freed is taken first
};

}  // namespace sw::platform
