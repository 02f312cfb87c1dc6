#pragma once
// Something the player's farm tool can cut. The tool looks for it on the objects of the colliders
// its reach finds (those tagged "Crop"), so a harvestable thing carries the collider, the tag and
// this interface on one scene object.

namespace sw::game {

class Choppable {
  public:
    virtual ~Choppable() = default;

    // One hit of the tool.
    virtual void Chop() = 0;
};

}  // namespace sw::game
