/*
 * Plays the balloon flight that brings the player into a level and the one that takes them out,
 * both built as timed steps on the one sequence in seq. Init loads the first-entry flag and starts
 * the entry only while it is set; the entry's last step clears it and gives control back. The
 * LevelComplete event starts the exit, whose last step loads the next level. Where the balloon,
 * the player or the spawn point is missing, a wait of the same length replaces the movement, so
 * the later steps keep their times.
 */
#include "game/flow/LevelSequence.h"

#include <string>

#include "game/flow/GameLauncher.h"
#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerRes.h"
#include "lib/util/GameUtil.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"
#include "tween/TweenExtUI.h"

namespace sw::game {
namespace {

using platform::TweenEase;
using platform::Vec2;
using platform::Vec3;
using tween::GameEvent;
using tween::TweenExt;

// Must stay equal to the member name that Init loads, or the saved flag would not be found again.
constexpr const char* FLAG_MEMBER = "isFirstTimeEnteringLevel";

// The cover at the range's first alpha, shown now, fading to its second.
platform::TweenDescriptor& FadeCover(platform::UIImage& cover, Vec2 range, float seconds) {
    cover.GetSceneObject().SetActive(true);
    // Set directly, so that the cover has its first alpha before the tween's first step, which in
    // PlayExit may come only after a delay.
    cover.color.a = range.x;
    return tween::TweenExtUI::TweenAlpha(cover, range).SetDuration(seconds);
}

}  // namespace

std::string LevelSequence::SAVE_KEY() const {
    const std::string id = lib::GameUtil::GetGUID(*this);
    return id.empty() ? std::string() : SaveKeys::LevelSequence(id);
}

void LevelSequence::Awake() {
    // By reference: the listener is bound to the scene object, which may outlive this behaviour.
    const platform::Ref<LevelSequence> self(*this);
    TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
        if (LevelSequence* sequence = self.Get()) sequence->OnLevelComplete();
    });
}

void LevelSequence::OnDestroy() {
    // Ends a running flight together with this behaviour, so that its remaining steps do not go on
    // moving the scene.
    tween::SequenceTween::Cancel(seq.get());
}

void LevelSequence::Init() {
    ReportMissingPieces();
    const std::string key = SAVE_KEY();
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    // A stored value of the wrong shape has been logged by the store; the scene's flag stands.
    if (!key.empty() && store.HasKey(key))
        LoadedValue::LoadMembers(store, key, *this, {"isFirstTimeEnteringLevel"});
    // The stored value has replaced the scene's by now, so a level already entered reports no new
    // start and leaves the player where the scene put them.
    if (!isFirstTimeEnteringLevel) return;
    platform::AnalyticsService::Of(GetWorld()).LevelStarted();
    PlayEnter();
}

// The flag is cleared only at the end of the entry flight, so a save made during the flight stores
// true and a restart plays the entry again.
void LevelSequence::Save() {
    const std::string key = SAVE_KEY();
    if (key.empty()) return;
    platform::SaveService::Store(GetWorld()).SaveMembers(key, *this, {FLAG_MEMBER});
}

void LevelSequence::PlayEnter() {
    platform::RigidBody* body = PlayerBody();
    platform::Transform* player = body ? &body->GetTransform() : nullptr;
    platform::Transform* balloon = hotBalloon.Get();

    SetBalloonCamActive(true);
    // The landing below goes to local zero and not back to the position held before this line, so
    // the balloon's resting place is its parent's origin.
    if (balloon) balloon->SetLocalPosition(balloon->LocalPosition() + Vec3(0, balloonStartHeight, 0));
    // Control goes off before the character is attached: its body turns kinematic, so physics does
    // not pull it away from the balloon that carries it.
    SetPlayerControl(false);
    if (player && balloon) {
        player->SetParent(balloon, false);
        player->SetLocalPosition(Vec3(0));
        player->SetLocalRotation(glm::identity<platform::Quat>());
    }
    if (platform::UIImage* cover = blackCover.Get()) {
        platform::TweenDescriptor& fade = FadeCover(*cover, Vec2(1, 0), ENTRY_FADE_SECONDS);
        // The fade runs beside the flight, not as a step of it. A fully clear cover is switched
        // off, through a reference because it may be gone by then.
        fade.SetOnComplete([coverObject = platform::Ref<platform::SceneObject>(cover->GetSceneObject())] {
            if (platform::SceneObject* object = coverObject.Get()) object->SetActive(false);
        });
        TweenExt::setTweenId(fade, coverTween);
    }

    tween::SequenceTween& flight = tween::SequenceTween::NewOrResetSequence(seq);
    const platform::Ref<LevelSequence> self(*this);
    if (balloon) {
        TweenExt::AppendTo(
            TweenExt::TweenLocalPos(*balloon, Vec3(0), LANDING_SECONDS).SetEase(TweenEase::OutSine), flight);
    } else {
        flight.AddTime(LANDING_SECONDS);
    }
    flight.AddCallback([self] {
        if (LevelSequence* s = self.Get()) {
            if (PlayerAnimation* animation = s->playerAnimation.Get()) animation->PlayWalk();
        }
    });
    const platform::Transform* spawn = playerSpawnPos.Get();
    if (player && spawn) {
        // The target is a world position, although the character is still a child of the balloon,
        // which has landed by now.
        TweenExt::AppendTo(TweenExt::TweenPos(*player, spawn->Position(), STEP_OFF_SECONDS), flight);
    } else {
        flight.AddTime(STEP_OFF_SECONDS);
    }
    // The handover at the end of the entry. The character leaves the balloon before control
    // returns, so that it no longer moves with it.
    flight.AddCallback([self] {
        LevelSequence* s = self.Get();
        if (!s) return;
        s->SetBalloonCamActive(false);
        platform::RigidBody* b = s->PlayerBody();
        if (b) b->GetTransform().SetParent(nullptr);
        s->SetPlayerControl(true);
        if (b) {
            // The body keeps the pose of the last physics step until the next one takes the
            // transform's, and the joystick's first move starts from the body: without this the
            // character would jump back to where it was a physics step before the spawn point.
            b->MovePosition(b->GetTransform().Position());
            b->MoveRotation(b->GetTransform().Rotation());
        }
        if (PlayerAnimation* animation = s->playerAnimation.Get()) animation->PlayIdle();
        s->isFirstTimeEnteringLevel = false;
    });
}

// Reports the coins in the wallet at completion, not those earned in the level, and does so before
// the flight starts.
void LevelSequence::OnLevelComplete() {
    platform::AnalyticsService::Of(GetWorld())
        .LevelFinished(static_cast<float>(PlayerRes::GetRes(ResourceType::Coin)));
    PlayExit();
}

void LevelSequence::PlayExit() {
    platform::RigidBody* body = PlayerBody();
    platform::Transform* player = body ? &body->GetTransform() : nullptr;
    platform::Transform* balloon = hotBalloon.Get();

    SetPlayerControl(false);
    if (player && balloon) {
        // Unlike at entry, the local position is not reset here: the boarding step walks the
        // character from where it stands to the balloon's origin.
        player->SetParent(balloon, true);
        player->LookAt(balloon->Position());
    }
    if (PlayerAnimation* animation = playerAnimation.Get()) animation->PlayWalk();
    SetBalloonCamActive(true);
    const std::string key = SAVE_KEY();
    // Without a stored flag, the next visit to this level follows the scene's own flag again.
    if (!key.empty()) platform::SaveService::Store(GetWorld()).Delete(key);

    // An entry flight still running (a level completed within its first second) ends here, so
    // that its last step cannot hand control back in the middle of the exit.
    tween::SequenceTween& flight = tween::SequenceTween::NewOrResetSequence(seq);
    const platform::Ref<LevelSequence> self(*this);
    if (player && balloon) {
        TweenExt::AppendTo(TweenExt::TweenLocalPos(*player, Vec3(0), BOARD_SECONDS), flight);
    } else {
        flight.AddTime(BOARD_SECONDS);
    }
    flight.AddCallback([self] {
        if (LevelSequence* s = self.Get()) {
            if (PlayerAnimation* animation = s->playerAnimation.Get()) animation->PlayIdle();
        }
    });
    if (player && balloon) {
        // Turns the character from facing the balloon to the balloon's own orientation.
        TweenExt::AppendTo(TweenExt::TweenAngleLocal(*player, Vec3(0), TURN_SECONDS), flight);
    } else {
        flight.AddTime(TURN_SECONDS);
    }
    // Read before the rise is added: the length so far is boarding plus turning, which is the
    // moment the rise begins.
    const float riseStart = flight.totalTime;
    if (balloon) {
        // Measured from the height at this moment. A landed balloon at 0 with a start height of 10
        // rises to 10; one caught at 3 by an early completion rises to 13.
        const float top = balloon->LocalPosition().y + balloonStartHeight;
        TweenExt::AppendTo(TweenExt::TweenLocalPosY(*balloon, top, RISE_SECONDS).SetEase(TweenEase::InSine),
                           flight);
    } else {
        flight.AddTime(RISE_SECONDS);
    }
    if (platform::UIImage* cover = blackCover.Get()) {
        // Shown clear at once, darkening from the start of the rise.
        platform::TweenDescriptor& fade = FadeCover(*cover, Vec2(0, 1), EXIT_FADE_SECONDS);
        TweenExt::setTweenId(fade, coverTween);
        // Joining starts the fade together with the rise, the step added last. Without a balloon
        // there is only a wait and no tween to join, so the fade runs on its own with the same
        // start time as its delay.
        if (balloon) {
            TweenExt::JoinTo(fade, flight);
        } else {
            fade.SetDelay(riseStart);
        }
    }
    flight.AddCallback([self] {
        if (self.IsAlive()) LoadNextLevel();
    });
}

void LevelSequence::LoadNextLevel() {
    // A scene running without a loaded launcher starts over instead of moving on.
    if (GameLauncher::isLoaded()) {
        GameLauncher::LoadNextLevel();
    } else {
        lib::GameUtil::ReloadScene();
    }
}

// The player is whatever body the joystick drives. A missing joystick and one without a target
// both give null, and the flights then run without a character.
platform::RigidBody* LevelSequence::PlayerBody() const {
    const JoystickInput* input = joystickInput.Get();
    return input ? input->target.Get() : nullptr;
}

void LevelSequence::SetPlayerControl(bool enabled) const {
    if (JoystickInput* input = joystickInput.Get()) input->SetEnabled(enabled);
    // Kinematic is the reverse of control: during a flight the tweens place the character, and
    // afterwards physics does.
    if (platform::RigidBody* body = PlayerBody()) body->SetKinematic(!enabled);
    if (PlayerAnimation* animation = playerAnimation.Get()) animation->SetEnabled(enabled);
}

void LevelSequence::SetBalloonCamActive(bool active) const {
    if (platform::SceneObject* cam = balloonCam.Get()) cam->SetActive(active);
}

// Gathers the missing names into a single warning, such as "blackCover, hotBalloon", and lets the
// level go on. Init calls it even when no entry will play, because the exit needs the same pieces.
void LevelSequence::ReportMissingPieces() const {
    std::string missing;
    const auto note = [&missing](bool present, const char* name) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    note(blackCover.IsAlive(), "blackCover");
    note(balloonCam.IsAlive(), "balloonCam");
    note(PlayerBody() != nullptr, "joystickInput with a target");
    note(playerAnimation.IsAlive(), "playerAnimation");
    note(hotBalloon.IsAlive(), "hotBalloon");
    note(playerSpawnPos.IsAlive(), "playerSpawnPos");
    if (missing.empty()) return;
    platform::LogWarning("LevelSequence on '{}': no {}; the flights skip what needs them",
                         GetSceneObject().GetName(), missing);
}

}  // namespace sw::game
