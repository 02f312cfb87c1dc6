#pragma once
// A small concrete facility for the tests of the base: it records every operation the zones and
// the registry call, notes the record it sees before its first frame, and upgrades itself the way
// every concrete facility does.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/Facility.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenExt.h"

namespace sw::game::test {

class RecordingFacility : public Facility {
  public:
    // A scene field of the subclass's own: loading a saved record must leave it alone.
    std::string note;

    // "CollectEnter Player", "OnNoSaveData", "UnlockAtFirstTime", ... in call order.
    std::vector<std::string> calls;
    int unlockChecks = 0;
    std::optional<FacilityData> recordAtStart;

    void OnPlayerCollectEnter(platform::Collider& other) override { Zone("CollectEnter", other); }
    void OnPlayerCollectExit(platform::Collider& other) override { Zone("CollectExit", other); }
    void OnPlayerDonateEnter(platform::Collider& other) override { Zone("DonateEnter", other); }
    void OnPlayerDonateExit(platform::Collider& other) override { Zone("DonateExit", other); }
    void OnPlayerInfoEnter(platform::Collider& other) override { Zone("InfoEnter", other); }
    void OnPlayerInfoExit(platform::Collider& other) override { Zone("InfoExit", other); }
    void OnPlayerUpgradeEnter(platform::Collider& other) override { Zone("UpgradeEnter", other); }
    void OnPlayerUpgradeExit(platform::Collider& other) override { Zone("UpgradeExit", other); }

    void OnNoSaveData() override {
        calls.emplace_back("OnNoSaveData");
        Facility::OnNoSaveData();
    }
    void UnlockAtFirstTime() override { calls.emplace_back("UnlockAtFirstTime"); }
    void CheckUnlockBuilding() override {
        ++unlockChecks;
        Facility::CheckUnlockBuilding();
    }

    void Start() override { recordAtStart = mainData; }

    // Gains a level as the concrete facilities do and tells the level about it.
    void Upgrade() {
        if (isMaxLevel()) return;
        mainData.level += 1;
        SaveTimeStamp();
        ReadMainDataFromDataSheet();
        tween::TweenExt::Dispatch(*this, tween::GameEvent::FacilityUpgraded,
                                  std::any(static_cast<platform::Object*>(this)));
    }

    [[nodiscard]] int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    static void Reflect(platform::TypeBuilder<RecordingFacility>& t) {
        t.Base<Facility>().Field("note", &RecordingFacility::note);
    }

    // Scenes name it "RecordingFacility"; call before loading one.
    static void Register() {
        platform::TypeRegistry::Global().Register<RecordingFacility>("RecordingFacility");
    }

  private:
    void Zone(const char* operation, platform::Collider& other) {
        calls.push_back(std::string(operation) + " " + other.GetSceneObject().GetName());
    }
};

}  // namespace sw::game::test
