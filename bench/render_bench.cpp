// Times the plan renderer's piece drawing: a generated 5,000-piece layout (50
// rows of 100 joined C-Track pieces: straights, R1 and R2 S-bends, turnouts,
// some raised and some selected) drawn onto a 1400 x 900 memory context, once
// fitted to the picture and once at the canvas's opening zoom of 0.4 px/mm,
// where rails, article numbers and connector dots are drawn as well.
// The "per_piece" counter is the time per drawn piece. Needs a display (Xvfb).
//
// The whole-plan drawing is timed on the same layout with a baseboard, shapes,
// labels, grade runs and scenery added: once with all of it in view, once
// zoomed in so that a tenth of its area is in view (the rest is skipped).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "TrackRows.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Snapping.h"
#include "render2d/PlanRenderer.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;

LayoutDocument BuildLayout() {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kMixedRowPattern, kRows, kPerRow, 500.0, [](Piece& p, int r, int k) {
        p.z = (r % 5 == 4) ? 20.0 + k : 0.0;
        p.selected = (k % 37 == 0);
    });
    return doc;
}

const LayoutDocument& Layout() {
    static const LayoutDocument doc = BuildLayout();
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

// The generated layout with a baseboard round it, a label and a scenery item
// every 10 pieces, a named shape with its edge lengths every 50 pieces, and a
// grade run on every tenth row.
LayoutDocument DecoratedLayout() {
    const TrackCatalog& catalog = GetTrackCatalog();
    LayoutDocument doc = Layout();
    const ViewTransform fit = FitView(doc, catalog, 1000, 1000);
    const double w = (1000 - 40) / fit.scale, h = (1000 - 40) / fit.scale;
    const double x0 = -fit.offsetX / fit.scale, y0 = -fit.offsetY / fit.scale;
    doc.baseboard = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    const char* items[] = {"platform", "platform_island", "74861", "tunnel_portal_single"};
    int32_t id = doc.LargestRecordId() + 1;
    for (size_t i = 0; i < doc.pieces.size(); i += 10) {
        const Piece& p = doc.pieces[i];
        if (i % 50 == 0) {
            Shape shape;
            shape.id = id++;
            shape.vertices = {{p.x, p.y + 150}, {p.x + 120, p.y + 150}, {p.x + 120, p.y + 230}, {p.x, p.y + 230}};
            shape.label = "Field";
            doc.shapes.push_back(shape);
        }
        doc.labels.push_back(Label{id++, "Siding " + std::to_string(i), p.x, p.y - 80, false});
        SceneryItem item;
        item.id = id++;
        item.item = items[(i / 10) % 4];
        item.x = p.x + 60;
        item.y = p.y + 300;
        item.heading = static_cast<double>((i * 7) % 360);
        doc.sceneryItems.push_back(item);
    }
    for (int r = 0; r < kRows; r += 10) {
        doc.gradeRuns.push_back(GradeRun{1.5, doc.pieces[static_cast<size_t>(r * kPerRow + kPerRow - 1)].id, 1});
    }
    return doc;
}

// The layout fitted to the picture, or zoomed about its centre by sqrt(10) so
// that a tenth of its area is in view.
void DrawPlan(benchmark::State& state, bool tenth) {
    const TrackCatalog& catalog = GetTrackCatalog();
    static const LayoutDocument doc = DecoratedLayout();
    wxBitmap bitmap(1400, 900, 24);
    wxMemoryDC dc(bitmap);
    PlanRenderer renderer;
    ViewTransform view = FitView(doc, catalog, 1400, 900);
    if (tenth) {
        const double k = std::sqrt(10.0);
        view = ViewTransform{view.scale * k, 700 - (700 - view.offsetX) * k, 450 - (450 - view.offsetY) * k};
    }
    for (auto _ : state) renderer.DrawLayoutPlan(dc, doc, view, wxSize(1400, 900));
    state.counters["scale"] = view.scale;
    state.counters["pieces"] = static_cast<double>(doc.pieces.size());
}

void BM_DrawLayoutPlanWhole(benchmark::State& state) { DrawPlan(state, false); }
void BM_DrawLayoutPlanTenth(benchmark::State& state) { DrawPlan(state, true); }

BENCHMARK(BM_DrawLayoutPlanWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLayoutPlanTenth)->Unit(benchmark::kMillisecond);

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
