#pragma once
// A stand-in for any of the game manager's participants: it fills the slot of the kind it is
// given, records its calls in a shared log and writes one key per save.

#include <functional>
#include <string>
#include <vector>

#include "game/flow/IdleGameManager.h"
#include "game/flow/IdleParticipant.h"
#include "game/flow/IdleParticipantTable.h"
#include "platform/core/Behaviour.h"
#include "platform/save/SaveService.h"

namespace sw::game::fake {

using CallLog = std::vector<std::string>;

[[nodiscard]] inline std::string_view KindName(IdleParticipantKind kind) {
    return IDLE_PARTICIPANTS[static_cast<std::size_t>(kind)].name;
}

// The key a fake of this kind writes: the number of saves it has made.
[[nodiscard]] inline std::string FakeKey(IdleParticipantKind kind) {
    return "Fake/" + std::string(KindName(kind));
}

class FakeParticipant : public platform::Behaviour, public IdleParticipant {
  public:
    FakeParticipant(IdleParticipantKind kind, CallLog& log) : kind_(kind), log_(log) {}

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override { return kind_; }
    void Init() override {
        log_.push_back(std::string(KindName(kind_)) + ".Init");
        managerAtInit = IdleGameManager::instance;
    }
    void Save() override {
        log_.push_back(std::string(KindName(kind_)) + ".Save");
        platform::SaveService::Store(GetWorld()).SaveJson(FakeKey(kind_), ++saves);
        if (onSave) onSave();
    }

    int saves = 0;
    platform::Ref<IdleGameManager> managerAtInit;
    std::function<void()> onSave;

  private:
    IdleParticipantKind kind_;
    CallLog& log_;
};

}  // namespace sw::game::fake
