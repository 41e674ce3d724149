#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

#include "canvas/CanvasRulers.h"
#include "canvas/CanvasView.h"
#include "model/LayoutDocument.h"

TEST(ClampedZoom, LimitsAndDirection) {
    const struct {
        double z0, factor, expected;
    } cases[] = {
        {0.4, 1.25, 0.5},   {18, 1.25, 20},   {0.35, 0.8, 0.3}, {20, 1.25, 20},
        // Below the minimum after a fit: zooming out stays, zooming in jumps to the minimum.
        {0.05, 0.8, 0.05},  {0.05, 1.25, 0.3},
        {0.1, 1.0 / 1.15, 0.1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ClampedZoom(c.z0, c.factor), c.expected) << c.z0 << " x " << c.factor;
}

TEST(ZoomAboutPoint, KeepsThePointUnderThePixel) {
    ViewTransform view{0.4, 60, 60};
    const wxPoint p(460, 260);  // layout point (1000, 500)
    ZoomAboutPoint(view, 1.25, p);
    EXPECT_DOUBLE_EQ(view.scale, 0.5);
    EXPECT_NEAR(1000 * view.scale + view.offsetX, 460, 1e-9);
    EXPECT_NEAR(500 * view.scale + view.offsetY, 260, 1e-9);
}

TEST(FitView, EmptyLayoutsHaveNoFit) {
    LayoutDocument doc;
    EXPECT_FALSE(FitView(doc, wxSize(800, 600)));
    // Labels and measurements are not looked at; two baseboard points are no outline.
    doc.labels.push_back(Label{1, "x", 5000, 5000, false});
    doc.baseboard = {{0, 0}, {1000, 0}};
    EXPECT_FALSE(FitView(doc, wxSize(800, 600)));
    doc.baseboard.push_back({1000, 500});
    ASSERT_TRUE(FitView(doc, wxSize(800, 600)));
    // Pieces the catalog does not know give no box.
    LayoutDocument unknown;
    Piece piece;
    piece.article = "no such article";
    unknown.pieces.push_back(piece);
    EXPECT_FALSE(FitView(unknown, wxSize(800, 600)));
}

TEST(FitView, CentresTheBoxWithAMargin) {
    LayoutDocument doc;
    doc.baseboard = {{0, 0}, {1000, 0}, {1000, 500}};
    const ViewTransform view = *FitView(doc, wxSize(800, 600));
    // min(640 / 1000, 440 / 500)
    EXPECT_DOUBLE_EQ(view.scale, 0.64);
    EXPECT_DOUBLE_EQ(view.offsetX, 80);
    EXPECT_DOUBLE_EQ(view.offsetY, (440 - 0.64 * 500) / 2 + 80);
}

TEST(FitView, OneSceneryItemAndNarrowWindows) {
    LayoutDocument doc;
    SceneryItem item;
    item.x = 300;
    item.y = 200;
    doc.sceneryItems.push_back(item);
    // Only the centre counts: a 1 mm box, so the largest zoom, centred.
    const ViewTransform view = *FitView(doc, wxSize(800, 600));
    EXPECT_DOUBLE_EQ(view.scale, 20);
    EXPECT_DOUBLE_EQ(300 * view.scale + view.offsetX + 10, 400);
    EXPECT_DOUBLE_EQ(200 * view.scale + view.offsetY + 10, 300);
    EXPECT_DOUBLE_EQ(FitView(doc, wxSize(150, 600))->scale, 0.05);
}

TEST(FitView, PiecesHelicesAndShapes) {
    LayoutDocument doc;
    Piece straight;  // 24188 from (0, 0) along +y
    straight.article = "24188";
    straight.heading = 90;
    doc.pieces.push_back(straight);
    Helix helix;  // default kit, outer radius 437.5
    helix.cx = 2000;
    helix.cy = 0;
    doc.helices.push_back(helix);
    const ViewTransform view = *FitView(doc, wxSize(2000 + 160, 1000));
    // x from 0 to 2437.5, y from -437.5 to 437.5.
    EXPECT_DOUBLE_EQ(view.scale, 2000.0 / 2437.5);
    EXPECT_DOUBLE_EQ(view.offsetX, 80);
    Helix unknown = helix;
    unknown.variant = "none";  // 500 mm
    doc.helices = {unknown};
    EXPECT_DOUBLE_EQ(FitView(doc, wxSize(2500 + 160, 5000))->scale, 1.0);
    // Every shape vertex counts: x now runs from -500.
    Shape shape;
    shape.vertices = {{-500, 0}, {-400, 0}, {-400, 100}};
    doc.shapes = {shape};
    EXPECT_DOUBLE_EQ(FitView(doc, wxSize(2500 + 160, 5000))->scale, 2500.0 / 3000.0);
}

// Pieces at the largest doubles, or far beyond anything a window shows, still give
// a finite fit, so the next drop lands at a finite position.
TEST(FitView, FarOutLayoutsGiveFiniteViews) {
    auto far = [](double x) {
        Piece piece;
        piece.article = "24188";
        piece.x = x;
        return piece;
    };
    const std::vector<std::vector<double>> layouts = {{DBL_MAX, -DBL_MAX}, {1e308, -1e308}, {1e20}, {-1e20, 12.5}};
    for (const std::vector<double>& xs : layouts) {
        LayoutDocument doc;
        for (double x : xs) doc.pieces.push_back(far(x));
        const std::optional<ViewTransform> fit = FitView(doc, wxSize(1200, 900));
        ASSERT_TRUE(fit);
        const ViewTransform view = BoundedView(*fit);
        EXPECT_TRUE(std::isfinite(fit->scale) && std::isfinite(fit->offsetX) && std::isfinite(fit->offsetY)) << xs[0];
        EXPECT_TRUE(std::abs(view.offsetX) <= kMaxViewOffset) << xs[0];
        const double worldX = (600 - view.offsetX) / view.scale;
        EXPECT_TRUE(std::isfinite(worldX)) << xs[0];
    }
    // A view bounded from values that are not numbers is the default view.
    const ViewTransform bad = BoundedView(ViewTransform{NAN, INFINITY, -INFINITY});
    EXPECT_EQ(bad.scale, kDefaultView.scale);
    EXPECT_EQ(bad.offsetX, kMaxViewOffset);
    EXPECT_EQ(bad.offsetY, -kMaxViewOffset);
}

// The ticks are counted from the visible width: a far offset, where adding a step
// no longer moves a position, ends the walk as surely as a near one.
TEST(Rulers, TicksAreBoundedByTheRulersWidth) {
    const std::vector<RulerTick> near = RulerTicks(60, 0.4, 200, 1000);
    ASSERT_EQ(near.size(), 13u);
    EXPECT_EQ(near[0].mm, -200);
    EXPECT_EQ(near[0].pixel, -20);
    EXPECT_EQ(near[1].pixel, 60);
    EXPECT_EQ(near.back().pixel, 940);
    for (double offset : {-1e12, 1e12, -5e18, 1e300}) {
        const std::vector<RulerTick> far = RulerTicks(offset, 0.05, 500, 1000);
        EXPECT_LE(far.size(), 1000u / 25 + 2) << offset;
        for (const RulerTick& tick : far) EXPECT_LT(tick.pixel, 1000);
    }
    EXPECT_TRUE(RulerTicks(NAN, 0.4, 200, 1000).empty());
    EXPECT_TRUE(RulerTicks(0, 0.0, 200, 1000).empty());
}

TEST(Pixels, FarCoordinatesAreClampedBeforeTheyBecomeInts) {
    const ViewTransform view{20, 0, 0};
    EXPECT_EQ(view.PixelX(1e300), static_cast<int>(kPixelLimit));
    EXPECT_EQ(view.PixelY(-1e300), static_cast<int>(-kPixelLimit));
    EXPECT_EQ(view.PixelX(NAN), static_cast<int>(-kPixelLimit));
    EXPECT_EQ(view.PixelX(10.5), 210);
    EXPECT_EQ(view.PixelX(-0.04), 0);  // truncated toward zero
}

TEST(Rulers, StepsAndLabels) {
    const struct {
        int32_t units;
        double zoom, step;
    } steps[] = {
        {kUnitMillimetres, 0.4, 200}, {kUnitMillimetres, 1.0, 100}, {kUnitInches, 0.4, 6},
        {kUnitCentimetres, 0.4, 20},  {kUnitMillimetres, 0.05, 500}, {kUnitCentimetres, 20, 0.5},
    };
    for (const auto& s : steps) EXPECT_DOUBLE_EQ(RulerStep(s.units, s.zoom), s.step) << s.units << " " << s.zoom;

    EXPECT_EQ(RulerLabel(kUnitInches, 12.7), "0.5\"");
    EXPECT_EQ(RulerLabel(kUnitInches, 25.4), "1\"");
    EXPECT_EQ(RulerLabel(kUnitInches, -76.2), "-3\"");
    EXPECT_EQ(RulerLabel(kUnitCentimetres, 5), "0");  // "%.0f" of 0.5 rounds to even
    EXPECT_EQ(RulerLabel(kUnitCentimetres, 200), "20");
    EXPECT_EQ(RulerLabel(kUnitMillimetres, 400), "400");
}

TEST(StatusTexts, GradeRunsAndPointer) {
    EXPECT_EQ(GradeRunStatusText({GradeRun{2.0, 1, 1}, GradeRun{-1.0, 2, 0}}),
              "[ELEV] 3.5% -1.7%  (right-click piece to stop)");
    EXPECT_EQ(PointerPositionText(kUnitMillimetres, {12.4, -3.6}), "12 mm,  -4 mm");
    EXPECT_EQ(PointerPositionText(kUnitCentimetres, {125, 30}), "12.5 cm,  3.0 cm");
    EXPECT_EQ(PointerPositionText(kUnitInches, {25.4, 50.8}), "1.00 in,  2.00 in");
}
