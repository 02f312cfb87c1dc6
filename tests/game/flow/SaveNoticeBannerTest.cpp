// The save file's troubles on the screen: a damaged file is told in the level's banner (not only
// on the terminal), for a while, once per run; the notice's lines fit the panel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameHost.h"
#include "game/flow/SaveNoticeBanner.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"

namespace sw::game {
namespace {

namespace fs = std::filesystem;

TEST(SaveNoticeBanner, WrapsAtSpacesAndCutsWordsLongerThanALine) {
    struct Case {
        const char* text;
        int length;
        std::vector<std::string> lines;
    };
    // The length is the most characters a line may hold. With 10, "the save" has 8 and adding "
    // was" would make 12, so a new line starts; "was damaged" would be 11 and is split too. The
    // path has 24 characters and is cut into 10, 10 and 4, and the last piece still has room for "
    // now". It starts on its own line rather than filling up the one before, and runs of spaces
    // shrink to one.
    const Case cases[] = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"the save was damaged", 10, {"the save", "was", "damaged"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"kept  as   x", 20, {"kept as x"}},
        {"kept as /tmp/a/very/long/path.db now", 10, {"kept as", "/tmp/a/ver", "y/long/pat", "h.db now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveNoticeBanner::Wrap(c.text, c.length), c.lines);
        for (const std::string& line : SaveNoticeBanner::Wrap(c.text, c.length))
            EXPECT_LE(line.size(), static_cast<std::size_t>(c.length));
    }
}

// Starts a whole game host on a save file that is no database, in a temporary folder of its own.
class DamagedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("sw-notice-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Has to be written before the host starts, as the host is given this path as its save
        // file. The start must still succeed with it.
        std::ofstream(folder_ / "save.db") << "this is not a database";
        auto started = app::GameHost::Start({.assets = SW_SOURCE_ASSETS, .saveFile = folder_ / "save.db"});
        ASSERT_TRUE(started.Ok()) << started.ErrorMessage();
        host_ = std::move(started.Value());
    }
    void TearDown() override {
        // The host goes first, so that it no longer uses the save file when the folder is deleted.
        host_.reset();
        fs::remove_all(folder_);
    }
    void StepSeconds(double seconds) {
        // Runs 60 fixed frames for a second, so the time that passes does not depend on the speed
        // of the machine.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            host_->GetWorld().Step(1.0f / 60.0f);
    }
    SaveNoticeBanner& Banner() {
        // Searched for on each call, because loading another level brings a banner of its own and
        // leaves earlier references stale.
        auto* banner = host_->GetWorld().FindObjectOfType<SaveNoticeBanner>();
        EXPECT_NE(banner, nullptr) << "every level has a save notice banner";
        return *banner;
    }
    static bool PanelShown(SaveNoticeBanner& banner) {
        // Asks for the state in the hierarchy, since a panel that is active itself is still hidden
        // under an inactive parent.
        return banner.panel.Get() && banner.panel.Get()->GetSceneObject().IsActiveInHierarchy();
    }

    fs::path folder_;
    std::unique_ptr<app::GameHost> host_;
};

TEST_F(DamagedSave, IsToldOnTheScreenForAWhileAndNotAgainOnTheNextLevel) {
    ASSERT_TRUE(host_->Scenes().LoadNow(1).Ok());
    StepSeconds(1);
    SaveNoticeBanner& banner = Banner();
    EXPECT_NE(banner.Shown().find("damaged"), std::string::npos) << banner.Shown();
    EXPECT_TRUE(PanelShown(banner));
    // The panel holds every line of the notice.
    const platform::UIText& label = *banner.label.Get();
    // Line breaks separate the lines, so there is one line more than there are breaks.
    const auto lines = static_cast<float>(std::count(label.text.begin(), label.text.end(), '\n') + 1);
    EXPECT_GT(lines, 1);
    EXPECT_GE(banner.panel.Get()->sizeDelta.y, lines * label.fontSize);

    // A second has already passed, so this goes beyond the time the notice is meant to stay.
    StepSeconds(SaveNoticeBanner::START_SECONDS);
    EXPECT_EQ(banner.Shown(), "");
    EXPECT_FALSE(PanelShown(banner));

    // The same host carries on, so this is still the same run and the notice must not return.
    ASSERT_TRUE(host_->Scenes().LoadNow(2).Ok());
    StepSeconds(1);
    EXPECT_EQ(Banner().Shown(), "") << "the damage was told once";
}

}  // namespace
}  // namespace sw::game
