/*
 * Checks the Esc button on each Update and answers with a scene reload or a LevelReset event, as
 * OnReset selects.
 */
#include "lib/util/CheckResetScene.h"

#include "lib/input/Button.h"
#include "lib/util/GameUtil.h"
#include "tween/TweenExt.h"

namespace sw::lib {

void CheckResetScene::Update() {
    if (!GameInput::Button::Esc()) return;
    if (OnReset == Type::ReloadScene)
        GameUtil::ReloadScene();
    else
        tween::TweenExt::Dispatch(*this, tween::GameEvent::LevelReset);
}

}  // namespace sw::lib
