#include "app/ProgressLine.h"

#include <cmath>

namespace sw::app {

std::string ProgressLine::Format(const ProgressInfo& info) {
    std::string text;
    char buffer[96];
    if (info.level) {
        std::snprintf(buffer, sizeof buffer, "level %d/%d", *info.level + 1, info.levels);
        text += buffer;
    } else {
        text += "launching";
    }
    if (info.tutorialStep) {
        std::snprintf(buffer, sizeof buffer, "  tutorial %d", *info.tutorialStep);
        text += buffer;
    }
    if (!info.wallet.empty()) text += "  " + info.wallet;
    const auto whole = static_cast<long long>(std::floor(info.simSeconds));
    std::snprintf(buffer, sizeof buffer, "  sim %lld:%02lld:%02lld  %.0fx", whole / 3600, whole / 60 % 60,
                  whole % 60, info.simPerWall);
    text += buffer;
    if (info.fraction) {
        std::snprintf(buffer, sizeof buffer, "  %3d%%", static_cast<int>(*info.fraction * 100));
        text += buffer;
    }
    return text;
}

void ProgressLine::Show(const ProgressInfo& info, double wallSeconds) {
    if (!enabled_) return;
    if (redraw_) {
        if (shown_ && wallSeconds - lastRedraw_ < REDRAW_SECONDS) return;
        lastRedraw_ = wallSeconds;
        const std::string text = Format(info);
        // Pad over the rest of a longer previous line.
        const std::size_t pad = lastWidth_ > text.size() ? lastWidth_ - text.size() : 0;
        std::fprintf(out_, "\r%s%*s", text.c_str(), static_cast<int>(pad), "");
        std::fflush(out_);
        lastWidth_ = text.size();
        shown_ = true;
        return;
    }
    const bool levelChanged = !shown_ || info.level != lastLevel_;
    if (!levelChanged && info.simSeconds < nextPlainAt_) return;
    lastLevel_ = info.level;
    nextPlainAt_ = (std::floor(info.simSeconds / PLAIN_EVERY_SIM_SECONDS) + 1) * PLAIN_EVERY_SIM_SECONDS;
    std::fprintf(out_, "%s\n", Format(info).c_str());
    shown_ = true;
}

void ProgressLine::Finish() {
    if (enabled_ && redraw_ && shown_) std::fprintf(out_, "\n");
    shown_ = false;
}

}  // namespace sw::app
