// Times one automatic-tunnel pass over 5,000 joined C-Track pieces (50 rows of
// 100) under 20 raised shapes: 10 high enough to make a tunnel each, 10 too
// low for the clearance. A shape drag marks the layout modified at every motion,
// so a pass follows each step and has to fit in one frame (16 ms).

#include <benchmark/benchmark.h>

#include <array>

#include "TrackRows.h"
#include "model/LayoutDocument.h"
#include "tools/Tunnels.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;
constexpr double kRowSpacing = 300.0;

LayoutDocument BuildLayout() {
    LayoutDocument doc;
    doc.levels.push_back(Level{});
    const std::array<TrackStep, 1> pattern = {{{"24188", 0, 1}}};
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, pattern, kRows, kPerRow, kRowSpacing, [](Piece&, int, int) {});
    for (int s = 0; s < 20; ++s) {
        // Each shape spans 2 m of one row, staggered along the rows.
        const double y = (s * 2 + 1) * kRowSpacing;
        const double x = 1000.0 + (s % 5) * 3000.0;
        Shape shape;
        shape.id = doc.nextId++;
        shape.vertices = {{x, y - 100}, {x + 2000, y - 100}, {x + 2000, y + 100}, {x, y + 100}};
        shape.height = s % 2 == 0 ? 130.0 : 60.0;
        doc.shapes.push_back(shape);
    }
    return doc;
}

void BM_RebuildAutomaticTunnels(benchmark::State& state) {
    LayoutDocument doc = BuildLayout();
    RebuildAutomaticTunnels(doc);
    if (doc.tunnels.size() != 10) state.SkipWithError("the layout should make 10 tunnels");
    for (auto _ : state) {
        RebuildAutomaticTunnels(doc);
        benchmark::DoNotOptimize(doc.tunnels.data());
    }
}
BENCHMARK(BM_RebuildAutomaticTunnels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
