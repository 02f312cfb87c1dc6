/*
 * Enters the library's types into the type registry it is given, each under a fixed text name. The
 * work is one straight run of Register calls, with no branch, no state kept here and no object of
 * the listed types made. Each call pairs a C++ type, known through the includes above, with a
 * string written out by hand. A new type therefore needs both its header and a line of its own in
 * the list.
 */
#include "lib/RegisterLibTypes.h"

#include "lib/camera/DollyZoom.h"
#include "lib/camera/ScreenShake.h"
#include "lib/feedback/Audio.h"
#include "lib/feedback/AudioNode.h"
#include "lib/feedback/Blip.h"
#include "lib/feedback/CanvasFlicker.h"
#include "lib/feedback/ColorFlicker.h"
#include "lib/feedback/CountDownLabel.h"
#include "lib/feedback/EdgeArrow.h"
#include "lib/feedback/Flicker.h"
#include "lib/feedback/LabelPool.h"
#include "lib/feedback/LerpMaterial.h"
#include "lib/feedback/ModelFlicker.h"
#include "lib/feedback/MovingTexture.h"
#include "lib/feedback/PointerGUI.h"
#include "lib/feedback/RectangleProgressBar.h"
#include "lib/feedback/RisingPitch.h"
#include "lib/feedback/ScaleFlicker.h"
#include "lib/feedback/SceneEffectBehavior.h"
#include "lib/feedback/SceneLabel.h"
#include "lib/feedback/SceneLabelAgent.h"
#include "lib/feedback/SceneLabelManager.h"
#include "lib/feedback/ShapeLine.h"
#include "lib/feedback/ShinyShader.h"
#include "lib/feedback/ShinyShaderBase.h"
#include "lib/feedback/ShinyShell.h"
#include "lib/feedback/Toast.h"
#include "lib/feedback/TweenLabel.h"
#include "lib/feedback/Vibrator.h"
#include "lib/feedback/VisualFocus.h"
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

// The names are plain literals, not derived from the classes: renaming a class in C++ leaves its
// registered name as it was, and changing a literal changes the name even though the class stays
// the same. Treat the two as separate edits, and keep a literal stable wherever something refers
// to the type by it.
void RegisterLibTypes(platform::TypeRegistry& registry) {
    registry.Register<CurvyTracing>("CurvyTracing");
    registry.Register<Tracing>("Tracing");
    registry.Register<LastPos>("LastPos");

    // These two are reached through GameInput, and their registered names keep that qualifier with
    // a dot in place of the C++ double colon. The short names Drag and Direction are not entered
    // here.
    registry.Register<GameInput::Drag>("GameInput.Drag");
    registry.Register<GameInput::Direction>("GameInput.Direction");
    registry.Register<SwipeWrapper>("SwipeWrapper");
    registry.Register<CheckFirstInput>("CheckFirstInput");
    registry.Register<InputBuffer>("InputBuffer");

    registry.Register<Vibrator>("Vibrator");
    registry.Register<RisingPitch>("RisingPitch");
    // AudioNode finds its RisingPitch on its own object by type, so a working node needs both of
    // these types, plus a platform AudioSource, which this list does not register.
    registry.Register<AudioNode>("AudioNode");
    // Listed like the others although no scene has to place it: the first Audio::Play makes the
    // object that carries it.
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

    // Of the camera helpers only these two are behaviours that sit on an object. TimeScale is
    // absent because it has static members only and a deleted constructor, so there is never an
    // instance to register.
    registry.Register<DollyZoom>("DollyZoom");
    registry.Register<ScreenShake>("ScreenShake");

    registry.Register<Flicker>("Flicker");
    registry.Register<ColorFlicker>("ColorFlicker");
    registry.Register<CanvasFlicker>("CanvasFlicker");
    registry.Register<ModelFlicker>("ModelFlicker");
    registry.Register<ScaleFlicker>("ScaleFlicker");
    registry.Register<LerpMaterial>("LerpMaterial");
    registry.Register<SceneEffectBehavior>("SceneEffectBehavior");
    registry.Register<Blip>("Blip");
    registry.Register<VisualFocus>("VisualFocus");
    registry.Register<ShinyShaderBase>("ShinyShaderBase");
    registry.Register<ShinyShader>("ShinyShader");
    registry.Register<ShinyShell>("ShinyShell");
    registry.Register<MovingTexture>("MovingTexture");
    registry.Register<ShapeLine>("ShapeLine");
    registry.Register<TweenLabel>("TweenLabel");
    registry.Register<LabelPool>("LabelPool");
    registry.Register<Toast>("Toast");
    registry.Register<EdgeArrow>("EdgeArrow");
    // No include above is named after ProgressBar, so its declaration arrives through one of the
    // other headers. Removing an include that seems unused can break this line.
    registry.Register<ProgressBar>("ProgressBar");
    registry.Register<RectangleProgressBar>("RectangleProgressBar");
    // ThrowMotion and ObjectErupt come from the motion headers but are registered here among the
    // feedback types, so look through the whole list before adding a type that seems to be absent.
    registry.Register<ThrowMotion>("ThrowMotion");
    registry.Register<ObjectErupt>("ObjectErupt");
    registry.Register<CountDownLabel>("CountDownLabel");
    registry.Register<PointerGUI>("PointerGUI");
    registry.Register<SceneLabelManager>("SceneLabelManager");
    registry.Register<SceneLabelAgent>("SceneLabelAgent");
    // The game registers its own SceneLabel under the plain name.
    registry.Register<SceneLabel>("Lib.SceneLabel");
}

}  // namespace sw::lib
