/*
 * Checks what the layout canvas paints and how often. The first tests set the canvas's state
 * directly, draw rulers or overlays into a RecordingDC and search the recorded calls for shapes,
 * colours and texts. The last three send mouse events and compare counters, because the canvas
 * keeps a drawn plan and should redraw it only when the layout or the zoom has changed. Update
 * carries out pending painting at once, so it has to come between an event and the reading of a
 * counter.
 */
#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include "CanvasTestSupport.h"
#include "support/RecordingDC.h"

namespace {

std::vector<wxString> Texts(const RecordingDC& dc) {
    std::vector<wxString> texts;
    for (const RecordedCall& call : dc.CallsOf("Text")) texts.push_back(call.text);
    return texts;
}

// Matches whole strings, so a search for "0" is not satisfied by "200".
bool Has(const std::vector<wxString>& texts, const wxString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

using CanvasPaintTest = CanvasTest;

TEST_F(CanvasPaintTest, RulersTickEveryStepWithTheOriginMark) {
    RecordingDC dc;
    canvas->DrawRulers(dc);
    const std::vector<RecordedCall> bands = dc.CallsOf("Rectangle");
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].rect, wxRect(0, 0, canvas->GetClientSize().GetWidth(), 20));
    EXPECT_EQ(bands[0].brushColour, wxColour(240, 240, 240));
    // 0.4 px/mm: a 200 mm step, 80 px apart, from the origin at pixel 60.
    const std::vector<wxString> texts = Texts(dc);
    EXPECT_TRUE(Has(texts, "0"));
    EXPECT_TRUE(Has(texts, "200"));
    EXPECT_FALSE(Has(texts, "100"));
    EXPECT_FALSE(Has(texts, "-200"));  // its tick lies under the left ruler
    const std::vector<RecordedCall> lines = dc.CallsOf("Line");
    const auto origin = std::find_if(lines.begin(), lines.end(), [](const RecordedCall& c) {
        return c.penColour == wxColour(200, 80, 80) && c.points[0] == wxPoint(60, 0);
    });
    EXPECT_NE(origin, lines.end());

    // The origin hidden under the ruler draws no mark.
    canvas->offsetX = 19;
    dc.ClearCalls();
    canvas->DrawRulers(dc);
    // Only marks starting at y = 0 belong to the top ruler. The vertical offset is unchanged, so a
    // mark of this colour in the left ruler remains allowed.
    for (const RecordedCall& line : dc.CallsOf("Line"))
        EXPECT_FALSE(line.penColour == wxColour(200, 80, 80) && line.points[0].y == 0);

    doc().units = kUnitInches;
    canvas->offsetX = 60;
    dc.ClearCalls();
    canvas->DrawRulers(dc);
    // Six inches are 152.4 mm, about 61 px at this scale, so the step is a round number in the
    // displayed unit and not a converted 200 mm.
    EXPECT_TRUE(Has(Texts(dc), "6\""));
}

TEST_F(CanvasPaintTest, GradeRunsGoToTheStatusBarOnlyWhenThereAreAny) {
    frame->SetStatusText("before", 0);
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "before");
    // The values behave as angles in degrees shown as percent: 100 * tan(2) is 3.49 and reads
    // 3.5%, 100 * tan(1) is 1.746 and reads 1.7% with its sign.
    doc().gradeRuns = {GradeRun{2.0, 1, 1}, GradeRun{-1.0, 2, 1}};
    canvas->DrawOverlays(dc);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "[ELEV] 3.5% -1.7%  (right-click piece to stop)");
}

TEST_F(CanvasPaintTest, RubberBandAndMeasurementInProgress) {
    canvas->rubberBanding = true;
    // The band runs from right to left, so its start has the larger x. The drawn rectangle must
    // still get a positive width: 300 - 100 = 200.
    canvas->bandStart = wxPoint(300, 200);
    canvas->bandEnd = wxPoint(100, 250);
    canvas->measuring = true;
    canvas->measureStartX = 0;
    canvas->measureStartY = 0;
    canvas->measureEndX = 1000;
    canvas->measureEndY = 0;
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    const std::vector<RecordedCall> rects = dc.CallsOf("Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, wxRect(100, 200, 200, 50));
    EXPECT_EQ(rects[0].penStyle, wxPENSTYLE_DOT);
    EXPECT_EQ(rects[0].penColour, wxColour(0, 120, 215));
    EXPECT_TRUE(Has(Texts(dc), "1000 mm"));
    const std::vector<RecordedCall> boxes = dc.CallsOf("RoundedRectangle");
    ASSERT_EQ(boxes.size(), 1u);
    // The end lies at 1000 mm * 0.4 = 400 px past the offset of 60, and the label box starts 8 px
    // further right.
    EXPECT_EQ(boxes[0].rect.x, 60 + 400 + 8);  // beside the moving end
}

TEST_F(CanvasPaintTest, PolygonNearItsStartOffersToClose) {
    doc().tool = kToolDrawShape;
    canvas->drawingPolygon = true;
    canvas->polygonPoints = {{0, 0}, {500, 0}, {500, 500}};
    // Near the first vertex but not on it, so the length shows which point is used: 693 mm to the
    // cursor, 707 mm to the vertex.
    canvas->polygonCursorX = 10;
    canvas->polygonCursorY = 10;
    canvas->polygonNearStart = true;
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    EXPECT_TRUE(Has(Texts(dc), "Close"));
    // The rubber line and its length go to the first vertex.
    const std::vector<RecordedCall> lines = dc.CallsOf("Line");
    const auto rubber = std::find_if(lines.begin(), lines.end(),
                                     [](const RecordedCall& c) { return c.penStyle == wxPENSTYLE_LONG_DASH; });
    ASSERT_NE(rubber, lines.end());
    EXPECT_EQ(rubber->points[1], wxPoint(60, 60));
    EXPECT_EQ(rubber->penColour, wxColour(40, 150, 60));
    EXPECT_TRUE(Has(Texts(dc), "707 mm"));

    // Not drawn without a drawing tool.
    doc().tool = kToolNone;
    // drawingPolygon is still set, so the tool alone has to suppress the drawing.
    dc.ClearCalls();
    canvas->DrawOverlays(dc);
    EXPECT_FALSE(Has(Texts(dc), "Close"));
}

TEST_F(CanvasPaintTest, ElevationRunIsAtLeastTenMillimetres) {
    canvas->SetActualSizeView();
    canvas->elevationPick = 2;
    canvas->elevationStart = ConnectorPose(100, 100, 0, 1);
    canvas->elevationCursorX = 50;  // behind the picked end
    canvas->elevationCursorY = 100;
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    // The cursor is 50 mm behind the end at x = 100, so the run would be negative and is raised to
    // 10.
    EXPECT_TRUE(Has(Texts(dc), "10 mm"));
}

TEST_F(CanvasPaintTest, HandlesGhostsAndSnapRing) {
    canvas->SetActualSizeView();
    doc().sceneryItems.push_back(MakeItem(doc().nextId++, "platform", 300, 300, true));
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    const std::vector<RecordedCall> corners = dc.CallsOf("Rectangle");
    ASSERT_EQ(corners.size(), 4u);
    // At one pixel per millimetre the centre is at (360, 360). Half sizes of 115 and 30 give the
    // corner (245, 330), and a 9-pixel handle reaches 4 px to each side of it.
    EXPECT_EQ(corners[0].rect, wxRect(360 - 115 - 4, 360 - 30 - 4, 9, 9));
    EXPECT_EQ(dc.CallsOf("Ellipse").size(), 4u);

    // The selected item draws four ellipses of its own, which would spoil the count of two rings
    // below.
    doc().sceneryItems.clear();
    canvas->placingHelix = true;
    canvas->ghostHelixKit = "unknown kit";  // falls back to the default kit
    canvas->helixGhostX = 1000;
    canvas->helixGhostY = 500;
    dc.ClearCalls();
    canvas->DrawOverlays(dc);
    const std::vector<RecordedCall> rings = dc.CallsOf("Ellipse");
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].CircleRadius(), 360);
    EXPECT_EQ(rings[1].CircleRadius(), 437);
    EXPECT_EQ(rings[0].CircleCentre(), wxPoint(1060, 560));

    canvas->placingHelix = false;
    const int32_t target = AddPiece("24188", 0, 0);
    canvas->placingPiece = true;
    canvas->ghostArticle = "24188";
    canvas->ghostSnap.found = true;
    canvas->ghostSnap.targetPiece = target;
    canvas->ghostSnap.targetConnector = 1;
    dc.ClearCalls();
    canvas->DrawOverlays(dc);
    const std::vector<RecordedCall> circles = dc.CallsOf("Ellipse");
    // Other circles may be recorded too, so the ring is found by its fill and radius. It belongs
    // on the target's connector 1, 188.3 mm from the origin.
    const auto ring = std::find_if(circles.begin(), circles.end(), [](const RecordedCall& c) {
        return c.brushColour == wxColour(255, 220, 0) && c.CircleRadius() == 8;
    });
    ASSERT_NE(ring, circles.end());
    EXPECT_EQ(ring->CircleCentre(), wxPoint(60 + 188, 60));
    EXPECT_FALSE(dc.CallsOf("Polygon").empty());  // the ghost itself
}

TEST_F(CanvasPaintTest, RotationReadout) {
    canvas->rotating = true;
    canvas->rotateAngle = 42.25;
    canvas->rotateSnapped = true;
    RecordingDC dc;
    canvas->DrawOverlays(dc);
    const std::vector<RecordedCall> texts = dc.CallsOf("Text");
    ASSERT_EQ(texts.size(), 1u);
    // 42.25 is exact in binary, so rounding to one decimal is a true tie, and the expected text
    // takes the even digit.
    EXPECT_EQ(texts[0].text, "42.2 deg");
    EXPECT_EQ(texts[0].textForeground, wxColour(0, 255, 100));
    EXPECT_EQ(dc.CallsOf("Ellipse")[0].CircleRadius(), 16);
}

TEST_F(CanvasPaintTest, GhostMovesReuseTheDrawnPlan) {
    for (int i = 0; i < 50; ++i) AddPiece("24188", i * 190.0, 0);
    // Refresh only marks the window for painting. Finishing the first drawing here gives a steady
    // count to compare with.
    canvas->Refresh();
    canvas->Update();
    Settle();
    const unsigned drawn = canvas->PlanDrawCount();
    ASSERT_GE(drawn, 1u);
    canvas->BeginPiecePlacement("24188");
    for (int i = 0; i < 10; ++i) {
        Move(wxPoint(200 + 10 * i, 300));
        // Without an Update for each move, several repaints could merge into one and hide extra
        // plan drawings.
        canvas->Update();
    }
    Settle();
    EXPECT_EQ(canvas->PlanDrawCount(), drawn);
    // A drop changes the layout: the plan is drawn again.
    Click(wxPoint(250, 300));
    canvas->Update();
    Settle();
    EXPECT_GT(canvas->PlanDrawCount(), drawn);
}

TEST_F(CanvasPaintTest, APanShiftsTheKeptPlanAndDrawsOnlyTheNewStrips) {
    for (int i = 0; i < 40; ++i) AddPiece(i % 2 ? "24130" : "24188", 150.0 * (i % 8), 120.0 * (i / 8), 17.0 * i);
    Label label;
    label.id = doc().nextId++;
    label.text = "Yard";
    label.x = 300;
    label.y = 200;
    doc().labels.push_back(label);
    canvas->ZoomToFit();
    canvas->Update();
    const unsigned plans = canvas->PlanDrawCount();

    Mouse(wxEVT_MIDDLE_DOWN, wxPoint(400, 300));
    // The steps are (+30, -20) and then (-15, +30). Both axes change sign, so new strips are
    // needed at all four edges.
    for (const wxPoint& p : {wxPoint(430, 280), wxPoint(415, 310)}) {
        wxMouseEvent drag(wxEVT_MOTION);
        drag.SetPosition(p);
        drag.m_middleDown = true;
        canvas->ProcessWindowEvent(drag);
        canvas->Update();
    }
    Mouse(wxEVT_MIDDLE_UP, wxPoint(415, 310));
    EXPECT_EQ(canvas->PlanDrawCount(), plans);

    // The shifted picture is the plan drawn afresh at the new view, but for
    // the antialiased seams where the strips meet the shifted part.
    const wxBitmap& kept = canvas->PlanPicture();
    wxBitmap fresh(kept.GetSize());
    {
        // The inner scope destroys the memory DC and so releases the bitmap before it is converted
        // to an image.
        wxMemoryDC dc(fresh);
        PlanRenderer renderer;
        renderer.DrawLayoutPlan(dc, doc(), canvas->View(), kept.GetSize());
    }
    const wxImage a = kept.ConvertToImage();
    const wxImage b = fresh.ConvertToImage();
    // A pixel counts when its three channel differences add up to more than 24. Fewer than one in
    // 500 may do so, which for an 800 by 600 picture means fewer than 960.
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > 24)
                ++differing;
    EXPECT_LT(differing, a.GetWidth() * a.GetHeight() / 500) << differing;

    // A zoom draws the plan anew.
    Mouse(wxEVT_MOUSEWHEEL, wxPoint(300, 300), false, 120);
    canvas->Update();
    EXPECT_EQ(canvas->PlanDrawCount(), plans + 1);
}

TEST_F(CanvasPaintTest, ADragDrawsThePlanWithoutTheSelectionOnce) {
    for (int i = 0; i < 10; ++i) AddPiece("24188", 200.0 * i, 0);
    PieceById(doc().pieces[3].id).selected = true;
    canvas->SetActualSizeView();
    canvas->Update();
    // The fourth piece starts at 600 mm, so 690 lies on the selected one.
    const wxPoint grab = PixelOf(690, 0);
    Mouse(wxEVT_LEFT_DOWN, grab);
    canvas->Update();
    // Read after the press has been painted, so the drag is charged only with the drawing it
    // causes itself.
    const unsigned plans = canvas->PlanDrawCount();
    const unsigned bases = canvas->DragBaseDrawCount();
    for (int i = 1; i <= 10; ++i) {
        wxMouseEvent drag(wxEVT_MOTION);
        drag.SetPosition(wxPoint(grab.x, grab.y + 10 * i));
        drag.m_leftDown = true;
        canvas->ProcessWindowEvent(drag);
        canvas->Update();
    }
    EXPECT_TRUE(canvas->movingSelection);
    EXPECT_EQ(canvas->PlanDrawCount(), plans);
    // One picture of the layout without the selection has to serve all ten motions.
    EXPECT_EQ(canvas->DragBaseDrawCount(), bases + 1);
    Mouse(wxEVT_LEFT_UP, wxPoint(grab.x, grab.y + 100));
    canvas->Update();
    // The release commits the new position, which makes the kept plan out of date, so it is drawn
    // once more.
    EXPECT_EQ(canvas->PlanDrawCount(), plans + 1);
    EXPECT_NEAR(doc().pieces[3].y, 100.0, 1e-9);
}
