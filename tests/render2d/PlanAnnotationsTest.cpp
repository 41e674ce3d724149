/*
 * Checks the marks laid over a track plan, namely grade arrows, text labels and measurement lines,
 * and the wording of lengths in each unit. A test fills a LayoutDocument, hands it with a view and
 * the fonts straight to one drawing function, and then compares the calls that RecordingDC
 * collected; no renderer object takes part. Expected pixels follow from millimetres times scale
 * plus offset, and text boxes from the fixed character cell of the recording context. Loops that
 * draw clear the recorder before each drawing.
 */
#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/LengthText.h"
#include "render2d/PlanAnnotations.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"

namespace {

class PlanAnnotationsTest : public testing::Test {
protected:
    // A 188.3 mm straight with id 7 at the origin, heading 0.
    Piece& AddStraight() {
        Piece p = StandInPiece(CatalogArticle("24188"));
        // Grade runs name their piece by this id, so the runs that should be drawn carry a 7.
        p.id = 7;
        doc.pieces.push_back(p);
        // The reference holds only until the list grows again, so a caller has to use it at once.
        return doc.pieces.back();
    }

    RecordingDC dc;
    LayoutDocument doc;
    PlanFonts fonts;
};

TEST_F(PlanAnnotationsTest, LengthTextInEveryUnit) {
    struct Case {
        double mm;
        int32_t units;
        const char* text;
    };
    // Millimetres are rounded to a whole number, so 9.96 gives 10; centimetres keep one decimal
    // and inches two, 1000 / 25.4 = 39.37. The unknown unit 17 falls back to millimetres.
    for (const Case& c : {Case{1000, kUnitMillimetres, "1000 mm"}, Case{1000, kUnitCentimetres, "100.0 cm"},
                          Case{1000, kUnitInches, "39.37\""}, Case{9.96, kUnitMillimetres, "10 mm"},
                          Case{2400, 17, "2400 mm"}, Case{0, kUnitInches, "0.00\""}}) {
        EXPECT_EQ(LengthText(c.mm, c.units), c.text) << c.mm << " in " << c.units;
    }
}

TEST_F(PlanAnnotationsTest, GradeArrowSitsAtTheOpenEndAndPointsAway) {
    struct Case {
        // One entry per connector, in connector order: the neighbour's id and the connector used
        // there. An id of -1 or a missing entry means that the connector is open.
        std::vector<Joint> joints;
        wxPoint base;
        wxPoint tip;
    };
    // The view moves the origin to (500, 500); the piece is 188.3 mm long.
    const std::vector<Case> cases = {
        {{}, {594, 500}, {614, 500}},                          // both open: along the heading
        {{Joint{3, 1}}, {594, 500}, {614, 500}},               // connector 1 open
        {{Joint{-1, -1}, Joint{3, 0}}, {405, 500}, {385, 500}},  // connector 0 open, 1 joined: backward
        {{Joint{3, 1}, Joint{4, 0}}, {594, 500}, {614, 500}},  // both joined
    };
    // Half of 188.3 is 94.15, so a forward base is at 594.15 and a backward one at 405.85; the
    // expected 594 and 405 drop the fraction. The tip is 20 mm further in the same direction.
    for (const Case& c : cases) {
        doc.pieces.clear();
        AddStraight().joints = c.joints;
        doc.gradeRuns = {GradeRun{1.5, 7, 1}};
        dc.ClearCalls();
        DrawGradeRunArrows(dc, doc, ViewTransform{1.0, 500, 500}, fonts);
        const auto lines = dc.CallsOf("Line");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].points[0], c.base);
        EXPECT_EQ(lines[0].points[1], c.tip);
        EXPECT_EQ(lines[0].penWidth, 3);
        const auto heads = dc.CallsOf("Polygon");
        ASSERT_EQ(heads.size(), 1u);
        ASSERT_EQ(heads[0].points.size(), 3u);
        EXPECT_EQ(heads[0].points[0], c.tip);
        // The head's back is 8 mm behind the tip and 12 mm wide.
        const int back = c.tip.x > c.base.x ? c.tip.x - 8 : c.tip.x + 8;
        // One pixel of slack allows for rounding along the arrow; the width across it must be
        // exact.
        EXPECT_NEAR(heads[0].points[1].x, back, 1);
        EXPECT_EQ(std::abs(heads[0].points[1].y - heads[0].points[2].y), 12);
    }
}

TEST_F(PlanAnnotationsTest, GradeArrowColourAndTextFollowTheGrade) {
    struct Case {
        double deg;
        double scale;
        wxColour colour;
        const char* text;  // null: no text at this zoom
        int pointSize;
    };
    // Zero counts as a climb and gets the plus sign and the orange colour. 3.25 is exact in
    // binary, so formatting it to one decimal meets a tie and goes to the even digit, +3.2. The
    // size is 8 points times the scale with a floor of 7, since 0.25 would give 2. The text is
    // still there at 0.25 and gone at 0.24.
    for (const Case& c : {Case{-2.0, 1.0, wxColour(30, 100, 200), "-2.0 deg", 8},
                          Case{0.0, 1.0, wxColour(220, 100, 20), "+0.0 deg", 8},
                          Case{3.25, 2.0, wxColour(220, 100, 20), "+3.2 deg", 16},
                          Case{1.0, 0.25, wxColour(220, 100, 20), "+1.0 deg", 7},
                          Case{1.0, 0.24, wxColour(220, 100, 20), nullptr, 0}}) {
        doc.pieces.clear();
        AddStraight();
        doc.gradeRuns = {GradeRun{c.deg, 7, 1}};
        dc.ClearCalls();
        const ViewTransform view{c.scale, 0, 100};
        DrawGradeRunArrows(dc, doc, view, fonts);
        const auto lines = dc.CallsOf("Line");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penColour, c.colour);
        EXPECT_EQ(dc.CallsOf("Polygon")[0].brushColour, c.colour);
        const auto texts = dc.CallsOf("Text");
        // The arrow itself has been checked above for this zoom too; just the text is dropped.
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].textForeground, c.colour);
        EXPECT_EQ(texts[0].fontPointSize, c.pointSize);
        EXPECT_EQ(texts[0].fontWeight, wxFONTWEIGHT_BOLD);
        // The text hangs off the arrow's tip, 4 pixels to the right and 10 up, at each scale tried
        // here.
        EXPECT_EQ(texts[0].points[0], wxPoint(lines[0].points[1].x + 4, lines[0].points[1].y - 10));
    }
}

TEST_F(PlanAnnotationsTest, GradeRunsWithoutAPieceToStandOnDrawNothing) {
    // A valid piece is in the document, so a run that fell back on some other piece would show up.
    AddStraight();
    Piece stray = StandInPiece(CatalogArticle("24188"));
    stray.id = 8;
    // The catalogue lookup needs a real article, so the name is changed afterwards: the piece
    // exists but has no catalogue entry.
    stray.article = "no-such-article";
    doc.pieces.push_back(stray);
    // In turn: no piece at all, an id that is not in the document, and a piece whose article is
    // unknown.
    doc.gradeRuns = {GradeRun{1, -1, 1}, GradeRun{1, 99, 1}, GradeRun{1, 8, 1}};
    DrawGradeRunArrows(dc, doc, ViewTransform{}, fonts);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PlanAnnotationsTest, LabelTopLeftIsItsPointAndSelectionAddsADottedFrame) {
    // Both labels stand on the same point: (100, 50) plus the view's offset of 60 gives (160,
    // 110).
    doc.labels = {Label{1, "Station", 100, 50, false}, Label{2, "Yard", 100, 50, true}};
    DrawTextLabels(dc, doc, ViewTransform{1.0, 60, 60}, wxSize(400, 300), fonts);
    const auto texts = dc.CallsOf("Text");
    ASSERT_EQ(texts.size(), 2u);
    for (const RecordedCall& t : texts) {
        EXPECT_EQ(t.points[0], wxPoint(160, 110));
        EXPECT_EQ(t.fontPointSize, 11);
        // The pale box is a rectangle of its own under transparent text.
        EXPECT_EQ(t.backgroundMode, wxBRUSHSTYLE_TRANSPARENT);
    }
    EXPECT_EQ(texts[0].textForeground, wxColour(20, 20, 20));
    EXPECT_EQ(texts[1].textForeground, wxColour(40, 80, 200));
    const auto rectangles = dc.CallsOf("Rectangle");
    ASSERT_EQ(rectangles.size(), 3u);
    // The recording context makes 11 pt characters 6 wide and lines 14 high.
    for (const auto& [box, chars] : {std::pair{rectangles[0], 7}, std::pair{rectangles[1], 4}}) {
        // Seven characters for Station make 42 pixels, four for Yard make 24.
        EXPECT_EQ(box.rect, wxRect(160, 110, chars * 6, 14));
        EXPECT_EQ(box.brushColour, wxColour(255, 255, 220, 200));
        EXPECT_EQ(box.brushStyle, wxBRUSHSTYLE_SOLID);
        EXPECT_EQ(box.penStyle, wxPENSTYLE_TRANSPARENT);
    }
    const RecordedCall& frame = rectangles[2];
    // The dotted frame stands 2 pixels outside the box on all sides, so a box of 24 by 14 gets a
    // frame of 28 by 18.
    EXPECT_EQ(frame.rect, wxRect(158, 108, 4 * 6 + 4, 14 + 4));
    EXPECT_EQ(frame.penStyle, wxPENSTYLE_DOT);
    EXPECT_EQ(frame.brushStyle, wxBRUSHSTYLE_TRANSPARENT);
    // Each box comes just before its text.
    const std::vector<RecordedCall>& calls = dc.Calls();
    // A box drawn after its text would cover the words, since its fill is nearly opaque.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == "Text") {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(calls[i - 1].op, "Rectangle");
        }
}

TEST_F(PlanAnnotationsTest, LabelFontGrowsWithTheZoomFromEightPoints) {
    doc.labels = {Label{1, "A", 0, 0, false}};
    // The size is 11 points times the scale: 4.4 is raised to the floor of 8, and 27.5 loses its
    // fraction.
    for (const auto& [scale, size] : {std::pair{0.4, 8}, std::pair{1.0, 11}, std::pair{2.5, 27}}) {
        dc.ClearCalls();
        DrawTextLabels(dc, doc, ViewTransform{scale, 0, 0}, wxSize(400, 300), fonts);
        EXPECT_EQ(dc.CallsOf("Text")[0].fontPointSize, size) << scale;
    }
}

TEST_F(PlanAnnotationsTest, MeasurementHeadsAreTenPixelsAtAnyZoom) {
    // The values are the id, the start, the end, the shift of the text from the midpoint, and the
    // selected flag.
    doc.measurements = {Measurement{1, 0, 0, 100, 0, 0, 0, false}};
    DrawMeasurements(dc, doc, ViewTransform{1.0, 0, 0}, fonts);
    const auto heads = dc.CallsOf("Polygon");
    ASSERT_EQ(heads.size(), 2u);
    // The tip comes first, then the two back corners, 10 pixels in and 5 to either side; each head
    // points outwards at its own end.
    EXPECT_EQ(heads[0].points, (std::vector<wxPoint>{{0, 0}, {10, 5}, {10, -5}}));
    EXPECT_EQ(heads[1].points, (std::vector<wxPoint>{{100, 0}, {90, 5}, {90, -5}}));
    EXPECT_EQ(heads[0].brushColour, wxColour(60, 60, 60));
    const auto lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penWidth, 2);
}

TEST_F(PlanAnnotationsTest, ShortMeasurementKeepsItsBoxButNoHeads) {
    // 5 mm at 1 px/mm: 5 pixels on screen.
    doc.measurements = {Measurement{1, 0, 0, 3, 4, 0, 0, true}};
    DrawMeasurements(dc, doc, ViewTransform{1.0, 0, 0}, fonts);
    EXPECT_TRUE(dc.CallsOf("Polygon").empty());
    const auto lines = dc.CallsOf("Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penWidth, 3);
    EXPECT_EQ(lines[0].penColour, wxColour(40, 80, 200));
    ASSERT_EQ(Count(dc, "RoundedRectangle"), 1u);
    EXPECT_EQ(dc.CallsOf("RoundedRectangle")[0].brushColour, wxColour(220, 232, 255, 235));
    EXPECT_EQ(dc.CallsOf("Text")[0].text, "5 mm");
}

TEST_F(PlanAnnotationsTest, MeasurementTextIsCentredOnTheMovedMidpoint) {
    doc.measurements = {Measurement{1, 0, 0, 1000, 0, 20, -40, false}};
    // The unit changes the words and so the width of the box, while its centre must stay put.
    for (const auto& [units, text] : {std::pair{kUnitMillimetres, "1000 mm"}, std::pair{kUnitCentimetres, "100.0 cm"},
                                      std::pair{kUnitInches, "39.37\""}}) {
        doc.units = units;
        dc.ClearCalls();
        DrawMeasurements(dc, doc, ViewTransform{0.5, 10, 100}, fonts);
        const auto texts = dc.CallsOf("Text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, text);
        EXPECT_EQ(texts[0].fontPointSize, 10);
        EXPECT_EQ(texts[0].backgroundMode, wxBRUSHSTYLE_TRANSPARENT);
        // Centre (520, -40) mm -> pixel (270, 80); 10 pt characters are 6 wide, lines 13 high.
        const int tw = 6 * static_cast<int>(wxString(text).length()), th = 13;
        // For "1000 mm" the text is 42 wide, so it starts at x = 249; 13 / 2 is cut to 6, which
        // gives a top of 74. The integer divisions have to match the ones used in drawing.
        EXPECT_EQ(texts[0].points[0], wxPoint(270 - tw / 2, 80 - th / 2));
        const RecordedCall box = dc.CallsOf("RoundedRectangle")[0];
        // The box leaves 5 pixels at the sides of the text and 2 above and below it.
        EXPECT_EQ(box.rect, wxRect(270 - tw / 2 - 5, 80 - th / 2 - 2, tw + 10, th + 4));
        EXPECT_EQ(box.brushColour, wxColour(255, 248, 220, 235));
        EXPECT_EQ(box.penColour, wxColour(60, 60, 60));
    }
}

}  // namespace
