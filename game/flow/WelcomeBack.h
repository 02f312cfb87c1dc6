#pragma once
// The banner on returning to a level after time away: what the factories and the market made
// meanwhile ("Welcome back: +12 candy, +30 coins"). Facilities report their offline catch-up as
// they start; the banner goes up on the first frame after, and not at all when nothing was made.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/ResourceType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class WelcomeBack : public platform::Behaviour {
  public:
    using Made = std::vector<std::pair<ResourceType, std::int32_t>>;

    static inline platform::Ref<WelcomeBack> instance;

    // A facility's catch-up made `amount` of `type`; kept for the banner when the level has one.
    static void Note(ResourceType type, std::int32_t amount);
    // Kinds in the order first made, amounts added up, words from the catalogue; empty when
    // nothing was made.
    [[nodiscard]] static std::string Text(const Made& made);

    [[nodiscard]] const Made& made() const { return made_; }

    void Awake() override;
    void Update() override;

  private:
    Made made_;
};

}  // namespace sw::game
