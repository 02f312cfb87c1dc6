#include "lib/RegisterLibTypes.h"

#include "lib/feedback/Audio.h"
#include "lib/feedback/AudioNode.h"
#include "lib/feedback/RisingPitch.h"
#include "lib/feedback/Vibrator.h"
#include "lib/input/CheckFirstInput.h"
#include "lib/input/Direction.h"
#include "lib/input/Drag.h"
#include "lib/input/InputBuffer.h"
#include "lib/input/SwipeWrapper.h"
#include "lib/motion/CurvyTracing.h"
#include "lib/motion/LastPos.h"
#include "lib/motion/Tracing.h"
#include "lib/util/CheckResetScene.h"
#include "lib/util/OverlapSphere.h"
#include "lib/util/RayCast.h"

namespace sw::lib {

void RegisterLibTypes(platform::TypeRegistry& registry) {
    registry.Register<CurvyTracing>("CurvyTracing");
    registry.Register<Tracing>("Tracing");
    registry.Register<LastPos>("LastPos");

    registry.Register<GameInput::Drag>("GameInput.Drag");
    registry.Register<GameInput::Direction>("GameInput.Direction");
    registry.Register<SwipeWrapper>("SwipeWrapper");
    registry.Register<CheckFirstInput>("CheckFirstInput");
    registry.Register<InputBuffer>("InputBuffer");

    registry.Register<Vibrator>("Vibrator");
    registry.Register<RisingPitch>("RisingPitch");
    registry.Register<AudioNode>("AudioNode");
    registry.Register<Audio>("Audio");

    registry.Register<OverlapSphere>("OverlapSphere");
    registry.Register<RayCast>("RayCast");
    registry.Register<CheckResetScene>("CheckResetScene");
}

}  // namespace sw::lib
