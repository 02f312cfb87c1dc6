#pragma once
// A scripted player for the shipped levels, to show that each can be finished and how long that
// takes. It plays as a decent player would: it walks in straight lines at the character's
// movement speed with a finger on the screen (as steering does) and lets go where it stops, waits
// while the game holds the controls (balloon flights, camera looks), and plays in rounds: empty
// the chest, pay research steps and the door whenever it holds their price, buy the cheap
// upgrades, harvest, feed every factory, collect their products, feed every market, collect the
// coins. It reads the game's state the way a player reads the screen.
//
// With SW_PLAY_TRACE set in the environment it prints one line per walk (when, where to, what it
// holds): the way to see where a level's time goes when tuning its economy.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/FactoryFC.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/economy/TreasureFC.h"
#include "game/flow/PointingArrow.h"
#include "game/flow/Tutorial.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace sw::app::test_play {

using game::ResourceType;
using platform::Vec3;

class ScriptedPlayer {
  public:
    // An upgrade is bought while the door is still hidden, or when it costs at most this share of
    // what the door still asks.
    static constexpr double UPGRADE_SHARE = 0.25;

    explicit ScriptedPlayer(test::TestWorld& t) : t_(t) {}

    // Plays the running level until its door completes it; the simulated seconds that took, or
    // nothing when `limitSeconds` ran out first.
    std::optional<double> PlayToTheDoor(double limitSeconds) {
        const double start = Now();
        end_ = start + limitSeconds;
        while (Now() < end_ && !Completed()) {
            if (!PlayRound()) t_.Step();  // nothing to do this round: let production run
        }
        if (!Completed()) return std::nullopt;
        return Now() - start;
    }

    // Walks wherever the tutorial's arrow points and stands there until it points elsewhere, the
    // way a new player follows it; the simulated seconds until the tutorial ended, or nothing when
    // `limitSeconds` ran out first (the arrow left the player waiting for ever).
    std::optional<double> FollowTheArrow(const game::Tutorial& tutorial, double limitSeconds) {
        const double start = Now();
        end_ = start + limitSeconds;
        while (Now() < end_ && tutorial.stepIndex < game::Tutorial::LAST_STEP) {
            platform::Transform* spot = tutorial.arrow->target.Get();
            if (!spot) {
                t_.Step();
                continue;
            }
            WalkTo(spot->Position());
            StandUntil([&] { return tutorial.arrow->target.Get() != spot; }, limitSeconds, limitSeconds);
        }
        if (tutorial.stepIndex < game::Tutorial::LAST_STEP) return std::nullopt;
        return Now() - start;
    }

    // Walks to the spot in a straight line with a finger on the screen and lets go there, as a
    // player does; tests that set up a situation walk into it this way.
    void WalkTo(Vec3 where) {
        WaitForControls();
        Trace(where);
        t_.input.PointerDown({500, 500});
        for (;;) {
            WaitForControls();
            const float step = game::PlayerAbilities::MovementSpeed() * t_.dt;
            const Vec3 from = Character().Position();
            const Vec3 to{where.x - from.x, 0, where.z - from.z};
            const float distance = std::sqrt(to.x * to.x + to.z * to.z);
            if (distance <= step || Now() >= end_) break;
            Character().SetPosition(from + to * (step / distance));
            t_.Step();
        }
        Character().SetPosition({where.x, Character().Position().y, where.z});
        t_.Step();
        t_.input.PointerUp();
        t_.Step();
    }
  private:
    // ---- the level as the player sees it

    template <typename T>
    [[nodiscard]] std::vector<T*> All() const {
        std::vector<T*> found;
        for (platform::SceneObject* root : t_.world.Roots()) {
            if (T* f = root->GetComponent<T>()) found.push_back(f);
        }
        return found;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> Visible() const {
        std::vector<T*> found;
        for (T* f : All<T>()) {
            if (f->GetSceneObject().IsActiveInHierarchy()) found.push_back(f);
        }
        return found;
    }
    [[nodiscard]] bool Completed() const {
        for (game::LevelDoor* door : All<game::LevelDoor>()) {
            if (door->isLevelCompleted()) return true;
        }
        return false;
    }
    [[nodiscard]] double Now() const { return t_.world.GetTime().unscaledTime; }
    [[nodiscard]] static std::int32_t Held(ResourceType kind) { return game::PlayerRes::GetRes(kind); }
    [[nodiscard]] static game::PlayerResourceStack& Stack() { return *game::PlayerResourceStack::instance; }
    [[nodiscard]] static std::int32_t Room() { return Stack().maxCount - Stack().Count(); }
    [[nodiscard]] platform::Transform& Character() const {
        return t_.world.FindRoot("Player")->GetTransform();
    }
    [[nodiscard]] static Vec3 Zone(const platform::Behaviour& facility, const char* name) {
        return facility.GetTransform().Find(name)->Position();
    }
    [[nodiscard]] std::int32_t DoorOwed() const {
        for (game::LevelDoor* door : Visible<game::LevelDoor>())
            return door->mainData.upgradeReqAmount;
        return 0;
    }
    // The game holds the controls: the balloon flights and the camera looks at new buildings.
    [[nodiscard]] bool ControlsHeld() const {
        const platform::SceneObject* ui = t_.world.FindRoot("UI");
        const auto* input =
            ui ? ui->GetTransform().Find("Joystick")->GetSceneObject().GetComponent<game::JoystickInput>()
               : nullptr;
        return !game::JoystickInput::IsEnabled || !input || !input->platform::Behaviour::IsEnabled();
    }

    // ---- moving and standing

    // With SW_PLAY_TRACE set, one line per walk: when, where to, and what the player holds.
    void Trace(Vec3 where) const {
        if (!std::getenv("SW_PLAY_TRACE")) return;
        std::fprintf(
            stderr,
            "%7.1f s  to (%6.1f, %6.1f)  coins %d sugar %d lolipop %d candy %d donut %d  stack %d/%d\n",
            Now(), where.x, where.z, Held(ResourceType::Coin), Held(ResourceType::RawSugar),
            Held(ResourceType::Lolipop01), Held(ResourceType::Candy), Held(ResourceType::Donut01),
            Stack().Count(), Stack().maxCount);
    }

    void WaitForControls() {
        while (ControlsHeld() && Now() < end_)
            t_.Step();
    }
    // Stands still until `done` holds, nothing has changed for `idle` seconds, or `most` seconds
    // have passed.
    void StandUntil(const std::function<bool()>& done, double idle, double most) {
        const double until = std::min(Now() + most, end_);
        std::string last = Signature();
        double changed = Now();
        while (!done() && Now() < until && Now() - changed < idle) {
            t_.Step();
            if (std::string now = Signature(); now != last) {
                last = std::move(now);
                changed = Now();
            }
        }
    }
    // What the player would see change: the stack and every facility's record.
    [[nodiscard]] std::string Signature() const {
        std::string s = std::to_string(Stack().Count());
        for (platform::SceneObject* root : t_.world.Roots()) {
            if (auto* f = root->GetComponent<game::Facility>())
                s += "/" + std::to_string(f->mainData.level) + "," +
                     std::to_string(f->mainData.rawMatAmount) + "," +
                     std::to_string(f->mainData.productAmount) + "," +
                     std::to_string(f->mainData.upgradeReqAmount);
        }
        return s;
    }

    // ---- one round; false when it found nothing to do

    bool PlayRound() {
        using Step = bool (ScriptedPlayer::*)();
        static constexpr Step ROUND[] = {
            &ScriptedPlayer::EmptyChest,    &ScriptedPlayer::PayResearch,  &ScriptedPlayer::BuyUpgrades,
            &ScriptedPlayer::PayDoor,       &ScriptedPlayer::CollectCoins, &ScriptedPlayer::BuyUpgrades,
            &ScriptedPlayer::PayDoor,       &ScriptedPlayer::FeedMarkets,  &ScriptedPlayer::CollectProducts,
            &ScriptedPlayer::PayResearch,   &ScriptedPlayer::FeedMarkets,  &ScriptedPlayer::Harvest,
            &ScriptedPlayer::FeedFactories,
        };
        bool acted = false;
        for (Step step : ROUND) {
            // Once the door is paid the level is over: its objects go with the next scene load.
            if (Completed() || Now() >= end_) break;
            acted |= (this->*step)();
        }
        return acted;
    }

    bool EmptyChest() {
        bool acted = false;
        for (game::TreasureFC* chest : Visible<game::TreasureFC>()) {
            if (Room() <= 0) continue;
            WalkTo(Zone(*chest, "CollectZone"));
            StandUntil([&] { return !chest->GetSceneObject().IsActiveSelf() || Room() <= 0; }, 1.0, 10);
            acted = true;
        }
        return acted;
    }
    // How many more of a kind the player has a use for: room on the markets' stands and in the
    // factories' raw piles, and what the open research step still asks.
    [[nodiscard]] std::int32_t Wanted(ResourceType kind) const {
        std::int32_t wanted = 0;
        for (game::MarketFC* market : Visible<game::MarketFC>()) {
            if (market->resTypes == kind)
                wanted += market->rawMatPile->maxAmount - market->rawMatPile->count();
        }
        for (game::FactoryFC* factory : Visible<game::FactoryFC>()) {
            if (factory->consumeType == kind)
                wanted += factory->rawMatPile->maxAmount - factory->rawMatPile->count();
        }
        for (game::ResearchFC* research : Visible<game::ResearchFC>()) {
            const game::ResearchEntry* step = research->currentResearch();
            if (step && step->resType == kind) wanted += research->mainData.upgradeReqAmount;
        }
        return wanted - Held(kind);
    }
    bool FeedFactories() {
        bool acted = false;
        for (game::FactoryFC* factory : Visible<game::FactoryFC>()) {
            if (Held(factory->consumeType) <= 0 || factory->rawMatPile->isFull()) continue;
            WalkTo(Zone(*factory, "DonateZone"));
            StandUntil([&] { return Held(factory->consumeType) <= 0 || factory->rawMatPile->isFull(); }, 0.5,
                       10);
            acted = true;
        }
        return acted;
    }
    bool CollectProducts() {
        bool acted = false;
        for (game::FactoryFC* factory : Visible<game::FactoryFC>()) {
            const ResourceType kind = factory->productType;
            if (factory->productPile->count() <= 0 || Room() <= 0 || Wanted(kind) <= 0) continue;
            const std::int32_t enough = Held(kind) + Wanted(kind);
            WalkTo(Zone(*factory, "CollectZone"));
            StandUntil(
                [&] { return factory->productPile->count() <= 0 || Room() <= 0 || Held(kind) >= enough; },
                0.5, 10);
            acted = true;
        }
        return acted;
    }
    bool FeedMarkets() {
        bool acted = false;
        for (game::MarketFC* market : Visible<game::MarketFC>()) {
            if (Held(market->resTypes) <= 0 || market->rawMatPile->isFull()) continue;
            WalkTo(Zone(*market, "DonateZone"));
            StandUntil([&] { return Held(market->resTypes) <= 0 || market->rawMatPile->isFull(); }, 0.5, 10);
            acted = true;
        }
        return acted;
    }
    bool CollectCoins() {
        bool acted = false;
        for (game::MarketFC* market : Visible<game::MarketFC>()) {
            if (market->productPile->count() <= 0 || Room() <= 0) continue;
            WalkTo(Zone(*market, "CollectZone"));
            StandUntil([&] { return market->productPile->count() <= 0 || Room() <= 0; }, 0.5, 10);
            acted = true;
        }
        return acted;
    }

    // The open research step, when the player holds all it still asks.
    bool PayResearch() {
        for (game::ResearchFC* research : Visible<game::ResearchFC>()) {
            const game::ResearchEntry* step = research->currentResearch();
            if (!step || Held(step->resType) < research->mainData.upgradeReqAmount) continue;
            const std::int32_t level = research->mainData.level;
            WalkTo(Zone(*research, "UpgradeZone"));
            StandUntil([&] { return research->mainData.level > level; }, 0.5, 10);
            return true;
        }
        return false;
    }
    // Coins go into the door unless the player saves them for a cheap upgrade: the door is the
    // goal, and coins carried take room on the stack.
    bool PayDoor() {
        const auto doors = Visible<game::LevelDoor>();
        if (doors.empty() || Held(ResourceType::Coin) <= 0) return false;
        if (Held(ResourceType::Coin) < DoorOwed() && CheapestUpgrade() && !StackNearlyFull()) return false;
        WalkTo(Zone(*doors.front(), "UpgradeZone"));
        StandUntil([&] { return Completed() || Held(ResourceType::Coin) <= 0; }, 0.5, 60);
        return true;
    }
    [[nodiscard]] static bool StackNearlyFull() { return Room() < Stack().maxCount / 5; }
    // The cheapest upgrade worth buying: any while the door is hidden, later only the cheap ones.
    [[nodiscard]] game::Facility* CheapestUpgrade() const {
        game::Facility* best = nullptr;
        for (game::Facility* f : Upgradable()) {
            const std::int32_t owed = f->mainData.upgradeReqAmount;
            if (f->isMaxLevel() || owed <= 0) continue;
            if (DoorOwed() > 0 && owed > UPGRADE_SHARE * DoorOwed()) continue;
            if (!best || owed < best->mainData.upgradeReqAmount) best = f;
        }
        return best;
    }
    [[nodiscard]] std::vector<game::Facility*> Upgradable() const {
        std::vector<game::Facility*> list;
        for (auto* f : Visible<game::SugarCaneField>())
            list.push_back(f);
        for (auto* f : Visible<game::FactoryFC>())
            list.push_back(f);
        for (auto* f : Visible<game::MarketFC>())
            list.push_back(f);
        return list;
    }
    // Buys the cheapest upgrade when the coins are there; pays toward it (payments are kept) when
    // the coins fill the stack and the door is not there to take them.
    bool BuyUpgrades() {
        game::Facility* f = CheapestUpgrade();
        const std::int32_t coins = Held(ResourceType::Coin);
        if (!f || coins <= 0) return false;
        const bool noDoor = Visible<game::LevelDoor>().empty();
        if (coins < f->mainData.upgradeReqAmount && !(noDoor && StackNearlyFull())) return false;
        const std::int32_t level = f->mainData.level;
        WalkTo(Zone(*f, "UpgradeZone"));
        StandUntil([&] { return f->mainData.level > level || Held(ResourceType::Coin) <= 0; }, 0.5, 30);
        return true;
    }

    // Stands among the plants while the sickle cuts what it reaches, then gathers the drops.
    bool Harvest() {
        for (game::SugarCaneField* field : Visible<game::SugarCaneField>()) {
            const Vec3 spot = Zone(*field, "HarvestSpot");
            if (Room() < Stack().maxCount / 3 ||
                !WholePlantWithin(spot, game::PlayerAbilities::FarmToolRange()))
                continue;
            WalkTo(spot);
            StandUntil(
                [&] {
                    return !WholePlantWithin(spot, game::PlayerAbilities::FarmToolRange()) || Room() <= 0;
                },
                3.0, 15);
            // The drops fall and become pickable; those that land in the pickup zone fly onto the stack.
            StandUntil([&] { return LooseItems(spot, false).empty() || Room() <= 0; }, 2.0, 4);
            for (int tries = 0; tries < 20 && Room() > 0; ++tries) {
                const std::vector<Vec3> loose = LooseItems(spot, true);
                if (loose.empty()) break;
                WalkTo(loose.front());
                t_.StepSeconds(0.2);
            }
            return true;
        }
        return false;
    }
    [[nodiscard]] bool WholePlantWithin(Vec3 spot, float reach) const {
        for (platform::SceneObject* root : t_.world.Roots()) {
            for (game::SugarCane* plant : root->GetComponentsInChildren<game::SugarCane>()) {
                const Vec3 p = plant->GetTransform().Position();
                if (!plant->IsRegrowing() && std::hypot(p.x - spot.x, p.z - spot.z) <= reach) return true;
            }
        }
        return false;
    }
    // Dropped items on the ground within ten units of `spot` (only those ready to pick up, if asked).
    [[nodiscard]] std::vector<Vec3> LooseItems(Vec3 spot, bool pickableOnly) const {
        std::vector<Vec3> loose;
        for (game::ResourceObject* item : t_.world.FindObjectsOfType<game::ResourceObject>()) {
            if (!item->GetSceneObject().GetComponent<platform::RigidBody>()) continue;
            if (pickableOnly && !item->isPickable) continue;
            const Vec3 p = item->GetTransform().Position();
            if (std::hypot(p.x - spot.x, p.z - spot.z) <= 10) loose.push_back(p);
        }
        return loose;
    }

    test::TestWorld& t_;
    // Walks and waits end here; PlayToTheDoor and FollowTheArrow set it.
    double end_ = std::numeric_limits<double>::infinity();
};

}  // namespace sw::app::test_play
