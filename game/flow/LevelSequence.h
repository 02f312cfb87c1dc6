#pragma once
// The level's entry and exit flights in the hot-air balloon, and the level's start and finish
// reports.
//
// Entry (first time in a level only): the balloon, carrying the character, sinks
// `balloonStartHeight` onto its landing spot (its local origin) in LANDING_SECONDS while the black
// cover fades away; the character then walks to `playerSpawnPos` and gets control at
// ENTRY_SECONDS. Exit (on LevelComplete): the character walks into the balloon and turns with it,
// the balloon rises while the cover fades to black, and the next level loads at EXIT_SECONDS.
// During both flights the character's body is kinematic and the joystick and animation
// behaviours are off; the static movement switch is left alone.
//
// Only `isFirstTimeEnteringLevel` is stored, under "LevelSequence/" + the identifier of the
// sequence's scene object, as {"isFirstTimeEnteringLevel": false}. It turns false at the end of
// the entry flight and reaches the store with the game manager's next save; the exit deletes it,
// so a level played again shows its entry flight again. An object without an identifier neither
// loads nor stores: such a sequence would share its key with every other level's.
//
// The flights' steps are a SequenceTween, whose delayed calls belong to no scene object: the
// sequence drops them when it ends, so that a flight cut short by a scene load does nothing in
// the next scene.

#include <memory>
#include <string>

#include "game/flow/IdleParticipant.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIImage.h"
#include "tween/SequenceTween.h"
#include "tween/TweenID.h"

namespace sw::game {

class LevelSequence : public platform::Behaviour, public IdleParticipant {
  public:
    // Entry: the landing, then the walk to the spawn point; control comes back at its end.
    static constexpr float LANDING_SECONDS = 0.8f;
    static constexpr float STEP_OFF_SECONDS = 0.5f;
    static constexpr float ENTRY_SECONDS = LANDING_SECONDS + STEP_OFF_SECONDS;
    static constexpr float ENTRY_FADE_SECONDS = 0.5f;
    // Exit: the walk into the basket, the turn, then the rise with the fade to black beside it.
    static constexpr float BOARD_SECONDS = 1.0f;
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float RISE_SECONDS = 1.4f;
    static constexpr float EXIT_FADE_SECONDS = 1.0f;
    static constexpr float EXIT_SECONDS = BOARD_SECONDS + TURN_SECONDS + RISE_SECONDS;

    // A full-screen black image for the fades.
    platform::Ref<platform::UIImage> blackCover;
    // The camera set-up of the flights, active only during them.
    platform::Ref<platform::SceneObject> balloonCam;
    // The player's movement; its `target` body is the character.
    platform::Ref<JoystickInput> joystickInput;
    platform::Ref<PlayerAnimation> playerAnimation;
    // The balloon; its local origin is its landing spot.
    platform::Ref<platform::Transform> hotBalloon;
    // Where the character stands after stepping off.
    platform::Ref<platform::Transform> playerSpawnPos;
    bool isFirstTimeEnteringLevel = true;
    // How far above its landing spot the balloon starts, and how far it rises on exit, along its
    // local up axis.
    float balloonStartHeight = 20;

    // The running flight's steps.
    std::unique_ptr<tween::SequenceTween> seq;
    // The cover's fade, apart from the steps: the entry starts it outside the timeline.
    tween::TweenID coverTween;

    // "LevelSequence/" + the identifier of this sequence's scene object; empty without one.
    [[nodiscard]] std::string SAVE_KEY() const;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::LevelSequence;
    }
    // Loads the flag; on the first entry into the level reports the start and plays the entry.
    void Init() override;
    // Stores the flag.
    void Save() override;

    void PlayEnter();
    void PlayExit();
    // Reports the finish with the coin count as score, then plays the exit.
    void OnLevelComplete();
    // The launcher's next level when a launcher runs; else this scene again (a level scene
    // started on its own).
    static void LoadNextLevel();

    static void Reflect(platform::TypeBuilder<LevelSequence>& t) {
        t.Field("blackCover", &LevelSequence::blackCover)
            .Field("balloonCam", &LevelSequence::balloonCam)
            .Field("joystickInput", &LevelSequence::joystickInput)
            .Field("playerAnimation", &LevelSequence::playerAnimation)
            .Field("hotBalloon", &LevelSequence::hotBalloon)
            .Field("playerSpawnPos", &LevelSequence::playerSpawnPos)
            .Field("isFirstTimeEnteringLevel", &LevelSequence::isFirstTimeEnteringLevel)
            .Field("balloonStartHeight", &LevelSequence::balloonStartHeight);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The character's body, or null when the scene gives none.
    [[nodiscard]] platform::RigidBody* PlayerBody() const;
    // Takes control away from the player for a flight, or gives it back.
    void SetPlayerControl(bool enabled) const;
    void SetBalloonCamActive(bool active) const;
    // Names the pieces the flights need and the scene lacks, once; the flights skip their steps.
    void ReportMissingPieces() const;
};

}  // namespace sw::game
