// Every unit is one item in exactly one place. A scripted character walks a circle, picks loose
// items up and trades with three facilities (collect, donate, feed a machine) at random frames,
// so that many flights are under way at once, items are sent on while still flying, and the
// stack's gaps close while items land. After every frame the wallet matches the stack kind by
// kind, each facility's record matches its pile, and every live item is found in exactly one
// place, with the destroyed ones accounted for as delivered.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/economy/ResourcePile.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "lib/motion/CurvyTracing.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/game/ItemLevel.h"

namespace sw::game {
namespace {

using platform::Ref;
using platform::Transform;
using platform::Vec3;
using test_level::ItemLevel;
using test_level::Json;

// The part of a facility these trades need: its pile and the record of its amount. Like the real
// facilities, it tests before each transfer and updates its record around the pile's calls.
class DepotFacility : public platform::Behaviour {
  public:
    Ref<ResourcePile> pile;
    std::int32_t amount = 0;

    void Begin(ResourcePile& itsPile, std::int32_t saved, std::int32_t capacity) {
        pile = Ref<ResourcePile>(itsPile);
        amount = saved;
        itsPile.SetMaxAmount(capacity);
        itsPile.InitRes(saved);
    }
    [[nodiscard]] ResourceType Kind() const { return pile->resType; }

    bool TakeFromPlayer() {
        PlayerResourceStack& stack = *PlayerResourceStack::instance;
        if (!PlayerRes::HasRes(Kind()) || pile->isFull()) return false;
        ResourceObject* item = stack.GetLastRes(Kind());
        if (!item) return false;
        stack.DonateRes(*item);
        ++amount;
        pile->ReceiveRes(*item);
        return true;
    }
    bool GiveToPlayer() {
        if (amount <= 0 || PlayerResourceStack::instance->IsFull()) return false;
        --amount;
        pile->SendToPlayer();
        return true;
    }
    // Returns the item sent, so that the test can follow it to its end.
    ResourceObject* FeedMachine(Transform& machine) {
        if (amount <= 0) return nullptr;
        ResourceObject* top = pile->objectList.back().Get();
        --amount;
        pile->SendRes(machine);
        return top;
    }
};

constexpr int DROPPED = 6;
constexpr float PATH_RADIUS = 3;
constexpr float PATH_SPEED = 0.7f;  // radians per second

ItemLevel TradingLevel() {
    ItemLevel level;
    level.wallet = {{"Coin", 3}, {"RawSugar", 4}};
    level.stackCount = 12;
    auto pileAt = [](const char* name, Vec3 at, const char* kind, int countX) {
        return Json{
            {"name", name},
            {"transform", {{"position", {at.x, at.y, at.z}}}},
            {"components", Json::array({{{"type", "ResourcePile"}, {"resType", kind}, {"countX", countX}}})}};
    };
    level.extra.push_back(pileAt("Field", {8, 0, 0}, "RawSugar", 5));
    level.extra.push_back(pileAt("Store", {-8, 0, 0}, "RawSugar", 2));
    level.extra.push_back(pileAt("Bank", {0, 0, 8}, "Coin", 3));
    level.extra.push_back({{"name", "Machine"}, {"transform", {{"position", {0, 1, -8}}}}});
    return level;
}

struct Conservation : test_level::ItemWorld {
    void SetUp() override {
        lib::CurvyTracing::SeedRandom(11);
        Load(TradingLevel());
        field = &Depot("Field", 15, 30);
        store = &Depot("Store", 0, 8);
        bank = &Depot("Bank", 6, 20);
        for (const auto& [kind, units] : PlayerRes::instance->saveResources)
            initial[kind] += units;
        for (const DepotFacility* depot : {field, store, bank})
            initial[depot->Kind()] += depot->amount;
        // Loose sugar on the character's path, as a harvested plant drops it.
        for (int i = 0; i < DROPPED; ++i) {
            const float angle = 0.6f + static_cast<float>(i) * 0.9f;
            ResourceObject* item =
                ResourceObject::Spawn(ResourceType::RawSugar, Root("Ground").GetTransform());
            item->GetTransform().SetParent(nullptr, true);
            item->GetTransform().SetPosition(
                Vec3{PATH_RADIUS * std::cos(angle), 0.6f, PATH_RADIUS * std::sin(angle)});
            ResourceObjectRigidBody::MakePhysicsPickable(*item);
            initial[ResourceType::RawSugar] += 1;
        }
    }
    DepotFacility& Depot(const char* name, std::int32_t saved, std::int32_t capacity) {
        platform::SceneObject& object = Root(name);
        auto& depot = object.AddComponent<DepotFacility>();
        depot.Begin(*object.GetComponent<ResourcePile>(), saved, capacity);
        return depot;
    }
    void Walk() {
        const float angle = PATH_SPEED * t.world.GetTime().time;
        Transform& player = Root("Player").GetTransform();
        player.SetPosition(Vec3{PATH_RADIUS * std::cos(angle), 0, PATH_RADIUS * std::sin(angle)});
        player.SetEulerAngles(Vec3{0, -angle * 57.29578f, 0});
    }
    void Trade(int action) {
        switch (action) {
            case 0:
                counted["collect"] += field->GiveToPlayer();
                break;
            case 1:
                counted["collect"] += store->GiveToPlayer();
                break;
            case 2:
                counted["collect"] += bank->GiveToPlayer();
                break;
            case 3:
                counted["donate"] += store->TakeFromPlayer();
                break;
            case 4:
                counted["donate"] += field->TakeFromPlayer();
                break;
            case 5:
                counted["donate"] += bank->TakeFromPlayer();
                break;
            default:
                if (ResourceObject* sent = store->FeedMachine(Root("Machine").GetTransform())) {
                    toMachine.emplace_back(*sent);
                    ++counted["feed"];
                }
        }
    }

    // Every invariant of the economy's items, after a frame.
    void CheckEveryUnit(int frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::map<const ResourceObject*, std::string> place;
        auto put = [&](const ResourceObject* item, const std::string& where) {
            ASSERT_NE(item, nullptr) << where << " holds a destroyed item";
            const auto [it, fresh] = place.emplace(item, where);
            EXPECT_TRUE(fresh) << "an item is both in " << it->second << " and in " << where;
        };

        std::map<ResourceType, int> units;
        PlayerResourceStack& stack = Stack();
        for (const auto& ref : stack.resources) {
            put(ref.Get(), "the stack");
            if (ref) ++units[ref->type];
        }
        for (const auto& [kind, count] : PlayerRes::instance->saveResources)
            EXPECT_EQ(count, StackCountOf(kind))
                << "wallet and stack disagree on " << platform::EnumName(kind);

        for (const DepotFacility* depot : {field, store, bank}) {
            EXPECT_EQ(depot->amount, depot->pile->count()) << depot->GetSceneObject().GetName();
            for (const auto& ref : depot->pile->objectList) {
                put(ref.Get(), depot->GetSceneObject().GetName());
                if (ref) ++units[ref->type];
            }
        }
        // A delivered item is used up: back in its pool (where the next spawn may take it again,
        // so it leaves this list at once) or destroyed.
        std::erase_if(toMachine, [this](const Ref<ResourceObject>& ref) {
            const ResourceObject* item = ref.Get();
            const platform::ObjectPool* pool = item ? item->pool.Get() : nullptr;
            const bool usedUp = !item || (pool && !pool->IsSpawned(item->GetSceneObject()));
            delivered += usedUp ? 1 : 0;
            return usedUp;
        });
        for (const auto& ref : toMachine) {
            EXPECT_TRUE(ref->IsFlying()) << "an item bound for the machine is only ever in flight";
            put(ref.Get(), "the flight to the machine");
            ++units[ref->type];
        }
        units[ResourceType::RawSugar] += delivered;

        int onGround = 0;
        int flying = 0;
        for (const ResourceObject* item : t.world.FindObjectsOfType<ResourceObject>()) {
            flying += item->IsFlying() ? 1 : 0;
            const bool loose = item->GetSceneObject().GetComponent<ResourceObjectRigidBody>() != nullptr;
            if (place.count(item)) {
                EXPECT_FALSE(loose) << "an item in " << place[item] << " is still a loose body";
                continue;
            }
            EXPECT_TRUE(loose) << "an item that is nowhere: lost from every list";
            EXPECT_FALSE(item->IsFlying());
            ++onGround;
            ++units[item->type];
        }
        EXPECT_EQ(place.size() + static_cast<std::size_t>(onGround),
                  t.world.FindObjectsOfType<ResourceObject>().size());
        for (const auto& [kind, total] : initial)
            EXPECT_EQ(units[kind], total) << "units of " << platform::EnumName(kind) << " made or lost";

        peakFlying = std::max(peakFlying, flying);
        peakTweens = std::max(peakTweens, platform::TweenEngine::Of(t.world).LiveTweenCount());
    }

    DepotFacility* field = nullptr;
    DepotFacility* store = nullptr;
    DepotFacility* bank = nullptr;
    std::map<ResourceType, int> initial;
    std::vector<Ref<ResourceObject>> toMachine;
    int delivered = 0;  // items of toMachine used up so far
    std::map<std::string, int> counted;
    int peakFlying = 0;
    int peakTweens = 0;
};

TEST_F(Conservation, EveryUnitIsInExactlyOnePlaceAtEveryFrame) {
    std::mt19937 script(2024);
    std::uniform_real_distribution<float> chance(0, 1);
    std::uniform_int_distribution<int> action(0, 6);
    CheckEveryUnit(0);
    constexpr int FRAMES = 1800;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        Walk();
        const float roll = chance(script);
        const int trades = roll < 0.55f ? 0 : roll < 0.9f ? 1 : 4;
        for (int i = 0; i < trades; ++i)
            Trade(action(script));
        t.Step();
        CheckEveryUnit(frame);
        if (HasFailure()) break;
    }
    // Then everything comes to rest where its list says it is.
    t.StepSeconds(2);
    CheckEveryUnit(FRAMES + 1);
    for (std::size_t k = 0; k < Stack().resources.size(); ++k) {
        const ResourceObject& item = *Stack().resources[k];
        EXPECT_FALSE(item.IsFlying());
        EXPECT_EQ(item.GetTransform().Parent(), Stack().anchors[k].Get()) << "stack item " << k;
    }
    for (const DepotFacility* depot : {field, store, bank}) {
        for (std::size_t i = 0; i < depot->pile->objectList.size(); ++i) {
            const ResourceObject& item = *depot->pile->objectList[i];
            EXPECT_FALSE(item.IsFlying());
            EXPECT_EQ(item.GetTransform().Parent(), depot->pile->anchors[i].Get())
                << depot->GetSceneObject().GetName() << " item " << i;
        }
    }

    // The script did what it is meant to: trades of every sort, pickups, crowded skies.
    EXPECT_GT(counted["collect"], 100);
    EXPECT_GT(counted["donate"], 100);
    EXPECT_GT(counted["feed"], 5);
    int stillLoose = 0;
    for (const ResourceObject* item : t.world.FindObjectsOfType<ResourceObject>())
        stillLoose += item->GetSceneObject().GetComponent<ResourceObjectRigidBody>() ? 1 : 0;
    EXPECT_LT(stillLoose, DROPPED) << "the character picked some loose items up";
    EXPECT_GE(peakFlying, 8);
    EXPECT_LT(peakTweens, platform::TweenEngine::Of(t.world).TweenCapacity());
    RecordProperty("peakFlying", peakFlying);
    RecordProperty("peakTweens", peakTweens);
    std::printf("peak items in flight %d, peak live tweens %d\n", peakFlying, peakTweens);
}

}  // namespace
}  // namespace sw::game
