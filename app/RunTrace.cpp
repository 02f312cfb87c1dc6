/*
 * Writes a run as a stream of JSON lines: events when something in the economy changes, and a
 * sample for each simulated second in which a frame falls. A probe that survives scene loads calls
 * AfterFrame from its LateUpdate. On a new level StartLevel takes a snapshot of each facility;
 * from then on Compare holds the snapshots against the live facilities, writes the differences and
 * brings the snapshots up to date. Events are thus inferred from frame to frame, not reported by
 * the game, and changes that cancel out within a frame leave no line.
 */
#include "app/RunTrace.h"

#include <cmath>
#include <ostream>

#include "app/RunReport.h"
#include "game/economy/Customer.h"
#include "game/economy/CustomerLineup.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/SugarCaneField.h"
#include "game/economy/TreasureFC.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"

namespace sw::app {
namespace {

using Json = nlohmann::json;

// Calls the trace after every frame's updates, from an object that outlives every level.
class TraceProbe : public platform::Behaviour {
  public:
    // Keeps a plain reference, so the probe must not outlive its trace; the destructor of RunTrace
    // removes it.
    explicit TraceProbe(RunTrace& trace) : trace_(trace) {}
    void LateUpdate() override { trace_.AfterFrame(); }

  private:
    RunTrace& trace_;
};

std::string KindName(game::ResourceType kind) {
    return std::string(platform::EnumName(kind));
}

// Milliseconds are as fine as a balance question gets, and keep the lines short.
double Rounded(double seconds) {
    // 12.34567 becomes 12345.67, then 12346, then 12.346.
    return std::round(seconds * 1000) / 1000;
}

const game::CustomerLineup* LineupOf(const game::Facility& facility) {
    const auto* market = dynamic_cast<const game::MarketFC*>(&facility);
    // null both for a facility that is no market and for a market without a living lineup.
    return market ? market->lineup.Get() : nullptr;
}

// The living customers, front first. Compare keeps these pointers across frames, when a customer
// may already be gone, so they serve only to be compared and must not be followed.
std::vector<const game::Customer*> QueueOf(const game::Facility& facility) {
    std::vector<const game::Customer*> queue;
    if (const game::CustomerLineup* lineup = LineupOf(facility)) {
        for (const platform::Ref<game::Customer>& customer : lineup->customers) {
            if (const game::Customer* alive = customer.Get()) queue.push_back(alive);
        }
    }
    return queue;
}

// The customers served since `before` was seen: the new front customer stood that far back.
std::int32_t Served(const std::vector<const game::Customer*>& before,
                    const std::vector<const game::Customer*>& now) {
    if (before.empty()) return 0;
    if (now.empty()) return static_cast<std::int32_t>(before.size());
    // With A, B, C before and C, D now, the new front C stood at index 2, so two were served. If
    // the front customer is unknown, the whole earlier line has gone.
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k] == now.front()) return static_cast<std::int32_t>(k);
    }
    return static_cast<std::int32_t>(before.size());
}

// Whether the market's line is no longer the one seen last: a frame without a sale costs no copy.
bool LineChanged(const game::Facility& facility, const std::vector<const game::Customer*>& seen) {
    const game::CustomerLineup* lineup = LineupOf(facility);
    if (!lineup) return !seen.empty();
    const std::vector<platform::Ref<game::Customer>>& line = lineup->customers;
    // QueueOf leaves out dead references, so one in the line makes the sizes differ and counts as
    // a change. Served then decides whether it was a sale.
    if (line.size() != seen.size()) return true;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k].Get() != seen[k]) return true;
    }
    return false;
}

// The order of the tests settles cases where several hold: a producer with neither room for its
// product nor raw material is Blocked, not Starved, and a market without a living customer is Idle
// whatever its stocks are.
ProducerState StateOf(const game::ProducingFC& producer) {
    const game::FacilityData& data = producer.mainData;
    if (!producer.IsProducing()) return ProducerState::Idle;
    if (const game::CustomerLineup* lineup = LineupOf(producer)) {
        const bool anyone = std::any_of(lineup->customers.begin(), lineup->customers.end(),
                                        [](const auto& c) { return c.Get() != nullptr; });
        if (!anyone) return ProducerState::Idle;
    }
    if (data.cycleCount_BasedOnProductMax() <= 0) return ProducerState::Blocked;
    if (data.cycleCount_BasedOnRawMat() <= 0) return ProducerState::Starved;
    return ProducerState::Working;
}

// What a producer takes and makes, for the report's sentences ("waits for RawSugar").
Json TradeOf(const game::Facility& facility) {
    if (const auto* factory = dynamic_cast<const game::FactoryFC*>(&facility))
        return {{"consumes", KindName(factory->consumeType)}, {"makes", KindName(factory->productType)}};
    if (const auto* market = dynamic_cast<const game::MarketFC*>(&facility))
        return {{"consumes", KindName(market->resTypes)}, {"makes", KindName(game::ResourceType::Coin)}};
    // Other kinds add no members to their entry in the level line.
    return Json::object();
}

}  // namespace

const char* ProducerStateName(ProducerState state) {
    switch (state) {
        case ProducerState::Working:
            return "working";
        case ProducerState::Starved:
            return "starved";
        case ProducerState::Blocked:
            return "blocked";
        case ProducerState::Idle:
            return "idle";
    }
    return "?";
}

RunTrace::RunTrace(platform::World& world, platform::SceneManager& scenes, std::ostream& out)
    : world_(world), scenes_(scenes), out_(out) {
    platform::SceneObject& host = world.CreateObject("~RunTrace");
    world.DontDestroyOnLoad(host);
    probe_ = platform::Ref<platform::Behaviour>(host.AddComponent<TraceProbe>(*this));
}

RunTrace::~RunTrace() {
    // Removed first, so that no later LateUpdate reaches a trace that is gone. The world must
    // still exist at this point.
    if (platform::Behaviour* probe = probe_.Get()) world_.DestroyImmediate(probe->GetSceneObject());
    out_.flush();
}

double RunTrace::Now() const {
    // The same clock that RunRecorder uses, so times here can be matched with the completions in
    // the summary.
    return world_.GetTime().unscaledTime;
}

void RunTrace::Write(const Json& line) {
    // dump() without an indent puts no line breaks in its output, which keeps one object to a
    // line.
    out_ << line.dump() << '\n';
}

void RunTrace::AfterFrame() {
    const std::size_t loads = scenes_.History().size();
    if (loads != loadsSeen_) {
        // A level loaded again may put its registry where the last one was: forget it either way.
        loadsSeen_ = loads;
        registry_ = nullptr;
        watched_.clear();
    }
    const game::FacilitiesManager* registry = game::FacilitiesManager::instance.Get();
    // Without a registry nothing is compared or sampled.
    if (!registry) return;
    // Freshly taken snapshots go straight through Compare below, which then finds no difference to
    // report.
    if (registry != registry_) StartLevel(*registry);
    for (Watched& watched : watched_)
        Compare(watched);
    // Frames at 3.9 s and 5.1 s give one sample for second 5 and none for second 4: skipped
    // seconds are not made up.
    const auto second = static_cast<std::int64_t>(std::floor(Now()));
    if (second != lastSampleSecond_) {
        lastSampleSecond_ = second;
        Sample();
    }
}

void RunTrace::StartLevel(const game::FacilitiesManager& registry) {
    // Kept to recognise the registry by its address in later frames.
    registry_ = &registry;
    level_ = scenes_.ActiveSceneIndex() - 1;
    watched_.clear();
    Json facilities = Json::array();
    for (const platform::Ref<game::Facility>& ref : registry.facilities) {
        game::Facility* facility = ref.Get();
        if (!facility) continue;
        Watched w;
        w.facility = ref;
        w.name = facility->GetSceneObject().GetName();
        // The first matching class wins, so if one of these derives from another, the derived one
        // has to be tested first.
        if (dynamic_cast<game::TreasureFC*>(facility))
            w.kind = Kind::Chest;
        else if (dynamic_cast<game::ResearchFC*>(facility))
            w.kind = Kind::Research;
        else if (dynamic_cast<game::SugarCaneField*>(facility))
            w.kind = Kind::Field;
        else if (dynamic_cast<game::FactoryFC*>(facility))
            w.kind = Kind::Factory;
        else if (dynamic_cast<game::MarketFC*>(facility))
            w.kind = Kind::Market;
        else if (dynamic_cast<game::LevelDoor*>(facility))
            w.kind = Kind::Door;
        // The starting values are the baseline: what is already visible, upgraded or paid for at
        // this moment is never written as an event.
        w.visible = facility->GetSceneObject().IsActiveInHierarchy();
        w.level = facility->mainData.level;
        w.owed = facility->mainData.upgradeReqAmount;
        w.product = facility->mainData.productAmount;
        if (const auto* door = dynamic_cast<const game::LevelDoor*>(facility))
            w.doorPaid = door->isLevelCompleted();
        w.queue = QueueOf(*facility);
        // Indexed by the value of Kind, so the names have to stand in the order of that
        // enumeration.
        static constexpr const char* KIND_NAMES[] = {"chest",  "research", "field", "factory",
                                                     "market", "door",     "other"};
        Json entry = {
            {"name", w.name}, {"kind", KIND_NAMES[static_cast<int>(w.kind)]}, {"visible", w.visible}};
        entry.update(TradeOf(*facility));
        facilities.push_back(std::move(entry));
        watched_.push_back(std::move(w));
    }
    Write({{"t", Rounded(Now())},
           {"event", "level"},
           {"level", level_},
           {"scene", scenes_.ActiveSceneName()},
           {"facilities", std::move(facilities)}});
    // A new level samples at once, so that every level's picture starts at its load.
    lastSampleSecond_ = static_cast<std::int64_t>(std::floor(Now()));
    Sample();
}

void RunTrace::Compare(Watched& w) {
    game::Facility* facility = w.facility.Get();
    // A destroyed facility keeps its place in watched_ but writes nothing more; Sample passes over
    // it too, as the cast of a null pointer is null.
    if (!facility) return;
    const game::FacilityData& data = facility->mainData;
    const double t = Rounded(Now());
    const bool visible = facility->GetSceneObject().IsActiveInHierarchy();
    // Only the change from hidden to visible is an event. Being hidden again is merely remembered,
    // so a later return counts as another unlock.
    if (visible && !w.visible) Write({{"t", t}, {"event", "unlock"}, {"facility", w.name}});
    w.visible = visible;

    // A payment lowers what is owed; the one that completes a level is what was still owed.
    const std::int32_t paid = data.level != w.level ? w.owed : w.owed - data.upgradeReqAmount;
    // Owed 50 before and 30 now at the same level: 20 paid. Owed 30 before and a new level now: 30
    // paid, whatever the new level asks. If the debt grew at the same level, the result is
    // negative and no payment is written.
    if (paid > 0) {
        std::string kind = KindName(game::ResourceType::Coin);
        if (w.kind == Kind::Research) {
            // The step just paid for: the one open at the level seen last.
            const auto& entries = static_cast<const game::ResearchFC*>(facility)->researchEntries;
            // A level outside the entries leaves the kind at Coin.
            if (w.level >= 0 && static_cast<std::size_t>(w.level) < entries.size())
                kind = KindName(entries[static_cast<std::size_t>(w.level)].resType);
        }
        Write({{"t", t}, {"event", "payment"}, {"facility", w.name}, {"amount", paid}, {"kind", kind}});
    }
    // Two levels gained within one frame give one line, with the level reached.
    if (data.level > w.level) {
        Write({{"t", t},
               {"event", w.kind == Kind::Research ? "research" : "upgrade"},
               {"facility", w.name},
               {"level", data.level}});
    }
    // Stored only now, because the payment, its kind and the level check above all need the
    // previous values.
    w.level = data.level;
    w.owed = data.upgradeReqAmount;

    // Fires on the change from something to nothing; w.product is renewed right after, so a chest
    // that stays empty is not reported again.
    if (w.kind == Kind::Chest && w.product > 0 && data.productAmount <= 0)
        Write({{"t", t}, {"event", "chest-emptied"}, {"facility", w.name}});
    w.product = data.productAmount;

    if (w.kind == Kind::Door) {
        // The static_cast relies on StartLevel, which sets Door only where the dynamic_cast
        // succeeded.
        const bool doorPaid = static_cast<const game::LevelDoor*>(facility)->isLevelCompleted();
        if (doorPaid && !w.doorPaid) Write({{"t", t}, {"event", "door-paid"}, {"facility", w.name}});
        w.doorPaid = doorPaid;
    }
    if (w.kind == Kind::Market && LineChanged(*facility, w.queue)) {
        std::vector<const game::Customer*> queue = QueueOf(*facility);
        // A customer joining at the back changes the line but not its front, so Served gives 0 and
        // only the snapshot is renewed. Two served at 5 per cycle are written as 2 items and 10
        // coins.
        if (const std::int32_t sold = Served(w.queue, queue); sold > 0) {
            Write({{"t", t},
                   {"event", "sale"},
                   {"facility", w.name},
                   {"items", sold},
                   {"coins", sold * data.productAmountPerCycle}});
        }
        w.queue = std::move(queue);
    }
}

// Uses the snapshots as well as the live data, so it has to run after StartLevel or Compare has
// refreshed them in the same frame.
void RunTrace::Sample() {
    Json facilities = Json::object();
    for (const Watched& w : watched_) {
        const auto* producer = dynamic_cast<const game::ProducingFC*>(w.facility.Get());
        // Leaves out facilities that produce nothing, destroyed ones and hidden ones, so the set
        // of entries can grow as facilities are unlocked.
        if (!producer || !w.visible) continue;
        const game::FacilityData& data = producer->mainData;
        Json entry = {{"state", ProducerStateName(StateOf(*producer))},
                      {"raw", data.rawMatAmount},
                      {"product", data.productAmount}};
        if (w.kind == Kind::Market) {
            // The line of customers keeps its length; what waits is the goods on the stand.
            entry["queue"] = data.rawMatAmount;
            entry["customers"] = w.queue.size();
        }
        facilities[w.name] = std::move(entry);
    }
    Write({{"t", Rounded(Now())},
           {"event", "sample"},
           {"level", level_},
           {"wallet", WalletJson()},
           {"facilities", std::move(facilities)}});
}

void RunTrace::Finish(const Json& end) {
    Json line = {{"t", Rounded(Now())}, {"event", "end"}};
    // Members of `end` replace "t" or "event" if they carry the same name.
    line.update(end);
    Write(line);
    // Lines are otherwise left in the stream's buffer; this pushes out the last ones without
    // waiting for the destructor.
    out_.flush();
}

}  // namespace sw::app
