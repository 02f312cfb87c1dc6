// What encoding a record costs the save store: the JSON value built by reflection and dumped, as
// every record was written before, against the same text written straight from the fields. A
// facility's record (eleven numbers) is written at every change of hands, thousands of times in a
// level. The two texts are checked equal before anything is timed.
//
// Figures: save_text.record.value_us, save_text.record.text_us, save_text.record.ratio (how many
// times cheaper the direct text is).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/common/BenchMain.h"
#include "game/economy/FacilityData.h"
#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using namespace sw::platform;

// A facility's record, with figures of the size a running factory has.
sw::game::FacilityData ARecord() {
    sw::game::FacilityData r;
    r.level = 3;
    r.timestamp = 1'700'000'123;
    r.rawMatAmount = 17;
    r.rawMatAmountMax = 40;
    r.rawMatAmountPerCycle = 2;
    r.productAmount = 9;
    r.productAmountMax = 30;
    r.productAmountPerCycle = 1;
    r.productionCycle = 2.4f;
    r.upgradeReqAmount = 125;
    return r;
}

class Saved : public Behaviour {
  public:
    sw::game::FacilityData mainData = ARecord();
    std::string note;
    static void Reflect(TypeBuilder<Saved>& t) { t.Field("note", &Saved::note).Field("mainData", &Saved::mainData); }
};

const std::vector<std::string> MEMBERS = {"mainData"};

struct Fixture {
    Fixture() {
        TypeRegistry::Global().Register<Saved>("Saved");
        const std::string dumped =
            WriteFields(saved, MEMBERS).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (WriteFieldsText(saved, MEMBERS) != dumped) {
            std::fprintf(stderr, "the two texts differ:\n%s\n%s\n", dumped.c_str(),
                         WriteFieldsText(saved, MEMBERS).c_str());
            std::exit(1);
        }
    }
    World world;
    Saved& saved = world.CreateObject("facility").AddComponent<Saved>();
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_RecordAsJsonValue(benchmark::State& state) {
    Saved& saved = TheFixture().saved;
    for (auto _ : state) {
        ++saved.mainData.rawMatAmount;
        std::string text =
            WriteFields(saved, MEMBERS).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        benchmark::DoNotOptimize(text);
    }
}

void BM_RecordAsText(benchmark::State& state) {
    Saved& saved = TheFixture().saved;
    for (auto _ : state) {
        ++saved.mainData.rawMatAmount;
        std::string text = WriteFieldsText(saved, MEMBERS);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(BM_RecordAsJsonValue);
BENCHMARK(BM_RecordAsText);

const sw::bench::Summary summary([](const sw::bench::Results& results) {
    const double value = results.CpuMicros("BM_RecordAsJsonValue");
    const double text = results.CpuMicros("BM_RecordAsText");
    if (value < 0 || text <= 0) return;
    std::printf("a record written straight as text is %.1fx cheaper than built and dumped\n", value / text);
    sw::bench::Figure("save_text.record.value_us", value, "us");
    sw::bench::Figure("save_text.record.text_us", text, "us");
    sw::bench::Figure("save_text.record.ratio", value / text, "x");
});

}  // namespace
