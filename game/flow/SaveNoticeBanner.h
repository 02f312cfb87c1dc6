#pragma once
// The save file's troubles, told to the player on the screen: a damaged file replaced by its
// backup or by a fresh start, a read-only file, and writes that keep failing. The start-up
// notices stay up for START_SECONDS of real time, once per run (not again on each level's load);
// a failing save stays up for as long as writes fail.
//
// The sentences are the store's own (platform/save/SaveNotice.h), broken into lines that fit the
// panel; the panel grows to hold them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::game {

class SaveNoticeBanner : public platform::Behaviour {
  public:
    static constexpr float START_SECONDS = 12;

    // The panel (inactive while there is nothing to tell) and its text.
    platform::Ref<platform::UIRect> panel;
    platform::Ref<platform::UIText> label;
    // How many characters a line holds, and the panel's room above and below the lines (pixels).
    int lineLength = 44;
    float padding = 14;

    // `text` in lines of at most `length` characters, broken at spaces; a word longer than a
    // line (a file's path) is cut where the line ends.
    [[nodiscard]] static std::vector<std::string> Wrap(std::string_view text, int length);
    // What the banner shows now; empty when it is hidden.
    [[nodiscard]] const std::string& Shown() const { return shown_; }

    void Update() override;

    static void Reflect(platform::TypeBuilder<SaveNoticeBanner>& t) {
        t.Field("panel", &SaveNoticeBanner::panel)
            .Field("label", &SaveNoticeBanner::label)
            .Field("lineLength", &SaveNoticeBanner::lineLength)
            .Field("padding", &SaveNoticeBanner::padding);
    }

  private:
    void Show(const std::string& text);

    std::vector<std::string> startNotices_;
    bool startRead_ = false;
    float startAge_ = 0;
    std::string shown_;
};

}  // namespace sw::game
