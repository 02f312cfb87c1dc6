#include <gtest/gtest.h>

#include <string>

#include "game/flow/SaveKeys.h"

namespace sw::game {
namespace {

// Saved files are read back by these exact strings; a changed key loses the stored value.
TEST(SaveKeys, KeysMatchWhatSavedFilesHold) {
    EXPECT_EQ(SaveKeys::LEVEL_INDEX, "GameLauncher/LevelIndex");
    EXPECT_EQ(SaveKeys::FARM_TOOL_LEVEL, "PlayerAbilities/FARMTOOL");
    EXPECT_EQ(SaveKeys::MOVEMENT_LEVEL, "PlayerAbilities/MOVEMENT");
    EXPECT_EQ(SaveKeys::STACK_COUNT_LEVEL, "PlayerAbilities/STACKCOUNT");

    const std::string id = "0f8e3c2a-1b4d-4e5f-9a6b-7c8d9e0f1a2b";
    EXPECT_EQ(SaveKeys::Facility(id), "Facility/" + id);
    EXPECT_EQ(SaveKeys::PlayerRes(id), "PlayerRes/" + id);
    EXPECT_EQ(SaveKeys::LevelSequence(id), "LevelSequence/" + id);
    EXPECT_EQ(SaveKeys::Tutorial(id), "Tutorial/" + id);
    EXPECT_EQ(SaveKeys::RandomMat(id), "RandomMat/" + id);
}

}  // namespace
}  // namespace sw::game
