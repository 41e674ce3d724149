// Times the plan renderer's piece drawing: a generated 5,000-piece layout (50
// rows of 100 joined C-Track pieces: straights, R1 and R2 S-bends, turnouts,
// some raised and some selected) drawn onto a 1400 x 900 memory context, once
// fitted to the picture and once at the canvas's opening zoom of 0.4 px/mm,
// where rails, article numbers and connector dots are drawn as well.
// The "per_piece" counter is the time per drawn piece. Needs a display (Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Snapping.h"
#include "render2d/PlanRenderer.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;

struct Step {
    const char* article;
    int on;    // connector placed on the open end
    int next;  // connector the row continues from
};

// One row pattern of ten pieces that keeps the row roughly straight.
const Step kPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1}, {"24611", 0, 1},
                         {"24188", 0, 1}, {"24230", 0, 1}, {"24230", 1, 0}, {"24094", 0, 1}, {"24612", 0, 1}};

LayoutDocument BuildLayout(const TrackCatalog& catalog) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    int32_t id = 1;
    for (int r = 0; r < kRows; ++r) {
        ConnectorPose end(0.0, r * 500.0, 0.0, 1);
        for (int k = 0; k < kPerRow; ++k) {
            const Step& step = kPattern[k % 10];
            const CatalogEntry& e = *catalog.Find(step.article);
            const Pose pose = PoseForConnector(e, step.on, end);
            Piece p;
            p.id = id++;
            p.article = e.article;
            p.x = pose.x;
            p.y = pose.y;
            p.heading = pose.heading;
            p.joints.assign(e.connectors.size(), Joint{});
            if (k > 0) {
                Piece& prev = doc.pieces.back();
                prev.joints[static_cast<size_t>(end.index)] = Joint{p.id, step.on};
                p.joints[static_cast<size_t>(step.on)] = Joint{prev.id, end.index};
            }
            p.z = (r % 5 == 4) ? 20.0 + k : 0.0;
            p.selected = (k % 37 == 0);
            end = p.ConnectorWorldPose(e, step.next);
            doc.pieces.push_back(std::move(p));
        }
    }
    return doc;
}

const LayoutDocument& Layout() {
    static const LayoutDocument doc = BuildLayout(GetTrackCatalog());
    return doc;
}

ViewTransform FitView(const LayoutDocument& doc, const TrackCatalog& catalog, int width, int height) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Piece& p : doc.pieces) {
        for (const ConnectorPose& c : ConnectorWorldPoses(p, *catalog.Find(p.article))) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    }
    const double scale = std::min((width - 40) / (maxX - minX), (height - 40) / (maxY - minY));
    return ViewTransform{scale, 20 - minX * scale, 20 - minY * scale};
}

void DrawPieces(benchmark::State& state, bool fitted) {
    const TrackCatalog& catalog = GetTrackCatalog();
    const LayoutDocument& doc = Layout();
    wxBitmap bitmap(1400, 900, 24);
    wxMemoryDC dc(bitmap);
    PlanRenderer renderer;
    renderer.document = &doc;
    const ViewTransform view = fitted ? FitView(doc, catalog, 1400, 900) : ViewTransform{0.4, 60, 60};
    std::vector<const CatalogEntry*> entries;
    for (const Piece& p : doc.pieces) entries.push_back(catalog.Find(p.article));

    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (size_t i = 0; i < doc.pieces.size(); ++i) {
            const Piece& p = doc.pieces[i];
            renderer.DrawTrackPiece(dc, p, *entries[i], view, p.selected, doc.showLabels, false);
        }
    }
    state.counters["scale"] = view.scale;
    state.counters["per_piece"] = benchmark::Counter(static_cast<double>(doc.pieces.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_DrawPiecesFitted(benchmark::State& state) { DrawPieces(state, true); }
void BM_DrawPiecesAtCanvasZoom(benchmark::State& state) { DrawPieces(state, false); }

BENCHMARK(BM_DrawPiecesFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPiecesAtCanvasZoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
