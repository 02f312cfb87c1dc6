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
#include "lib/motion/FollowPosition.h"
#include "lib/motion/FollowRotation.h"
#include "lib/motion/LastPos.h"
#include "lib/motion/LerpPoint.h"
#include "lib/motion/LookForward.h"
#include "lib/motion/ObjectErupt.h"
#include "lib/motion/PlaceOnSpline.h"
#include "lib/motion/ThrowMotion.h"
#include "lib/motion/Tracing.h"
#include "lib/motion/TweenPosition.h"
#include "lib/motion/TweenRotation.h"
#include "lib/motion/TweenStretch.h"
#include "lib/util/CheckResetScene.h"
#include "lib/util/CoolDown.h"
#include "lib/util/InstantiateChildren.h"
#include "lib/util/LevelListData.h"
#include "lib/util/OverlapSphere.h"
#include "lib/util/RagdollBody.h"
#include "lib/util/RagdollComponent.h"
#include "lib/util/RankManager.h"
#include "lib/util/RankUnit.h"
#include "lib/util/RayCast.h"
#include "lib/util/SelectionBase.h"
#include "lib/util/StringHolder.h"
#include "lib/util/TransformSaver.h"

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

    registry.Register<CoolDown>("CoolDown");
    registry.Register<TransformSaver>("TransformSaver");
    registry.Register<InstantiateChildren>("InstantiateChildren");
    registry.Register<RagdollBody>("RagdollBody");
    registry.Register<RagdollComponent>("RagdollComponent");
    registry.Register<LevelListData>("LevelListData");
    registry.Register<StringHolder>("StringHolder");
    registry.Register<SelectionBase>("SelectionBase");
    registry.Register<RankManager>("RankManager");
    registry.Register<RankUnit>("RankUnit");
    registry.Register<CheckResetScene>("CheckResetScene");

    registry.Register<FollowPosition>("FollowPosition");
    registry.Register<FollowRotation>("FollowRotation");
    registry.Register<LookForward>("LookForward");
    registry.Register<LerpPoint>("LerpPoint");
    registry.Register<PlaceOnSpline>("PlaceOnSpline");
    registry.Register<TweenStretch>("TweenStretch");
    registry.Register<TweenPosition>("TweenPosition");
    registry.Register<TweenRotation>("TweenRotation");
    registry.Register<ThrowMotion>("ThrowMotion");
    registry.Register<ObjectErupt>("ObjectErupt");
}

}  // namespace sw::lib
