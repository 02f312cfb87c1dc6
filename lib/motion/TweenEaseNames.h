/*
 * Gives the tween components a table that pairs ease values with the text scenes use for them, by
 * specializing EnumNames for TweenEase.
 */
#pragma once
// Scene names of the tweening engine's eases ("OutElastic", "InOutSine", ...), for the tween
// components whose ease is configured in the scene.

#include "platform/scene/FieldCodec.h"
#include "platform/tween_engine/TweenEase.h"

// Headers whose Reflect registers a TweenEase field include this one, so that the specialization
// is known where the field's codec needs it.
template <>
struct sw::platform::EnumNames<sw::platform::TweenEase> {
    using E = sw::platform::TweenEase;
    // Each string repeats its enumerator's spelling. Scenes hold these strings, so changing one
    // would orphan the scenes that use it, and an added ease needs its own pair here.
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Linear, "Linear"},
        {E::InSine, "InSine"},
        {E::OutSine, "OutSine"},
        {E::InOutSine, "InOutSine"},
        {E::InQuad, "InQuad"},
        {E::OutQuad, "OutQuad"},
        {E::InOutQuad, "InOutQuad"},
        {E::InCubic, "InCubic"},
        {E::OutCubic, "OutCubic"},
        {E::InOutCubic, "InOutCubic"},
        {E::InQuart, "InQuart"},
        {E::OutQuart, "OutQuart"},
        {E::InOutQuart, "InOutQuart"},
        {E::InQuint, "InQuint"},
        {E::OutQuint, "OutQuint"},
        {E::InOutQuint, "InOutQuint"},
        {E::InExpo, "InExpo"},
        {E::OutExpo, "OutExpo"},
        {E::InOutExpo, "InOutExpo"},
        {E::InCirc, "InCirc"},
        {E::OutCirc, "OutCirc"},
        {E::InOutCirc, "InOutCirc"},
        {E::InBounce, "InBounce"},
        {E::OutBounce, "OutBounce"},
        {E::InOutBounce, "InOutBounce"},
        {E::InBack, "InBack"},
        {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},
        {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"},
        {E::InOutElastic, "InOutElastic"},
        {E::Shake, "Shake"},
    };
};
