// The level's sound cues: which game moments sound which clip, the climbing pitch of a quick run,
// silence on the recorder of headless runs, and the shipped clips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameSounds.h"
#include "game/player/PlayerRes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/game/ItemLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using test_level::ItemLevel;
using test_level::Json;
using tween::GameEvent;
using tween::TweenExt;

// A sound output that keeps what it was asked to play (a real output, as far as the game knows).
class ListeningBackend final : public platform::AudioBackend {
  public:
    struct Heard {
        std::string clip;
        float pitch;
    };
    explicit ListeningBackend(std::vector<Heard>& heard) : heard_(heard) {}
    [[nodiscard]] std::string_view Name() const override { return "listening"; }
    std::uint32_t Start(const platform::AudioClip& clip, const platform::VoiceSettings& settings,
                        double /*now*/) override {
        // The call is noted before its count becomes the voice number, so the first voice is 1 and
        // none is 0.
        heard_.push_back({clip.Name(), settings.pitch});
        return static_cast<std::uint32_t>(heard_.size());
    }
    void Stop(std::uint32_t /*voice*/) override {}
    // Every voice counts as over at once, so the tests judge by what was started and not by what
    // still sounds.
    [[nodiscard]] bool IsPlaying(std::uint32_t /*voice*/, double /*now*/) const override { return false; }

  private:
    std::vector<Heard>& heard_;
};

const char* const CUES[] = {"Collect", "Pay", "Sell", "Upgrade", "Unlock", "Door"};

Json Cue(const std::string& name) {
    return {{"name", name},
            {"components",
             Json::array({{{"type", "AudioSource"}}, {{"type", "RisingPitch"}}, {{"type", "AudioNode"}}})}};
}

// The wallet starts with 3 coins and no sugar, enough for the one payment of 2 that a test makes.
// The GameSounds object refers to its cues by path, so the child names and the paths both come
// from CUES and cannot drift apart.
ItemLevel WithSounds() {
    ItemLevel level;
    level.wallet = {{"Coin", 3}, {"RawSugar", 0}};
    Json sounds = {{"type", "GameSounds"}};
    Json children = Json::array();
    for (const char* cue : CUES) {
        std::string field = cue;
        // The field name has a small first letter while the path keeps the capital: Collect gives
        // collectSound with the value Sounds/Collect.
        field[0] = static_cast<char>(std::tolower(field[0]));
        sounds[field + "Sound"] = std::string("Sounds/") + cue;
        children.push_back(Cue(cue));
    }
    level.extra.push_back(
        {{"name", "Sounds"}, {"components", Json::array({sounds})}, {"children", children}});
    return level;
}

struct Sounds : test_level::ItemWorld {
    void SetUp() override {
        Load(WithSounds());
        // Each cue gets a clip named after it, so what is heard says which cue sounded.
        for (const char* cue : CUES) {
            platform::SoundRecipe tone;
            tone.shape = platform::SoundShape::Tone;
            tone.seconds = 0.05f;
            clips.push_back(platform::AudioClip::Generate(cue, tone));
            auto* node =
                Root("Sounds").GetTransform().Find(cue)->GetSceneObject().GetComponent<lib::AudioNode>();
            // The node gets a reference made from a bare pointer, so the clip has to stay owned by
            // clips. Growing that vector moves the owning pointers but not the clips, so earlier
            // references stay good.
            node->audioClip = platform::Ref<platform::AudioClip>(clips.back().get());
        }
    }
    // Swaps the output for the listening one; a test that skips this stays on the recorder. It
    // comes first in a test, because cues played before it do not reach heard.
    void Listen() {
        ASSERT_TRUE(platform::AudioService::Of(t.world).UseDevice(
            [this](std::string&) { return std::make_unique<ListeningBackend>(heard); }));
    }
    [[nodiscard]] std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const auto& h : heard)
            names.push_back(h.clip);
        return names;
    }
    std::vector<std::unique_ptr<platform::AudioClip>> clips;
    std::vector<ListeningBackend::Heard> heard;
};

// Covers three ways to ask for a sound: a wallet change, a dispatched game event and a direct
// Play. The coins go 3, 4, 2, giving Collect and then Pay, and LevelComplete at the end gives
// Door.
TEST_F(Sounds, EachMomentSoundsItsCue) {
    Listen();
    PlayerRes::Add(ResourceType::Coin, 1);
    PlayerRes::Minus(ResourceType::Coin, 2);
    PlayerRes::Add(ResourceType::RawSugar, 0);  // no change, no sound
    TweenExt::Dispatch(*PlayerRes::instance, GameEvent::FacilityUpgraded);
    GameSounds::Play(GameSound::Sell);
    GameSounds::Play(GameSound::Unlock);
    TweenExt::Dispatch(*PlayerRes::instance, GameEvent::LevelComplete);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"Collect", "Pay", "Upgrade", "Sell", "Unlock", "Door"}));
}

// Three steps between pick-ups keep the run going, and each further one raises the pitch by 0.1,
// from 1.0 to 1.3. The 1.2 s without a pick-up end the run, so the fifth sounds at 1.0 again.
TEST_F(Sounds, AQuickRunOfPickUpsClimbsAndTheNextRunStartsLowAgain) {
    Listen();
    for (int i = 0; i < 4; ++i) {
        PlayerRes::Add(ResourceType::RawSugar, 1);
        t.Step(3);
    }
    t.StepSeconds(1.2);
    PlayerRes::Add(ResourceType::RawSugar, 1);
    // The loop below indexes expected by what was heard, so the count has to be 5 first.
    ASSERT_EQ(heard.size(), 5u);
    const float expected[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.0f};
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(heard[i].pitch, expected[i], 1e-4f) << i;
}

TEST_F(Sounds, TheSilentRecorderOfHeadlessRunsIsGivenNothingAndNoTimerStarts) {
    // Still on the world's first output, the recorder.
    ASSERT_NE(platform::AudioService::Of(t.world).Recorder(), nullptr);
    // Taken after loading, so tweens the level itself runs do not count against the cues.
    const int live = platform::TweenEngine::Of(t.world).LiveTweenCount();
    PlayerRes::Add(ResourceType::Coin, 5);
    GameSounds::Play(GameSound::Door);
    EXPECT_EQ(platform::AudioService::Of(t.world).Recorder()->TotalStarts(), 0u);
    EXPECT_EQ(platform::TweenEngine::Of(t.world).LiveTweenCount(), live) << "no rising-pitch timer";
}

TEST(ShippedSounds, EveryCueIsAShortMonoClipAndTheFilesAreWhatTheGeneratorWrites) {
    sw::test::TestWorld t(SW_SOURCE_ASSETS);
    for (const char* name : {"collect", "pay", "sell", "upgrade", "unlock", "door"}) {
        SCOPED_TRACE(name);
        const auto clip = t.assets.Load<platform::AudioClip>(std::string("audio/") + name + ".json");
        ASSERT_TRUE(clip.Ok());
        EXPECT_FALSE(clip.Value()->IsEmpty());
        EXPECT_EQ(clip.Value()->Pcm().channels, 1);
        EXPECT_LT(clip.Value()->Seconds(), 1.0);
    }
    // The clips have been checked by now, so without python3 just the comparison with the
    // generator is skipped.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::filesystem::path tool =
        std::filesystem::path(SW_SOURCE_ASSETS).parent_path() / "tools" / "make_sounds.py";
    EXPECT_EQ(std::system(("python3 " + tool.string() + " --check").c_str()), 0)
        << "run tools/make_sounds.py and commit what it writes";
}

}  // namespace
}  // namespace sw::game
