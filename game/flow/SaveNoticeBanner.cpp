/*
 * Shows the save system's notices as word-wrapped text in a panel that is switched off when the
 * text becomes empty. Each Update joins the current saving notice with the start-up notices, which
 * are fetched once and dropped after START_SECONDS. Show then rebuilds the label only when the
 * joined text has changed.
 */
#include "game/flow/SaveNoticeBanner.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveService.h"

namespace sw::game {
namespace {

// Marks a world whose start-up notices were shown: a later level's banner keeps quiet.
class StartNoticesTold final : public platform::Service {};

}  // namespace

// Fills each line with as many words as fit, counting bytes, and collapses runs of spaces. With
// length 9, "save file lost" gives "save file" (4 + 1 + 4 = 9) and "lost".
std::vector<std::string> SaveNoticeBanner::Wrap(std::string_view text, int length) {
    // At least 1, because with a limit of 0 the cutting loop below would never shorten the word.
    const auto limit = static_cast<std::size_t>(std::max(length, 1));
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // A word longer than a line (a file's path) gets lines of its own, cut where they end.
        while (word.size() > limit) {
            // The pending line goes out first to keep the word order. With limit 4, "abcdefghij"
            // then gives "abcd" and "efgh", and "ij" starts the next line.
            if (!line.empty()) lines.push_back(std::exchange(line, {}));
            lines.emplace_back(word.substr(0, limit));
            word.remove_prefix(limit);
        }
        if (word.empty()) continue;
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= limit) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(std::exchange(line, std::string(word)));
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void SaveNoticeBanner::Update() {
    platform::World& world = GetWorld();
    platform::SaveService* service = world.FindService<platform::SaveService>();
    if (!service) return;
    const platform::SaveStore& store = service->GetStore();
    if (!startRead_) {
        // Set whether or not the notices were already told, so each banner looks for the marker
        // service once.
        startRead_ = true;
        if (!world.FindService<StartNoticesTold>()) {
            startNotices_ = platform::StartNotices(store);
            world.AddService(std::make_unique<StartNoticesTold>());
        }
    }
    // Unscaled time lets the notices expire even while game time is slowed or stopped.
    startAge_ += platform::Time::UnscaledDeltaTime();
    if (startAge_ > START_SECONDS) startNotices_.clear();

    std::string text;
    if (const std::optional<std::string> saving = platform::SavingNotice(store)) text = *saving;
    for (const std::string& notice : startNotices_)
        text += (text.empty() ? "" : " ") + notice;
    Show(text);
}

void SaveNoticeBanner::Show(const std::string& text) {
    if (text == shown_) return;
    // Remembered before the references are checked, so a missing panel or label does not repeat
    // the work for the same text.
    shown_ = text;
    platform::UIRect* box = panel.Get();
    platform::UIText* words = label.Get();
    if (!box || !words) return;
    box->GetSceneObject().SetActive(!text.empty());
    if (text.empty()) return;
    std::string wrapped;
    const std::vector<std::string> lines = Wrap(text, lineLength);
    for (const std::string& line : lines)
        wrapped += (wrapped.empty() ? "" : "\n") + line;
    words->text = wrapped;
    // Three lines at font size 20 with padding 8 give 3 * 20 + 2 * 8 = 76.
    box->sizeDelta.y = static_cast<float>(lines.size()) * words->fontSize + 2 * padding;
}

}  // namespace sw::game
