/*
 * Drives the canvas inside a real main window and checks zooming, panning, fitting, view flags,
 * the status bar text and picking by pixel. Tests act through menu events sent to the frame, mouse
 * events sent to the canvas, or direct calls, then read the canvas fields and the document. The
 * expected positions rest on one rule: world = (pixel - offset) / zoom. Repaints are deferred, so
 * tests that count plan drawings call Update before reading the counter.
 */
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "CanvasTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/CanvasView.h"
#include "files/LayoutFile.h"

namespace {

// A real modal dialog, closed by a timer after GTK has had time to take the
// pointer grab away from the canvas.
void ShowModalBoxBriefly(wxWindow* parent) {
    // Declared before the timer, so the timer is destroyed first and its handler can't run with a
    // dangling reference to the dialog.
    wxDialog dialog(parent, wxID_ANY, "Modal");
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { dialog.EndModal(wxID_OK); });
    timer.StartOnce(300);
    // Blocks here in a nested event loop, which also delivers the timer event; EndModal in the
    // handler is what lets this call return.
    dialog.ShowModal();
}

// Stands in for a menu click. The handler runs before this returns, so callers can check the
// result on the next line. The int carries the check mark, because wxCommandEvent::IsChecked reads
// it.
void Command(MainFrame* frame, int id, bool checked = false) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

}  // namespace

using CanvasPanelTest = CanvasTest;

TEST_F(CanvasPanelTest, SitsInTheMainWindowAndPaintsTheDocument) {
    EXPECT_NE(dynamic_cast<wxSplitterWindow*>(canvas->GetParent()), nullptr);
    // Without this style, keys such as Tab and Enter can be taken for dialog navigation before the
    // canvas gets them.
    EXPECT_TRUE(canvas->HasFlag(wxWANTS_CHARS));
    EXPECT_EQ(canvas->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    AddPiece("24188", 0, 0);
    canvas->Refresh();
    canvas->Update();
    Settle();
    EXPECT_GE(canvas->PlanDrawCount(), 1u);
    // Compares addresses: the renderer must look at the frame's live document, not at a copy that
    // later edits would miss.
    EXPECT_EQ(canvas->renderer.document, &doc());
}

TEST_F(CanvasPanelTest, AnOpenedLayoutIsFittedAndDrawn) {
    LayoutDocument saved;
    saved.EnsureDefaultLevel();
    for (int i = 0; i < 4; ++i) {
        Piece piece;
        piece.id = saved.nextId++;
        piece.article = "24188";
        piece.x = 2000.0 * i;
        piece.y = 1000.0 * i;
        // Two default joints, one for each end of the straight, both unconnected.
        piece.joints.assign(2, Joint{});
        saved.pieces.push_back(piece);
    }
    const std::string path = std::string(wxFileName::CreateTempFileName("canvas").utf8_str()) + ".qrv";
    // The writer returns an error text, and an empty one means success.
    ASSERT_EQ(WriteLayoutFile(saved, path, "Fit me"), "");
    // Flushes any paint still pending, so that a higher count later comes from opening the file.
    canvas->Update();
    const unsigned draws = canvas->PlanDrawCount();
    ASSERT_TRUE(frame->OpenLayoutFile(wxString::FromUTF8(path)));
    wxRemoveFile(wxString::FromUTF8(path));
    ASSERT_EQ(doc().pieces.size(), 4u);
    EXPECT_NE(canvas->zoom, 0.4);
    const wxSize size = canvas->GetClientSize();
    const wxPoint first = PixelOf(0, 0);
    // The last piece starts at (6000, 3000) with heading 0 and is 188.3 mm long, so its far end is
    // at x = 6188.3.
    const wxPoint last = PixelOf(6000 + 188.3, 3000);
    // Fitting leaves a margin of 80 px; 79 allows one pixel of rounding.
    EXPECT_GE(first.x, 79);
    EXPECT_LE(last.x, size.GetWidth() - 79);
    EXPECT_LE(last.y, size.GetHeight() - 79);
    canvas->Update();
    Settle();
    EXPECT_GT(canvas->PlanDrawCount(), draws);
    EXPECT_EQ(canvas->renderer.document, &doc());
}

TEST_F(CanvasPanelTest, NewViewAndScreenToWorld) {
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.4);
    EXPECT_DOUBLE_EQ(canvas->offsetX, 60);
    EXPECT_DOUBLE_EQ(canvas->offsetY, 60);
    const Point2d origin = canvas->ScreenToWorld(wxPoint(60, 60));
    EXPECT_DOUBLE_EQ(origin.x, 0);
    EXPECT_DOUBLE_EQ(origin.y, 0);
    // At zoom 0.4, 40 px right of the origin is 40 / 0.4 = 100 mm.
    const Point2d right = canvas->ScreenToWorld(wxPoint(100, 60));
    EXPECT_DOUBLE_EQ(right.x, 100);
    EXPECT_DOUBLE_EQ(right.y, 0);
    canvas->SetActualSizeView();
    EXPECT_DOUBLE_EQ(canvas->zoom, 1.0);
    canvas->ResetView();
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.4);
}

TEST_F(CanvasPanelTest, ZoomCommandsKeepTheCentre) {
    const wxSize size = canvas->GetClientSize();
    const wxPoint centre(size.GetWidth() / 2, size.GetHeight() / 2);
    const Point2d before = canvas->ScreenToWorld(centre);
    Command(frame, kIdZoomIn);
    // The numbers in this test agree with a step of 1.25: 0.4 * 1.25 = 0.5, and back again. The
    // offsets have to change along with the zoom, or the world point at the window's centre would
    // drift.
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.5);
    Point2d after = canvas->ScreenToWorld(centre);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    Command(frame, kIdZoomOut);
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.4);

    canvas->zoom = 18;
    Command(frame, kIdZoomIn);
    // A full step would give 18 * 1.25 = 22.5, so the upper limit of 20 cuts it short.
    EXPECT_DOUBLE_EQ(canvas->zoom, 20);
    canvas->zoom = 0.35;
    Command(frame, kIdZoomOut);
    // Likewise 0.35 / 1.25 = 0.28 is held at the lower limit of 0.3.
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.3);
}

TEST_F(CanvasPanelTest, ZoomOutAfterAWideFitNeverZoomsIn) {
    // At a zoom of 0.3 this baseboard would be 30000 px wide, so a fit has to go below the limit
    // that the zoom commands keep.
    doc().baseboard = {{0, 0}, {100000, 0}, {100000, 50000}};
    Command(frame, kIdZoomToFit);
    const double fitted = canvas->zoom;
    ASSERT_LT(fitted, kMinZoom);
    Command(frame, kIdZoomOut);
    // Simply clamping the new zoom to kMinZoom would enlarge the view here, the opposite of what
    // was asked.
    EXPECT_LE(canvas->zoom, fitted);
    Command(frame, kIdZoomIn);
    // From below the range, one step in lands exactly on the limit, which brings the view back
    // into the normal range.
    EXPECT_DOUBLE_EQ(canvas->zoom, kMinZoom);
}

TEST_F(CanvasPanelTest, FitShowsTheLayoutOrResets) {
    canvas->zoom = 3;
    Command(frame, kIdZoomToFit);
    EXPECT_DOUBLE_EQ(canvas->zoom, 0.4);  // empty layout: the default view
    EXPECT_DOUBLE_EQ(canvas->offsetX, 60);

    AddPiece("24188", 1000, 1000);
    AddPiece("24188", 3000, 2000, 90);
    Command(frame, kIdZoomToFit);
    const wxSize size = canvas->GetClientSize();
    const wxPoint first = PixelOf(1000, 1000);
    // Turned by 90 degrees, the second piece runs along y, from 2000 to 2188.3.
    const wxPoint last = PixelOf(3000, 2188.3);
    EXPECT_GE(first.x, 79);
    EXPECT_GE(first.y, 79);
    EXPECT_LE(last.x, size.GetWidth() - 79);
    EXPECT_LE(last.y, size.GetHeight() - 79);
    // One axis fills the window up to the margins.
    EXPECT_TRUE(std::abs(first.x - 80) <= 1 || std::abs(first.y - 80) <= 1);
}

TEST_F(CanvasPanelTest, ViewFlagsFromTheMenu) {
    Command(frame, kIdShowGrid, false);
    EXPECT_FALSE(doc().showGrid);
    Command(frame, kIdShowGrid, true);
    EXPECT_TRUE(doc().showGrid);
    Command(frame, kIdSnap, false);
    EXPECT_FALSE(doc().snapToConnectors);
    Command(frame, kIdShowRails, false);
    EXPECT_FALSE(doc().showRails);
    const unsigned draws = canvas->PlanDrawCount();
    // The grid is on at this point, so this is a real change, made by the direct call and not
    // through the menu.
    canvas->SetShowGrid(false);
    canvas->Update();
    Settle();
    EXPECT_GT(canvas->PlanDrawCount(), draws);
}

TEST_F(CanvasPanelTest, WheelZoomsAboutThePointerAndTheMiddleButtonPans) {
    const wxPoint p(300, 200);
    const Point2d under = canvas->ScreenToWorld(p);
    Mouse(wxEVT_MOUSEWHEEL, p, false, 120);
    // One wheel notch is 120 units and multiplies the zoom by 1.15, a finer step than the menu's;
    // a notch the other way divides by the same factor.
    EXPECT_NEAR(canvas->zoom, 0.4 * 1.15, 1e-12);
    const Point2d still = canvas->ScreenToWorld(p);
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);
    Mouse(wxEVT_MOUSEWHEEL, p, false, -120);
    EXPECT_NEAR(canvas->zoom, 0.4, 1e-12);

    const double x0 = canvas->offsetX;
    const double y0 = canvas->offsetY;
    Mouse(wxEVT_MIDDLE_DOWN, wxPoint(100, 100));
    EXPECT_TRUE(canvas->panning);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetPosition(wxPoint(130, 90));
    // A motion event built by hand has no buttons set, so the held middle button must be marked
    // for this to count as a drag.
    drag.m_middleDown = true;
    canvas->ProcessWindowEvent(drag);
    // Panning adds the pixel distance to the offset without dividing by the zoom: 130 - 100 = 30
    // and 90 - 100 = -10.
    EXPECT_DOUBLE_EQ(canvas->offsetX, x0 + 30);
    EXPECT_DOUBLE_EQ(canvas->offsetY, y0 - 10);
    Mouse(wxEVT_MIDDLE_UP, wxPoint(130, 90));
    EXPECT_FALSE(canvas->panning);
    EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(CanvasPanelTest, LosingTheCaptureToAModalBoxIsHandled) {
    // GTK breaks the grab when a modal window opens; unhandled, the toolkit's
    // assertion would fail this test.
    canvas->BeginPiecePlacement("24188");
    ASSERT_TRUE(canvas->HasCapture());
    ShowModalBoxBriefly(frame);
    EXPECT_FALSE(canvas->HasCapture());
    // Losing the capture doesn't end a placement, while the pan further down does end with it.
    EXPECT_TRUE(canvas->placingPiece);

    canvas->CancelPlacement();
    Mouse(wxEVT_MIDDLE_DOWN, wxPoint(100, 100));
    ASSERT_TRUE(canvas->HasCapture());
    ShowModalBoxBriefly(frame);
    EXPECT_FALSE(canvas->panning);
    EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(CanvasPanelTest, PointerPositionInTheStatusBar) {
    Move(wxPoint(160, 60));
    // At zoom 0.4 and offset 60, x is (160 - 60) / 0.4 = 250 mm.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "250 mm,  0 mm");
    doc().units = kUnitCentimetres;
    Move(wxPoint(60, 100));
    // The new unit shows at the next pointer move: (100 - 60) / 0.4 = 100 mm, written as 10.0 cm.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "0.0 cm,  10.0 cm");
}

TEST_F(CanvasPanelTest, HitTestsConvertPixels) {
    canvas->SetActualSizeView();  // 1 px per mm, origin at (60, 60)
    const int32_t piece = AddPiece("24188", 100, 100);
    // The piece starts at pixel 160. A point 20 px to the side of its centre line hits and one at
    // 30 px misses, so the edge of the track bed lies between them.
    EXPECT_EQ(canvas->HitTestPiece(wxPoint(160 + 50, 160 + 20)), piece);
    EXPECT_EQ(canvas->HitTestPiece(wxPoint(160 + 50, 160 + 30)), -1);

    Helix helix;
    helix.id = doc().nextId++;
    helix.cx = 1000;
    helix.cy = 1000;
    doc().helices.push_back(helix);
    // The probe is 360 mm from the centre, with the helix's other fields left at their defaults.
    EXPECT_EQ(canvas->HitTestHelix(wxPoint(1060 + 360, 1060)), helix.id);

    const SceneryItem platform = MakeItem(doc().nextId++, "platform", 500, 300, true);
    doc().sceneryItems.push_back(platform);
    EXPECT_EQ(canvas->HitTestScenery(wxPoint(560 + 100, 360)), platform.id);
    EXPECT_EQ(canvas->GetResizableItemId(), platform.id);
    // Handle 0 is the top-left corner, 115 px left of the item's centre and 30 px above it; being
    // 3 px off still counts. The centre itself belongs to no handle, and an unknown id gives -1.
    EXPECT_EQ(canvas->HitTestResizeHandle(wxPoint(560 - 115 + 3, 360 - 30 + 3), platform.id), 0);
    EXPECT_EQ(canvas->HitTestResizeHandle(wxPoint(560, 360), platform.id), -1);
    EXPECT_EQ(canvas->HitTestResizeHandle(wxPoint(560, 360), 12345), -1);

    doc().labels.push_back(Label{doc().nextId++, "Station", 800, 100, false});
    // The label's position is the top-left of its hit area, so 5 px inside hits and 5 px before it
    // misses.
    EXPECT_EQ(canvas->HitTestLabel(wxPoint(860 + 5, 160 + 5)), doc().labels.back().id);
    EXPECT_EQ(canvas->HitTestLabel(wxPoint(860 - 5, 160 - 5)), -1);

    Measurement m;
    m.id = doc().nextId++;
    m.x1 = 0;
    m.y1 = 600;
    m.x2 = 400;
    m.y2 = 600;
    doc().measurements.push_back(m);
    int part = 0;
    // The line runs from pixel x = 60 to 460 at y = 660. Its midpoint reports part 2, while a
    // point nearer the start and 5 px off the line reports part 1.
    EXPECT_EQ(canvas->HitTestMeasurement(wxPoint(60 + 200, 660), &part), m.id);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(canvas->HitTestMeasurement(wxPoint(60 + 50, 665), &part), m.id);
    EXPECT_EQ(part, 1);

    Shape shape;
    shape.id = doc().nextId++;
    shape.vertices = {{2000, 0}, {2100, 0}, {2100, 100}};
    doc().shapes.push_back(shape);
    // World point (2090, 10) is inside the triangle, below the slanted edge where x - 2000 equals
    // y.
    EXPECT_EQ(canvas->HitTestShape(wxPoint(2060 + 90, 60 + 10)), shape.id);
}
