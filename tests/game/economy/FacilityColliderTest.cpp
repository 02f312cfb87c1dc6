/*
 * Moves objects in and out of a trigger zone in a stepped world and checks which calls reach the
 * facility above it. ZoneScene builds the scene text around one fcType fragment, Zone loads it and
 * moves the bodies, and RecordingFacility keeps the calls it receives as strings, in order. Each
 * Zone holds its own world, so no calls carry over from one case to the next. The last two tests
 * turn to the fcType field: which JSON forms read as which bits, and how an unknown form fails the
 * scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/FCType.h"
#include "game/economy/FacilityCollider.h"
#include "platform/core/SceneObject.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using test::RecordingFacility;
using Calls = std::vector<std::string>;

// A factory with one zone two levels below it, the player (tagged, on a kinematic body) and a
// crate (an untagged body) waiting away from the zone.
std::string ZoneScene(const std::string& fcType) {
    // The fragment is spliced in as raw JSON, so a single name must bring its own quotes, while 5
    // or a list goes in as it stands.
    return R"({"objects": [
  {"name": "Factory", "components": [{"type": "RecordingFacility"}], "children": [
    {"name": "Zones", "children": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                      {"type": "FacilityCollider", "fcType": )" +
           fcType + R"(}]}]}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [-10, 0, 0]},
   "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                  {"type": "SphereCollider", "radius": 0.5}]},
  {"name": "Crate", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                  {"type": "SphereCollider", "radius": 0.5}]}
]})";
}

struct Zone {
    explicit Zone(const std::string& fcType) {
        RecordingFacility::Register();
        loaded = static_cast<bool>(t.LoadScene(ZoneScene(fcType)));
        // ASSERT macros cannot be used in a constructor, so a failed load is only noted here and
        // factory stays null. A test must assert loaded before it touches factory.
        if (!loaded) return;
        factory = t.world.FindRoot("Factory")->GetComponent<RecordingFacility>();
        t.Step();
    }
    // Puts the object into the zone (or back out) and lets a few physics steps see it.
    void Move(const char* name, bool inside) {
        // Outside means x = -10 for either object, so the crate, which starts at x = 10, ends up
        // on the player's side after its first visit. At that distance a sphere of radius 0.5 is
        // well clear of the box, which reaches 1 from its centre.
        t.world.FindRoot(name)->GetTransform().SetPosition({inside ? 0.0f : -10.0f, 0, 0});
        t.StepSeconds(0.1);
    }

    sw::test::TestWorld t;
    bool loaded = false;
    RecordingFacility* factory = nullptr;
};

struct DispatchCase {
    const char* fcType;
    Calls enter;
    Calls exit;
};

TEST(FacilityCollider, ThePlayerFiresTheZonesKindsInTheFixedOrderOnEnterAndOnExit) {
    // The row that lists the names backwards still expects Collect, Donate, Info, Upgrade, so the
    // order of calls does not come from the scene. The number 5 must act just like Collect and
    // Donate together.
    const DispatchCase cases[] = {
        {R"(["Collect", "Donate"])",
         {"CollectEnter Player", "DonateEnter Player"},
         {"CollectExit Player", "DonateExit Player"}},
        {"5", {"CollectEnter Player", "DonateEnter Player"}, {"CollectExit Player", "DonateExit Player"}},
        {R"("Info")", {"InfoEnter Player"}, {"InfoExit Player"}},
        {R"("Upgrade")", {"UpgradeEnter Player"}, {"UpgradeExit Player"}},
        {R"(["Upgrade", "Info", "Donate", "Collect"])",
         {"CollectEnter Player", "DonateEnter Player", "InfoEnter Player", "UpgradeEnter Player"},
         {"CollectExit Player", "DonateExit Player", "InfoExit Player", "UpgradeExit Player"}},
        {R"("None")", {}, {}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.fcType);
        Zone zone(c.fcType);
        ASSERT_TRUE(zone.loaded);

        zone.Move("Player", true);
        EXPECT_EQ(zone.factory->calls, c.enter);
        zone.t.StepSeconds(0.5);  // staying fires nothing more
        EXPECT_EQ(zone.factory->calls, c.enter);

        // Emptied so that the next comparison sees the exit calls alone.
        zone.factory->calls.clear();
        zone.Move("Player", false);
        EXPECT_EQ(zone.factory->calls, c.exit);
    }
}

TEST(FacilityCollider, ColliderWithoutThePlayerTagIsIgnored) {
    Zone zone(R"(["Collect", "Donate", "Info", "Upgrade"])");
    ASSERT_TRUE(zone.loaded);

    zone.Move("Crate", true);
    zone.Move("Crate", false);
    EXPECT_TRUE(zone.factory->calls.empty());

    // With the crate still inside, the player's visit alone is reported.
    zone.Move("Crate", true);
    zone.Move("Player", true);
    zone.Move("Crate", false);
    // No exit calls are expected, because the crate has left but the player is still inside.
    EXPECT_EQ(zone.factory->calls, (Calls{"CollectEnter Player", "DonateEnter Player", "InfoEnter Player",
                                          "UpgradeEnter Player"}));
}

TEST(FacilityCollider, TheZoneServesTheNearestFacilityAboveIt) {
    Zone zone(R"("Info")");
    ASSERT_TRUE(zone.loaded);
    // This is the zone's transform, found by a path relative to the factory. The Zones object in
    // between has no facility, so the lookup must climb past it.
    const auto* collider = zone.t.world.FindRoot("Factory")->GetTransform().Find("Zones/Zone");
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetSceneObject().GetComponent<FacilityCollider>()->GetFacility(), zone.factory);
}

TEST(FCTypeField, ScenesWriteANameAListOfNamesOrTheNumber) {
    using Codec = platform::FieldCodec<FCType>;
    struct Case {
        platform::Json written;
        FCType value;
    };
    const Case cases[] = {
        {"None", FCType::None},
        {"Donate", FCType::Donate},
        {"Info", FCType::Info},
        {{"Donate", "Collect"}, FCType::Collect | FCType::Donate},
        {{"Donate", "Upgrade", "Collect", "Info"}, static_cast<FCType>(15)},
        {16, static_cast<FCType>(16)},  // a bit no name covers stays a number
        {17, static_cast<FCType>(17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.dump());
        platform::NoReferenceReads noReferences;
        FCType read = FCType::None;
        Codec::Read(c.written, read, noReferences);
        EXPECT_EQ(read, c.value);
        // Starts at Info where read starts at None, so a Read that leaves its output untouched is
        // caught in both of those rows.
        FCType again = FCType::Info;
        Codec::Read(Codec::Write(c.value), again, noReferences);
        EXPECT_EQ(again, c.value) << "written as " << Codec::Write(c.value).dump();
    }
    FCType number = FCType::None;
    platform::NoReferenceReads noReferences;
    Codec::Read(5, number, noReferences);
    // Names are written as Donate then Collect, which differs from the order in which a zone fires
    // its calls.
    EXPECT_EQ(Codec::Write(number), platform::Json({"Donate", "Collect"}));
}

TEST(FCTypeField, AnUnknownKindIsASceneErrorNamingTheField) {
    RecordingFacility::Register();
    // Each fragment is valid JSON, so the failure comes from the field and not from parsing. A
    // number is accepted when it stands alone, but not as an entry of a list.
    for (const char* bad : {R"("Colect")", R"(["Collect", "Sell"])", R"(["Collect", 4])", "true"}) {
        SCOPED_TRACE(bad);
        sw::test::TestWorld t;
        const platform::Status status = t.LoadScene(ZoneScene(bad));
        ASSERT_FALSE(status);
        EXPECT_NE(status.ErrorMessage().find("fcType"), std::string::npos) << status.ErrorMessage();
    }
}

}  // namespace
}  // namespace sw::game
