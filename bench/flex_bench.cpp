// Times the flex fit: one run (an offset gap, which takes the full split sweep and
// refinement), and the pair search between two three-way turnouts, whose four
// connectors each give sixteen runs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "tools/FlexFill.h"
#include "tools/FlexFit.h"

namespace {

void BM_ComputeFlexRun(benchmark::State& state) {
    const ConnectorPose a(0.0, 0.0, 0.0, 1);
    const ConnectorPose b(400.0, 50.0, 180.0, 0);
    std::vector<FlexSection> sections;
    double length = 0.0;
    std::string message;
    for (auto _ : state) {
        const bool ok = ComputeFlexRun(a, b, 360.0, 900.0, sections, length, message);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(sections.data());
    }
    if (sections.size() != 2) state.SkipWithError("expected two arcs");
}
BENCHMARK(BM_ComputeFlexRun)->Unit(benchmark::kMicrosecond);

void BM_PlanFlexFill_ThreeWayTurnouts(benchmark::State& state) {
    LayoutDocument doc;
    for (double x : {0.0, 600.0}) {
        Piece p;
        p.id = doc.nextId++;
        p.article = "2270";
        p.x = x;
        p.y = x / 4.0;
        p.heading = x > 0.0 ? 170.0 : 0.0;
        p.selected = true;
        p.joints.assign(GetTrackCatalog().Find("2270")->connectors.size(), Joint{});
        doc.pieces.push_back(p);
    }
    FlexPlan plan;
    for (auto _ : state) {
        plan = FlexPlan{};
        const bool found = PlanFlexFill(doc, plan);
        benchmark::DoNotOptimize(found);
    }
    if (plan.connectorA < 0) state.SkipWithError("expected a candidate pair");
}
BENCHMARK(BM_PlanFlexFill_ThreeWayTurnouts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
