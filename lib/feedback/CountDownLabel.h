#pragma once
// A countdown on a user-interface text: shows its texts one a second ("3", "2", "1", "Go!"),
// broadcasts `endEvent` with its UID as the data when the last one shows, and clears the text a
// second later. With a UID it starts by itself on every broadcast of `startEvent`.
//
//   TweenExt::Dispatch(*this, GameEvent::CountDownStart);   // starts every countdown with a UID
//   countdown.StartCountDown();                             // or one directly (restarts it)

#include <string>
#include <vector>

#include "lib/feedback/GameEventNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIText.h"
#include "tween/GameEvent.h"
#include "tween/TweenID.h"

namespace sw::lib {

class CountDownLabel : public platform::Behaviour {
  public:
    static constexpr float STEP_TIME = 1;

    platform::Ref<platform::UIText> label;
    std::vector<std::string> stringList;
    // Empty: the label does not listen for its start event.
    std::string UID;
    tween::GameEvent startEvent = tween::GameEvent::CountDownStart;
    tween::GameEvent endEvent = tween::GameEvent::CountDownEnd;
    // The next text to show.
    int index = 0;
    tween::TweenID countDownTween;

    void StartCountDown();

    void Awake() override;

    static void Reflect(platform::TypeBuilder<CountDownLabel>& t) {
        t.Field("label", &CountDownLabel::label)
            .Field("stringList", &CountDownLabel::stringList)
            .Field("UID", &CountDownLabel::UID)
            .Field("startEvent", &CountDownLabel::startEvent)
            .Field("endEvent", &CountDownLabel::endEvent);
    }

  private:
    void UpdateText();
    void EndCountDown();
};

}  // namespace sw::lib
