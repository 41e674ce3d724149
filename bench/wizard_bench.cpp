// Times the Layout Wizard's generation alone (no dialog, no message boxes) for
// an 8-corner U-shaped table of 6000 x 4000 mm, one run per track system.

#include <benchmark/benchmark.h>

#include "model/LayoutDocument.h"
#include "tools/LayoutWizard.h"

namespace {

class SilentPrompts : public LayoutWizardPrompts {
public:
    void Notify(const std::string&, WizardNotice) override {}
    bool ConfirmSmallRadius(const std::string&) override { return true; }
};

void BM_GenerateLayoutLoop(benchmark::State& state) {
    LayoutDocument table;
    table.baseboard = {{0, 0},       {6000, 0},    {6000, 4000}, {4000, 4000},
                       {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}};
    LayoutWizardOptions options;
    options.trackSystem = static_cast<int32_t>(state.range(0));
    options.station = 1;
    options.bridge = 1;
    SilentPrompts prompts;
    size_t pieces = 0;
    bool generated = false;
    for (auto _ : state) {
        LayoutDocument doc = table;
        generated = GenerateLayoutLoop(doc, options, prompts);
        pieces = doc.pieces.size();
        benchmark::DoNotOptimize(doc.pieces.data());
    }
    // Gauge 1's smallest curves do not fit the U's 2 m legs: that run times the refusal.
    state.counters["generated"] = generated ? 1.0 : 0.0;
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_GenerateLayoutLoop)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
