#pragma once
// The scene names of the broadcast events, for components that configure which event they send
// or listen to.

#include "platform/scene/FieldCodec.h"
#include "tween/GameEvent.h"

template <>
struct sw::platform::EnumNames<sw::tween::GameEvent> {
    using E = sw::tween::GameEvent;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::CountDownStart, "CountDownStart"},
        {E::CountDownEnd, "CountDownEnd"},
        {E::LevelStart, "LevelStart"},
        {E::LevelFail, "LevelFail"},
        {E::LevelComplete, "LevelComplete"},
        {E::LevelReset, "LevelReset"},
        {E::PlayerCollectRes, "PlayerCollectRes"},
        {E::PlayerAbilityUpgrade, "PlayerAbilityUpgrade"},
        {E::PlayerResUpdate, "PlayerResUpdate"},
        {E::FacilityUpgraded, "FacilityUpgraded"},
    };
};
