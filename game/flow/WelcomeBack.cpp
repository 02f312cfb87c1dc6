/*
 * Adds up offline gains by kind and shows them as one toast. Note reaches the current banner
 * through the shared instance; the next Update turns the list into text and empties it.
 */
#include "game/flow/WelcomeBack.h"

#include <algorithm>

#include "game/economy/GainLabel.h"
#include "lib/feedback/Toast.h"
#include "platform/core/World.h"

namespace sw::game {

void WelcomeBack::Note(ResourceType type, std::int32_t amount) {
    WelcomeBack* self = instance.Get();
    // Without a live banner the amount is dropped, not kept for a later one.
    if (!self || amount <= 0) return;
    auto same = std::find_if(self->made_.begin(), self->made_.end(), [type](const auto& m) { return m.first == type; });
    if (same == self->made_.end())
        self->made_.emplace_back(type, amount);
    else
        same->second += amount;
}

std::string WelcomeBack::Text(const Made& made) {
    std::string gains;
    for (const auto& [type, amount] : made) {
        if (amount <= 0) continue;
        if (!gains.empty()) gains += ", ";
        gains += GainLabel::Text(type, amount);
    }
    return gains.empty() ? std::string{} : "Welcome back: " + gains;
}

void WelcomeBack::Awake() {
    // The newest banner takes over; gains noted on the older one are not carried across.
    if (WelcomeBack* older = instance.Get(); older && older != this) GetWorld().Destroy(*older);
    instance = *this;
}

void WelcomeBack::Update() {
    if (made_.empty()) return;
    const std::string text = Text(made_);
    made_.clear();
    if (!text.empty()) lib::Toast::Show(text);
}

}  // namespace sw::game
