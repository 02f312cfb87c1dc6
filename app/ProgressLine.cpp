/*
 * Turns a snapshot of a run into one line of text and decides when that line is written. Show has
 * two modes: on a terminal it rewrites a single line in place, held back by wall time; elsewhere
 * it appends whole lines, held back by simulated time. Both take their text from Format. The width
 * of the last redrawn line is kept so that the next draw, or Interrupt, can blank it.
 */
#include "app/ProgressLine.h"

#include <algorithm>
#include <cmath>

namespace sw::app {

namespace {

// Terminal columns of UTF-8 text: one per character ("·" is two bytes), so that padding over a
// previous line neither falls short nor wraps.
std::size_t Columns(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are left out: "·" is C2 B7, of which
    // only C2 counts.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string ClockText(double seconds) {
    // Negative input reads as 0:00:00. 3725.9 becomes 3725: 3725 / 3600 = 1, 62 % 60 = 2, 3725 %
    // 60 = 5, so "1:02:05".
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}

std::string ProgressLine::Format(const ProgressInfo& info) {
    std::string text;
    char buffer[96];
    if (info.level) {
        std::snprintf(buffer, sizeof buffer, "level %d/%d", *info.level + 1, info.levels);
        text += buffer;
    } else {
        text += "launching";
    }
    if (info.tutorialDone) {
        text += "  tutorial done";
    } else if (info.tutorialStep) {
        std::snprintf(buffer, sizeof buffer, "  tutorial step %d", *info.tutorialStep);
        text += buffer;
    }
    if (!info.wallet.empty()) text += "  " + info.wallet;
    text += "  sim " + ClockText(info.simSeconds);
    // The first line comes before any speed can be told.
    if (info.simPerWall > 0) {
        std::snprintf(buffer, sizeof buffer, "  %.0fx", info.simPerWall);
        text += buffer;
    }
    if (info.fraction) {
        // The cast cuts off, so 0.999 still reads 99% and 100% waits for a full 1.0.
        std::snprintf(buffer, sizeof buffer, "  %3d%%", static_cast<int>(*info.fraction * 100));
        text += buffer;
    }
    return text;
}

void ProgressLine::Show(const ProgressInfo& info, double wallSeconds) {
    if (!enabled_) return;
    if (redraw_) {
        // With nothing on screen, at first or after Interrupt, the draw does not wait.
        if (shown_ && wallSeconds - lastRedraw_ < REDRAW_SECONDS) return;
        lastRedraw_ = wallSeconds;
        const std::string text = Format(info);
        // Pad over the rest of a longer previous line.
        const std::size_t width = Columns(text);
        const std::size_t pad = lastWidth_ > width ? lastWidth_ - width : 0;
        std::fprintf(out_, "\r%s%*s", text.c_str(), static_cast<int>(pad), "");
        std::fflush(out_);
        lastWidth_ = width;
        shown_ = true;
        return;
    }
    const bool levelChanged = !shown_ || info.level != lastLevel_;
    if (!levelChanged && info.simSeconds < nextPlainAt_) return;
    lastLevel_ = info.level;
    // The next whole minute after now: at 130 s, (2 + 1) * 60 = 180. A jump over several minutes
    // gives one line, not a backlog.
    nextPlainAt_ = (std::floor(info.simSeconds / PLAIN_EVERY_SIM_SECONDS) + 1) * PLAIN_EVERY_SIM_SECONDS;
    std::fprintf(out_, "%s\n", Format(info).c_str());
    shown_ = true;
}

void ProgressLine::Interrupt() {
    if (!enabled_ || !redraw_ || !shown_) return;
    std::fprintf(out_, "\r%*s\r", static_cast<int>(lastWidth_), "");
    std::fflush(out_);
    shown_ = false;
    lastWidth_ = 0;
}

void ProgressLine::Finish() {
    if (enabled_ && redraw_ && shown_) std::fprintf(out_, "\n");
    shown_ = false;
}

}  // namespace sw::app
