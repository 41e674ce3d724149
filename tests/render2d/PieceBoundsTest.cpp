#include <gtest/gtest.h>

#include "render2d/FrameBounds.h"
#include "render2d/PieceFigure.h"
#include "render2d/PlanRenderer.h"
#include "RenderTestSupport.h"

namespace {

// Every pixel a call touches: its points, and the corners of its box.
std::vector<wxPoint> Touched(const RecordedCall& c) {
    std::vector<wxPoint> out = c.points;
    if (!c.rect.IsEmpty()) {
        out.push_back(c.rect.GetTopLeft());
        out.push_back(c.rect.GetBottomRight());
    }
    return out;
}

// Whatever a placed piece of any catalog article draws, at any heading, lies
// inside its figure's bounds: otherwise the plan would skip a piece that shows.
TEST(PieceBoundsTest, EveryCatalogPieceDrawsInsideItsBounds) {
    const TrackCatalog& catalog = GetTrackCatalog();
    PieceFigureCache figures;
    PlanRenderer renderer;
    RecordingDC dc;
    for (int32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry& entry = *catalog.At(i);
        const FrameBounds& bounds = figures.Placed(entry).bounds;
        for (double heading : {0.0, 37.0, 200.0}) {
            Piece piece = StandInPiece(entry, Pose{500, 400, heading});
            for (Joint& j : piece.joints) j = Joint{99, 0};  // a turntable draws tracks from joined connectors
            dc.ClearCalls();
            renderer.DrawTrackPiece(dc, piece, entry, ViewTransform{2.0, 0, 0}, false, false, false);
            ASSERT_FALSE(dc.Calls().empty()) << entry.article;
            for (const RecordedCall& c : dc.Calls()) {
                for (const wxPoint& q : Touched(c)) {
                    // The view moved so that q is the one pixel of the area.
                    const ViewTransform atQ{2.0, -static_cast<double>(q.x), -static_cast<double>(q.y)};
                    ASSERT_TRUE(BoundsOnScreen(bounds, piece.GetPose(), atQ, wxSize(1, 1), 1.5))
                        << entry.article << " heading " << heading << " " << c.op << " at " << q.x << "," << q.y;
                }
            }
        }
    }
}

TEST(PieceBoundsTest, BoundsOnScreenByAreaAndMargin) {
    FrameBounds box;
    box.Add({0, -10});
    box.Add({100, 10});
    const wxSize size(200, 100);
    struct Case {
        Pose pose;
        double margin;
        bool visible;
    };
    for (const Case& c : {Case{{50, 50, 0}, 0, true}, Case{{-100, 50, 0}, 0, true},  // right end at pixel 0
                          Case{{-101, 50, 0}, 0, false}, Case{{-101, 50, 0}, 2, true},
                          Case{{-50, 50, 180}, 0, false},  // turned away to the left
                          Case{{250, 50, 180}, 0, true},   // turned back into the area
                          Case{{100, 120, 270}, 0, true}, Case{{100, 111, 0}, 0, false},
                          Case{{std::nan(""), 50, 0}, 0, true}}) {
        EXPECT_EQ(BoundsOnScreen(box, c.pose, ViewTransform{1, 0, 0}, size, c.margin), c.visible)
            << c.pose.x << "," << c.pose.y << " heading " << c.pose.heading;
    }
    EXPECT_TRUE(BoundsOnScreen(FrameBounds{}, Pose{1e9, 1e9, 0}, ViewTransform{1, 0, 0}, size, 0));
}

}  // namespace
