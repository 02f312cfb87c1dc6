#pragma once
// The scene-object tags that code tests for, so that a tag is spelled in one place.

namespace sw::lib {

struct Tag {
    Tag() = delete;

    // The character: facility zones react to it only.
    static constexpr const char* Player = "Player";
    // Harvestable plants: the farm tool cuts only these.
    static constexpr const char* Crop = "Crop";
};

}  // namespace sw::lib
