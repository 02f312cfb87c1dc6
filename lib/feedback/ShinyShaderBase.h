#pragma once
// A light band that sweeps across a surface: the renderer on this object draws a band between two
// edge positions (0..1 across the surface, along the band's rotation), shifted by a texture
// offset, in the band colour. The components here only move those material properties; the lit
// shader draws the band wherever a material sets either edge.
//
// Every duration and delay is divided by `timeScale`, so one factor speeds a whole effect up.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "tween/TweenID.h"

namespace sw::lib {

class ShinyShaderBase : public platform::Behaviour {
  public:
    static constexpr std::string_view EDGE_1 = "EDGE_1";
    static constexpr std::string_view EDGE_2 = "EDGE_2";
    static constexpr std::string_view TEXTURE_OFFSET = "TEXTURE_OFFSET";
    static constexpr std::string_view TEXTURE_ROTATION = "TEXTURE_ROTATION";
    static constexpr std::string_view MAIN_COLOR = "MAIN_COLOR";
    static constexpr float blinkMidPos = 0.5f;

    float timeScale = 1;
    float shinyDuration = 0.3f;
    float blinkDuration = 0.45f;
    float contrastDelay = 0.14f;
    platform::Ref<platform::Renderer> mainRenderer;
    tween::TweenID edgeATween;
    tween::TweenID edgeBTween;

    [[nodiscard]] float _timeScale() const { return 1 / timeScale; }

    [[nodiscard]] float edgeStart() const;
    void edgeStart(float v);
    [[nodiscard]] float edgeEnd() const;
    void edgeEnd(float v);
    [[nodiscard]] float texOffset() const;
    void texOffset(float v);
    [[nodiscard]] float texRotation() const;
    void texRotation(float v);
    [[nodiscard]] platform::Color mainColor() const;
    void mainColor(const platform::Color& c);

    // Moves the trailing (EdgeStart) or leading (EdgeEnd) edge from startV to endV over 0.5 s
    // until the caller sets the time; the object hides itself when the move completes.
    platform::TweenDescriptor& EdgeStart(float startV, float endV);
    platform::TweenDescriptor& EdgeEnd(float startV, float endV);
    void Hide();

    static void Reflect(platform::TypeBuilder<ShinyShaderBase>& t) {
        t.Field("timeScale", &ShinyShaderBase::timeScale)
            .Field("shinyDuration", &ShinyShaderBase::shinyDuration)
            .Field("blinkDuration", &ShinyShaderBase::blinkDuration)
            .Field("contrastDelay", &ShinyShaderBase::contrastDelay);
    }

  protected:
    void Awake() override;
    [[nodiscard]] platform::Material* Mat() const;

  private:
    platform::TweenDescriptor& MoveEdge(std::string_view edge, float startV, float endV,
                                        tween::TweenID& handle);
};

}  // namespace sw::lib
