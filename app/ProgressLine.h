#pragma once
// The progress line of a headless run on standard error: the level, the tutorial's step, the
// wallet ("coins 12 · sugar 3"), the simulated time and the speed. On a terminal one line is redrawn in place
// (\r), a few times a wall second; into a file or a pipe plain lines are written, one per simulated minute
// and one whenever the level changes, so that logs stay short.

#include <cstdio>
#include <optional>
#include <string>

namespace sw::app {

struct ProgressInfo {
    std::optional<int> level;         // level index; none on the launch scene
    int levels = 0;                   // levels in the build
    std::optional<int> tutorialStep;  // none without a tutorial
    bool tutorialDone = false;        // its last step is reached: said so instead of the number
    std::string wallet;               // "coins 12 · sugar 3" (WalletText)
    double simSeconds = 0;
    double simPerWall = 0;
    std::optional<double> fraction;  // of the run, when its length is known
};

// Simulated seconds as a clock reads them, "1:02:05" (whole seconds, rounded down).
[[nodiscard]] std::string ClockText(double seconds);

class ProgressLine {
  public:
    // `redraw`: the stream is a terminal.
    ProgressLine(bool enabled, bool redraw, std::FILE* out = stderr)
        : enabled_(enabled), redraw_(redraw), out_(out) {}
    // Shown on a terminal when at least REDRAW_SECONDS of wall time passed since the last redraw.
    static constexpr double REDRAW_SECONDS = 0.2;
    static constexpr double PLAIN_EVERY_SIM_SECONDS = 60;

    void Show(const ProgressInfo& info, double wallSeconds);
    // Ends a redrawn line, so that what follows starts on a fresh one.
    void Finish();
    // Wipes a redrawn line, so that another line can be written in its place; the next Show draws
    // it again below.
    void Interrupt();

    [[nodiscard]] static std::string Format(const ProgressInfo& info);

  private:
    bool enabled_;
    bool redraw_;
    std::FILE* out_;
    double lastRedraw_ = -1;
    double nextPlainAt_ = 0;
    std::optional<int> lastLevel_;
    bool shown_ = false;
    std::size_t lastWidth_ = 0;
};

}  // namespace sw::app
