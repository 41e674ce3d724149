// Times the snap search over a 10,000-piece layout: 100 rows of 100
// joined C-Track pieces (straights and S-bends of R1 curves), with the ends of
// every row and a break every 25 pieces left open.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/LayoutRecords.h"
#include "model/Snapping.h"

namespace {

struct Layout {
    std::vector<Piece> pieces;
    ConnectorPose openEnd;  // a free connector in the middle of the layout
};

Layout BuildLayout(const TrackCatalog& cat, int rows, int perRow) {
    const CatalogEntry& straight = *cat.Find("24188");
    const CatalogEntry& curve = *cat.Find("24130");
    Layout layout;
    layout.pieces.reserve(static_cast<size_t>(rows) * perRow);
    int32_t nextId = 1;
    for (int r = 0; r < rows; ++r) {
        // The open end the next piece hangs on; the row starts facing +x.
        ConnectorPose end(0.0, r * 600.0, 0.0, 1);
        for (int k = 0; k < perRow; ++k) {
            Piece p;
            p.id = nextId++;
            const int pattern = k % 3;
            // 0: straight on its connector 0; 1: curve on connector 0 (turns right);
            // 2: curve on connector 1 (turns back), so each row stays roughly straight.
            const CatalogEntry& e = pattern == 0 ? straight : curve;
            const int on = pattern == 2 ? 1 : 0;
            const Pose pose = PoseForConnector(e, on, end);
            p.article = e.article;
            p.x = pose.x;
            p.y = pose.y;
            p.heading = pose.heading;
            p.joints.assign(2, Joint{});
            const bool linked = k > 0 && k % 25 != 0;
            if (linked) {
                Piece& prev = layout.pieces.back();
                const int prevConn = end.index;
                prev.joints[static_cast<size_t>(prevConn)] = Joint{p.id, on};
                p.joints[static_cast<size_t>(on)] = Joint{prev.id, prevConn};
            }
            const int out = 1 - on;
            end = p.ConnectorWorldPose(e, out);
            end.index = out;
            if (r == rows / 2 && k == 50) {
                // Piece 50 of the middle row starts a break: its connector `on` is open.
                layout.openEnd = p.ConnectorWorldPose(e, on);
            }
            layout.pieces.push_back(std::move(p));
        }
    }
    return layout;
}

const Layout& TheLayout() {
    static const Layout layout = BuildLayout(GetTrackCatalog(), 100, 100);
    return layout;
}

// A ghost straight whose connector 0 lies 8 mm from the open end, facing it.
void BM_FindSnapTarget_Hit(benchmark::State& state) {
    const TrackCatalog& cat = GetTrackCatalog();
    const CatalogEntry& ghost = *cat.Find("24188");
    const Layout& layout = TheLayout();
    Pose pose = PoseForConnector(ghost, 0, layout.openEnd);
    pose.x += 6.0;
    pose.y += 5.0;
    SnapTarget t;
    for (auto _ : state) {
        t = FindSnapTarget(ghost, pose, layout.pieces, cat);
        benchmark::DoNotOptimize(t);
    }
    if (!t.found) state.SkipWithError("expected a snap target");
    state.counters["pieces"] = static_cast<double>(layout.pieces.size());
}
BENCHMARK(BM_FindSnapTarget_Hit)->Unit(benchmark::kMicrosecond);

// A ghost curve in open space: nothing within reach.
void BM_FindSnapTarget_Miss(benchmark::State& state) {
    const TrackCatalog& cat = GetTrackCatalog();
    const CatalogEntry& ghost = *cat.Find("24130");
    const Layout& layout = TheLayout();
    const Pose pose{-5000.0, -5000.0, 45.0};
    SnapTarget t;
    for (auto _ : state) {
        t = FindSnapTarget(ghost, pose, layout.pieces, cat);
        benchmark::DoNotOptimize(t);
    }
    if (t.found) state.SkipWithError("expected no snap target");
}
BENCHMARK(BM_FindSnapTarget_Miss)->Unit(benchmark::kMicrosecond);

// The same search over a subset handed in as pointers (every piece).
void BM_FindSnapTarget_Span(benchmark::State& state) {
    const TrackCatalog& cat = GetTrackCatalog();
    const CatalogEntry& ghost = *cat.Find("24188");
    const Layout& layout = TheLayout();
    std::vector<const Piece*> ptrs;
    for (const Piece& p : layout.pieces) ptrs.push_back(&p);
    Pose pose = PoseForConnector(ghost, 0, layout.openEnd);
    pose.x += 6.0;
    for (auto _ : state) {
        SnapTarget t = FindSnapTarget(ghost, pose, ptrs, cat);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_FindSnapTarget_Span)->Unit(benchmark::kMicrosecond);

void BM_CheckTrackSystemsAtJoints(benchmark::State& state) {
    const TrackCatalog& cat = GetTrackCatalog();
    const CatalogEntry& ghost = *cat.Find("2200");  // K-Track: every C end would mismatch
    const Layout& layout = TheLayout();
    const Pose pose{-5000.0, -5000.0, 0.0};
    for (auto _ : state) {
        TrackSystemMismatch m = CheckTrackSystemsAtJoints(ghost, pose, layout.pieces, cat);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_CheckTrackSystemsAtJoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
