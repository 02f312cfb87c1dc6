// The welcome-back banner: what a factory made while the game was closed, in the catalogue's words,
// and no banner when it made nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/WelcomeBack.h"
#include "lib/feedback/Toast.h"
#include "platform/core/Log.h"
#include "tests/game/economy/FactoryLevel.h"

namespace sw::game {
namespace {

using namespace factory_level;

// The factory level with a banner and the welcome-back watcher added.
std::string LevelWithBanner() {
    nlohmann::json level = nlohmann::json::parse(FactoryLevel{}.Text());
    level["objects"].push_back({{"name", "WelcomeBack"}, {"components", {{{"type", "WelcomeBack"}}}}});
    level["objects"].push_back(nlohmann::json::parse(R"({"name": "UI",
      "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Toast", "components": [{"type": "Toast", "label": "UI/Toast/Panel/Text", "panel": "UI/Toast/Panel"}],
        "children": [{"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [600, 80]}],
          "children": [{"name": "Text", "components": [{"type": "UIRect"}, {"type": "UIText"}]}]}]}]})"));
    return level.dump();
}

// Six sugar on hand, one per two-second cycle; `absence` seconds away.
FacilityData Away(std::int32_t absence) {
    return FacilityData{.level = 0, .timestamp = NOW - absence, .rawMatAmount = 6, .rawMatAmountMax = 10,
                        .rawMatAmountPerCycle = 1, .productAmount = 0, .productAmountMax = 20,
                        .productAmountPerCycle = 1, .productionCycle = 2.0f, .upgradeReqAmount = 5};
}

TEST(WelcomeBack, TheBannerSaysWhatTheOfflineCatchUpMade) {
    struct Case {
        std::int32_t absence;
        const char* banner;  // what the banner shows after the first frames
    };
    for (const Case c : {Case{6, "Welcome back: +3 <l>"}, Case{60, "Welcome back: +6 <l>"}, Case{1, ""}}) {
        FactoryScene w;
        ASSERT_NO_FATAL_FAILURE(w.SaveRecord(Away(c.absence)));
        platform::LogCapture log;
        ASSERT_TRUE(w.t.LoadScene(LevelWithBanner()));
        w.t.Step(3);
        const lib::Toast* toast = lib::Toast::instance.Get();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->label->text, c.banner) << c.absence;
        EXPECT_EQ(toast->showNextTween.isTweening(), *c.banner != '\0') << "nothing queued when nothing was made";
    }
}

TEST(WelcomeBack, TextListsEachKindMadeAndIsEmptyWhenNothingWas) {
    struct Case {
        WelcomeBack::Made made;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{ResourceType::Candy, 0}}, ""},
        {{{ResourceType::Candy, 4}}, "Welcome back: +4"},
        {{{ResourceType::Coin, 5}, {ResourceType::Candy, 0}, {ResourceType::Donut01, 2}}, "Welcome back: +5, +2"},
    };
    // No catalogue in this test: the words are missing, the numbers stay.
    for (const Case& c : cases) EXPECT_EQ(WelcomeBack::Text(c.made), c.text);
}

}  // namespace
}  // namespace sw::game
