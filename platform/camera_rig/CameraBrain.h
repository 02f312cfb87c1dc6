#pragma once
// The brain sits on the main camera's object and shows the live virtual camera (see
// VirtualCamera.h): each frame it writes that camera's pose to its own transform, plus the shake
// of the camera impulses in flight. When another virtual camera becomes live it blends there
// from wherever the view is (so a switch during a blend stays smooth) over `blendTime` seconds;
// the very first camera is cut to. With no live virtual camera the view stays where it was.
//
// The lens is kept here (CurrentLens) for whatever draws the view to take.

#include <cstdint>

#include "platform/camera_rig/CameraState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class VirtualCamera;

enum class CameraBlendStyle : std::uint8_t { Cut, Linear, EaseInOut };

template <>
struct EnumNames<CameraBlendStyle> {
    static constexpr std::pair<CameraBlendStyle, std::string_view> values[] = {
        {CameraBlendStyle::Cut, "Cut"},
        {CameraBlendStyle::Linear, "Linear"},
        {CameraBlendStyle::EaseInOut, "EaseInOut"}};
};

class CameraBrain : public Behaviour {
  public:
    float blendTime = 0.5f;
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
    // Blends on through a paused time scale.
    bool ignoreTimeScale = false;

    [[nodiscard]] const Lens& CurrentLens() const { return view_.lens; }
    // The view without the shake.
    [[nodiscard]] const CameraState& CurrentState() const { return view_; }
    [[nodiscard]] VirtualCamera* LiveCamera() const;
    [[nodiscard]] bool IsBlending() const { return blending_; }

    // Chooses, blends and writes the view (the rig calls it once a frame).
    void UpdateView();

    static void Reflect(TypeBuilder<CameraBrain>& t) {
        t.Field("blendTime", &CameraBrain::blendTime)
            .Field("blendStyle", &CameraBrain::blendStyle)
            .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] float BlendWeight() const;

    Ref<VirtualCamera> live_;
    CameraState view_;
    CameraState blendFrom_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasView_ = false;
};

}  // namespace sw::platform
