/*
 * Maps the keys a scene uses for a research step to the struct's fields.
 */
#include "game/economy/ResearchEntry.h"

namespace sw::game {

void ResearchEntry::Describe(platform::StructBuilder<ResearchEntry>& b) {
    b.Field("resAmount", &ResearchEntry::resAmount)
        .Field("resType", &ResearchEntry::resType)
        .Field("sprite", &ResearchEntry::sprite);
}

}  // namespace sw::game
