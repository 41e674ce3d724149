// Times the canvas over a generated 5,000-piece layout (50 rows of 100 joined
// C-Track pieces with S-bends, a label every 10 pieces), once zoomed to fit
// (the fit's 0.05 px/mm floor, most of the layout in view) and once at the
// opening view of 0.4 px/mm. Each sample is one synthetic mouse or key event
// through the canvas's event table plus the synchronous repaint it asks for:
// a placement ghost following the mouse, rubber-band and shape drags, pans,
// a Shift path press along all 5,000 pieces (the rows are joined end to end),
// moving, turning and deleting a 1,000-piece selection, a click that selects
// one piece, a drop from the palette, Undo and Redo through the main window's
// commands, a paste of 1,000 pieces and Zoom to Fit. One full plan redraw is
// timed first as the reference; each step prints its median as a share of it
// and how often the plan was drawn (in part, and whole) per step.
// A timed driver rather than Google Benchmark: the real main window and its
// event handling are measured. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "support/TemporaryHome.h"
#include "BenchMainWindow.h"
#include "TimedRuns.h"
#include "TrackRows.h"
#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "render2d/DirectCairo.h"

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 100;
constexpr int kGhostMoves = 100;
constexpr int kFullRepaints = 10;

const TrackStep kPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1}};

void FillLayout(LayoutDocument& doc) {
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kPattern, kRows, kPerRow, 400.0, [](Piece&, int, int) {});
    // One chain through every row, for the path selection.
    for (int r = 0; r + 1 < kRows; ++r) {
        Piece& last = doc.pieces[static_cast<size_t>(r * kPerRow + kPerRow - 1)];
        Piece& first = doc.pieces[static_cast<size_t>((r + 1) * kPerRow)];
        last.joints[1] = Joint{first.id, 0};
        first.joints[0] = Joint{last.id, 1};
    }
    for (size_t i = 0; i < doc.pieces.size(); i += 10) {
        Label label;
        label.id = doc.nextId++;
        label.text = "Label " + std::to_string(i);
        label.x = doc.pieces[i].x;
        label.y = doc.pieces[i].y + 60.0;
        doc.labels.push_back(label);
    }
}

// Pixel of a piece's middle.
wxPoint PixelOfPiece(const CanvasPanel* canvas, const Piece& piece) {
    const CatalogEntry* entry = GetTrackCatalog().Find(piece.article);
    const ConnectorPose end = piece.ConnectorWorldPose(*entry, 1);
    return canvas->View().ToPixel(Point2d{(piece.x + end.x) / 2.0, (piece.y + end.y) / 2.0});
}

// One mouse event through the event table and the repaint it asks for, timed.
double Timed(CanvasPanel* canvas, wxEventType type, const wxPoint& p, const std::string& mods = "",
             bool left = false, bool middle = false, int wheel = 0) {
    wxMouseEvent event(type);
    event.SetPosition(p);
    event.SetEventObject(canvas);
    event.SetControlDown(mods.find('c') != std::string::npos);
    event.SetShiftDown(mods.find('s') != std::string::npos);
    event.SetAltDown(mods.find('a') != std::string::npos);
    event.m_leftDown = left;
    event.m_middleDown = middle;
    event.m_wheelRotation = wheel;
    event.m_wheelDelta = 120;
    const auto start = std::chrono::steady_clock::now();
    canvas->ProcessWindowEvent(event);
    canvas->Update();
    return Millis(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// The scenario's full plan redraws, which every step is set against: ten at
// its start and three after each step, so that the reference is timed under
// the same load of the shared machine as the steps around it.
CanvasPanel* gCanvas = nullptr;
std::vector<double> gReferences;

double TimedFullRedraw() {
    const auto start = std::chrono::steady_clock::now();
    gCanvas->RepaintWholePlan();
    gCanvas->Update();
    return Millis(std::chrono::steady_clock::now() - start);
}

double Reference() {
    for (int i = 0; i < 3; ++i) gReferences.push_back(TimedFullRedraw());
    return Median(gReferences);
}

// Plan drawings (in part or whole) and whole ones between two points of a run.
struct DrawCounts {
    const CanvasPanel* canvas;
    unsigned plans = canvas->PlanDrawCount();
    unsigned wholes = canvas->WholePlanDrawCount();
    unsigned bases = canvas->DragBaseDrawCount();
};

// The step's timing line, its share of the reference and its plan drawings per step.
void ReportStep(const char* what, const std::vector<double>& samples, const DrawCounts& from) {
    Report(what, samples);
    const double steps = static_cast<double>(std::max<size_t>(1, samples.size()));
    const double plans = (from.canvas->PlanDrawCount() - from.plans) / steps;
    const double wholes = (from.canvas->WholePlanDrawCount() - from.wholes) / steps;
    const double bases = (from.canvas->DragBaseDrawCount() - from.bases) / steps;
    const double reference = Reference();
    std::printf("%-34s %5.2f of the full redraw; plan drawn %.2f times per step (whole %.2f, without the "
                "dragged records %.2f)\n",
                "", Median(samples) / reference, plans, wholes, bases);
}

// A menu command of the main window and the repaint it asks for, timed.
double TimedCommand(MainFrame* frame, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    const auto start = std::chrono::steady_clock::now();
    frame->ProcessWindowEvent(command);
    frame->canvas->Update();
    return Millis(std::chrono::steady_clock::now() - start);
}

void SelectRows(LayoutDocument& doc, int fromRow, int rows) {
    doc.ClearSelection();
    for (int i = fromRow * kPerRow; i < (fromRow + rows) * kPerRow; ++i) doc.pieces[static_cast<size_t>(i)].selected = true;
}

void RunEditing(MainFrame* frame) {
    CanvasPanel* canvas = frame->canvas;
    LayoutDocument& doc = frame->document;
    const wxSize size = canvas->GetClientSize();
    const wxPoint corner(25, 25);
    const wxPoint middle(size.GetWidth() / 2, size.GetHeight() / 2);

    // A click that selects one piece (a different one each time).
    std::vector<double> clicks;
    {
        doc.ClearSelection();
        canvas->Refresh();
        canvas->Update();
        const DrawCounts from{canvas};
        for (int i = 0; i < 20; ++i) {
            const wxPoint at = PixelOfPiece(canvas, doc.pieces[static_cast<size_t>((i * 7 % kRows) * kPerRow + 40 + i)]);
            const auto start = std::chrono::steady_clock::now();
            Timed(canvas, wxEVT_LEFT_DOWN, at, "", true);
            Timed(canvas, wxEVT_LEFT_UP, at);
            clicks.push_back(Millis(std::chrono::steady_clock::now() - start));
        }
        ReportStep("  click that selects a piece", clicks, from);
    }

    // Drops from the palette on empty space, then Undo and Redo of them.
    {
        doc.ClearSelection();
        std::vector<double> drops, undos, redos;
        const DrawCounts from{canvas};
        for (int i = 0; i < 10; ++i) {
            canvas->BeginPiecePlacement("24188");
            const wxPoint at(60 + 30 * i, size.GetHeight() - 40);
            Timed(canvas, wxEVT_MOTION, at);
            const auto start = std::chrono::steady_clock::now();
            Timed(canvas, wxEVT_LEFT_DOWN, at, "", true);
            Timed(canvas, wxEVT_LEFT_UP, at);
            drops.push_back(Millis(std::chrono::steady_clock::now() - start));
            canvas->CancelPlacement();
        }
        // The placement's ghost and its cancel draw no plan; the drops do.
        ReportStep("  drop from the palette", drops, from);
        const DrawCounts beforeUndo{canvas};
        for (int i = 0; i < 10; ++i) undos.push_back(TimedCommand(frame, kIdUndo));
        ReportStep("  Undo (of a drop)", undos, beforeUndo);
        const DrawCounts beforeRedo{canvas};
        for (int i = 0; i < 10; ++i) redos.push_back(TimedCommand(frame, kIdRedo));
        ReportStep("  Redo (of a drop)", redos, beforeRedo);
        for (int i = 0; i < 10; ++i) TimedCommand(frame, kIdUndo);
    }

    // Paste of 1,000 pieces (rows 10 to 19) beside the layout, undone after each.
    {
        SelectRows(doc, 10, 10);
        canvas->CopySelection();
        std::vector<double> pastes;
        const DrawCounts from{canvas};
        for (int i = 0; i < 5; ++i) {
            const wxPoint at(size.GetWidth() / 3 + 10 * i, size.GetHeight() / 3);
            const auto start = std::chrono::steady_clock::now();
            canvas->Paste(at);
            canvas->Update();
            pastes.push_back(Millis(std::chrono::steady_clock::now() - start));
            std::printf("  pasted up to %zu pieces\n", doc.pieces.size());
            TimedCommand(frame, kIdUndo);
        }
        ReportStep("  paste of 1,000", pastes, from);
        std::printf("  (each paste is followed by its Undo, which draws the plan once more)\n");
        doc.ClearSelection();
        canvas->Refresh();
        canvas->Update();
    }

    // Zoom to Fit from a view zoomed in 1.25 times (the zoom itself not timed).
    {
        std::vector<double> fits;
        const double fx = canvas->offsetX, fy = canvas->offsetY, fz = canvas->zoom;
        unsigned plans = 0, wholes = 0;
        for (int i = 0; i < 5; ++i) {
            canvas->ZoomAboutCentre(1.25);
            canvas->Update();
            const DrawCounts from{canvas};
            fits.push_back(TimedCommand(frame, kIdZoomToFit));
            plans += canvas->PlanDrawCount() - from.plans;
            wholes += canvas->WholePlanDrawCount() - from.wholes;
        }
        Report("  Zoom to Fit", fits);
        std::printf("%-34s %5.2f of the full redraw; plan drawn %.2f times per step (whole %.2f)\n", "",
                    Median(fits) / Reference(), plans / 5.0, wholes / 5.0);
        canvas->zoom = fz;
        canvas->offsetX = fx;
        canvas->offsetY = fy;
        canvas->Refresh();
        canvas->Update();
    }

    // Rubber band: motion steps, then the release that selects.
    std::vector<double> bandSteps, bandReleases;
    const DrawCounts bandFrom{canvas};
    for (int round = 0; round < 5; ++round) {
        doc.ClearSelection();
        Timed(canvas, wxEVT_LEFT_DOWN, corner, "", true);
        for (int i = 0; i < 20; ++i)
            bandSteps.push_back(
                Timed(canvas, wxEVT_MOTION, wxPoint(corner.x + 20 * i, corner.y + 15 * i), "", true));
        bandReleases.push_back(Timed(canvas, wxEVT_LEFT_UP, middle));
    }
    Report("  rubber-band step + repaint", bandSteps);
    ReportStep("  rubber-band release", bandReleases, bandFrom);
    std::printf("  (the drawings counted are those of the presses, steps and releases of 5 bands)\n");

    // Shift path press from the first piece to the last of the 5,000-piece chain.
    std::vector<double> paths;
    const DrawCounts pathFrom{canvas};
    for (int round = 0; round < 5; ++round) {
        doc.ClearSelection();
        doc.pieces.front().selected = true;
        paths.push_back(Timed(canvas, wxEVT_LEFT_DOWN, PixelOfPiece(canvas, doc.pieces.back()), "s", true));
        Timed(canvas, wxEVT_LEFT_UP, PixelOfPiece(canvas, doc.pieces.back()));
    }
    size_t selected = 0;
    for (const Piece& piece : doc.pieces) selected += piece.selected ? 1 : 0;
    ReportStep("  Shift path press", paths, pathFrom);
    std::printf("  (counted with the releases and the clearing of the selection before each press)\n");
    std::printf("  path selected %zu pieces\n", selected);

    // Shape drag.
    Shape shape;
    shape.id = doc.nextId++;
    // Pressed where no track or label is (between two rows when the layout fills the view).
    wxPoint grab(50, size.GetHeight() / 2);
    bool free = false;
    for (int y = 40; y < size.GetHeight() - 40 && !free; y += 2) {
        for (int x = 50; x < size.GetWidth() - 40 && !free; x += 5) {
            free = canvas->HitTestPiece(wxPoint(x, y)) < 0 && canvas->HitTestLabel(wxPoint(x, y)) < 0;
            if (free) grab = wxPoint(x, y);
        }
    }
    const Point2d c = canvas->ScreenToWorld(grab);
    const double r = 15.0 / canvas->zoom;
    shape.vertices = {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}};
    doc.shapes.push_back(shape);
    canvas->Refresh();
    canvas->Update();
    std::vector<double> shapeSteps;
    const unsigned shapePlans = canvas->PlanDrawCount(), shapeBases = canvas->DragBaseDrawCount();
    Timed(canvas, wxEVT_LEFT_DOWN, grab, "", true);
    if (!canvas->draggingShape)
        std::printf("  (the press did not grab the shape: %d %d %d %d at %d,%d)\n", canvas->HitTestShape(grab),
                    canvas->HitTestPiece(grab), canvas->HitTestLabel(grab), canvas->HitTestMeasurement(grab), grab.x, grab.y);
    for (int i = 1; i <= 40; ++i)
        shapeSteps.push_back(Timed(canvas, wxEVT_MOTION, wxPoint(grab.x, grab.y - 2 * i), "", true));
    Timed(canvas, wxEVT_LEFT_UP, wxPoint(grab.x, grab.y - 80));
    doc.shapes.pop_back();
    Report("  shape-drag step + repaint", shapeSteps);
    std::printf("  plan drawn during the shape drag: %u times, drag base %u times\n",
                canvas->PlanDrawCount() - shapePlans, canvas->DragBaseDrawCount() - shapeBases);

    // Pans: Space with the left button (the core's record carries Space), and the middle button.
    const double ox = canvas->offsetX, oy = canvas->offsetY;
    std::vector<double> spacePans, middlePans;
    doc.ClearSelection();
    Timed(canvas, wxEVT_LEFT_DOWN, middle, "", true);
    for (int i = 1; i <= 40; ++i) {
        PointerRecord record;
        record.position = wxPoint(middle.x + 3 * i, middle.y + 2 * i);
        record.leftDown = true;
        record.spaceHeld = true;
        const auto start = std::chrono::steady_clock::now();
        canvas->CanvasEditor::OnMotion(record);
        canvas->Update();
        spacePans.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    Timed(canvas, wxEVT_LEFT_UP, middle);
    Timed(canvas, wxEVT_MIDDLE_DOWN, middle, "", false, true);
    for (int i = 1; i <= 40; ++i)
        middlePans.push_back(
            Timed(canvas, wxEVT_MOTION, wxPoint(middle.x - 3 * i, middle.y - 2 * i), "", false, true));
    Timed(canvas, wxEVT_MIDDLE_UP, middle);
    canvas->offsetX = ox;
    canvas->offsetY = oy;
    canvas->Refresh();
    canvas->Update();
    Report("  Space pan step + repaint", spacePans);
    Report("  middle pan step + repaint", middlePans);

    // Moving a 1,000-piece selection (rows 20 to 29), with snap search and refit.
    const std::vector<Piece> saved = doc.pieces;
    std::vector<double> moveSteps, drops;
    const DrawCounts moveFrom{canvas};
    for (int round = 0; round < 3; ++round) {
        doc.pieces = saved;
        SelectRows(doc, 20, 10);
        const wxPoint at = PixelOfPiece(canvas, doc.pieces[static_cast<size_t>(25 * kPerRow + 50)]);
        Timed(canvas, wxEVT_LEFT_DOWN, at, "", true);
        for (int i = 1; i <= 20; ++i)
            moveSteps.push_back(Timed(canvas, wxEVT_MOTION, wxPoint(at.x + 2 * i, at.y + i), "", true));
        drops.push_back(Timed(canvas, wxEVT_LEFT_UP, wxPoint(at.x + 40, at.y + 20)));
    }
    Report("  move step (1,000) + repaint", moveSteps);
    ReportStep("  move drop (1,000)", drops, moveFrom);
    std::printf("  (counted over the 3 presses, 60 steps and 3 drops)\n");

    // Turning it: free rotation steps and Ctrl + wheel.
    doc.pieces = saved;
    SelectRows(doc, 20, 10);
    std::vector<double> turnSteps, wheelTurns;
    const wxPoint at = PixelOfPiece(canvas, doc.pieces[static_cast<size_t>(29 * kPerRow + 99)]);
    Timed(canvas, wxEVT_LEFT_DOWN, at, "a", true);
    for (int i = 1; i <= 20; ++i)
        turnSteps.push_back(Timed(canvas, wxEVT_MOTION, wxPoint(at.x + 3 * i, at.y - 3 * i), "", true));
    Timed(canvas, wxEVT_LEFT_UP, at);
    const DrawCounts wheelFrom{canvas};
    for (int i = 0; i < 20; ++i) wheelTurns.push_back(Timed(canvas, wxEVT_MOUSEWHEEL, middle, "c", false, false, 120));
    Report("  free-rotation step + repaint", turnSteps);
    ReportStep("  Ctrl+wheel turn (1,000) + repaint", wheelTurns, wheelFrom);
    std::vector<double> stepTurns;
    const DrawCounts stepFrom{canvas};
    for (int i = 0; i < 20; ++i) {
        PointerRecord record;
        record.position = middle;
        record.alt = true;
        const auto start = std::chrono::steady_clock::now();
        canvas->CanvasEditor::OnRightDown(record);
        canvas->Update();
        stepTurns.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    ReportStep("  Alt+right step turn (1,000)", stepTurns, stepFrom);

    // Deleting 1,000 selected pieces while 20 tunnels cover 2,000 pieces.
    std::vector<double> deletes;
    const DrawCounts deleteFrom{canvas};
    for (int round = 0; round < 3; ++round) {
        doc.pieces = saved;
        doc.tunnels.clear();
        for (int t = 0; t < 20; ++t) {
            Tunnel tunnel;
            tunnel.id = doc.nextId++;
            for (int k = 0; k < 100; ++k) tunnel.covers.push_back(doc.pieces[static_cast<size_t>(t * kPerRow + k)].id);
            doc.tunnels.push_back(tunnel);
        }
        SelectRows(doc, 30, 10);
        wxCommandEvent command(wxEVT_MENU, kDeleteCommandId);
        command.SetEventObject(canvas);
        const auto start = std::chrono::steady_clock::now();
        canvas->ProcessWindowEvent(command);
        canvas->Update();
        deletes.push_back(Millis(std::chrono::steady_clock::now() - start));
        std::printf("  deleted down to %zu pieces\n", doc.pieces.size());
    }
    ReportStep("  delete 1,000 (20 tunnels)", deletes, deleteFrom);
    std::printf("  (counted with the restoring of the layout between rounds)\n");
    doc.pieces = saved;
    doc.tunnels.clear();
    doc.ClearSelection();
    doc.undoStack.clear();
}

// The plan drawn whole by the renderer alone into a picture of the canvas's
// size, what a full redraw costs without the window around it: in turns with
// cairo's own calls and the toolkit's way, the same pixels either way.
void TimePlanDrawings(CanvasPanel* canvas, const LayoutDocument& document, int count) {
    const wxSize size = canvas->GetClientSize();
    wxBitmap picture(size);
    PlanRenderer renderer;
    std::vector<double> direct, toolkit, shares;
    for (int i = 0; i < 2 * count; ++i) {
        const bool theToolkitsWay = i % 2 == 1;
        DirectCairo::Allow(!theToolkitsWay);
        wxMemoryDC dc(picture);
        const auto start = std::chrono::steady_clock::now();
        renderer.DrawLayoutPlan(dc, document, canvas->View(), size);
        (theToolkitsWay ? toolkit : direct).push_back(Millis(std::chrono::steady_clock::now() - start));
        if (theToolkitsWay) shares.push_back(direct.back() / toolkit.back());
    }
    DirectCairo::Allow(true);
    Report("  plan drawing alone, in memory", direct);
    Report("  the same the toolkit's way", toolkit);
    std::printf("%-34s %5.2f of the toolkit's way (median of %d turns)\n", "", Median(shares), count);
}

// Times full repaints, then ghost moves, at the canvas's current view.
void RunScenario(MainFrame* frame, const char* name) {
    CanvasPanel* canvas = frame->canvas;
    canvas->Update();
    Settle();
    const wxSize size = canvas->GetClientSize();
    std::printf("%s: canvas %d x %d px, %zu pieces, zoom %.4f px/mm\n", name, size.GetWidth(), size.GetHeight(),
                frame->document.pieces.size(), canvas->zoom);

    gCanvas = canvas;
    gReferences.clear();
    for (int i = 0; i < kFullRepaints; ++i) gReferences.push_back(TimedFullRedraw());
    const std::vector<double> full = gReferences;

    canvas->BeginPiecePlacement("24188");
    const unsigned plansBefore = canvas->PlanDrawCount();
    std::vector<double> moves;
    for (int i = 0; i < kGhostMoves; ++i) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(100 + (i * 7) % (size.GetWidth() - 200), 100 + (i * 13) % (size.GetHeight() - 200)));
        motion.SetEventObject(canvas);
        const auto start = std::chrono::steady_clock::now();
        canvas->ProcessWindowEvent(motion);
        canvas->Update();
        moves.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    const unsigned planRedraws = canvas->PlanDrawCount() - plansBefore;
    canvas->CancelPlacement();

    Report("  full redraw (reference)", full);
    TimePlanDrawings(canvas, frame->document, 20);
    Report("  ghost move + repaint", moves);
    std::printf("  plan drawn during the ghost moves: %u times\n", planRedraws);
    RunEditing(frame);
    Report("  full redraws (all references)", gReferences);
}

}  // namespace

int main(int argc, char** argv) {
    BenchMainWindow window(argc, argv, "/tmp/sorvane-canvas-bench-XXXXXX");
    MainFrame* frame = window.frame;
    if (!frame) return 1;
    FillLayout(frame->document);
    frame->canvas->ZoomToFit();
    RunScenario(frame, "fitted");
    frame->canvas->ResetView();
    RunScenario(frame, "opening view");
    return 0;
}
