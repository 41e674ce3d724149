// What an edit changed in a kept plan picture, told by comparing the document
// with what the picture was drawn from; and the tiles that record it.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "render2d/DrawnPlan.h"
#include "render2d/PlanRenderer.h"

namespace {

TEST(PlanAreaTest, MarksTilesAndJoinsThemIntoRectangles) {
    PlanArea area = PlanArea::None(wxSize(100, 70));
    EXPECT_TRUE(area.Empty());
    area.Add(PixelBox{-20, -20, -1, 50});  // wholly left of the picture
    EXPECT_TRUE(area.Empty());
    area.Add(PixelBox{5, 5, 40, 40});  // tiles 0..1 x 0..1
    ASSERT_EQ(area.Rects().size(), 1u);
    EXPECT_EQ(area.Rects()[0], wxRect(0, 0, 64, 64));
    EXPECT_TRUE(area.Reaches(PixelBox{60, 60, 61, 61}));
    EXPECT_FALSE(area.Reaches(PixelBox{70, 0, 90, 20}));
    // The last row and column are cut to the picture.
    area.Add(PixelBox{90, 66, 99, 69});
    EXPECT_EQ(area.Rects().back(), wxRect(64, 64, 36, 6));
    EXPECT_EQ(area.Pixels(), 64 * 64 + 36 * 6);
    // A box that is not a number covers everything.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    area.Add(PixelBox{nan, nan, nan, nan});
    EXPECT_EQ(area.Pixels(), 100 * 70);
    EXPECT_TRUE(PlanArea(wxSize(10, 10)).Reaches(PixelBox::Everywhere()));
}

class DrawnPlanTest : public testing::Test {
protected:
    void SetUp() override {
        doc.EnsureDefaultLevel();
        for (int i = 0; i < 6; ++i) {
            Piece piece;
            piece.id = doc.nextId++;
            piece.article = "24188";
            piece.x = 200.0 * i;
            piece.joints.resize(2);
            doc.pieces.push_back(piece);
        }
        Label label;
        label.id = doc.nextId++;
        label.text = "Yard";
        label.x = 100;
        label.y = 300;
        doc.labels.push_back(label);
        drawn.Remember(doc, renderer, view);
    }

    // What the next comparison says: false for the whole picture, else the marked area.
    bool Compare(PlanArea& area) { return drawn.Compare(doc, renderer, view, area); }

    LayoutDocument doc;
    PlanRenderer renderer;
    ViewTransform view{0.5, 20, 20};
    DrawnPlan drawn;
    const wxSize size{800, 400};
};

TEST_F(DrawnPlanTest, EditsMarkTheOldAndNewPixelsOfWhatTheyChanged) {
    struct Edit {
        const char* name;
        std::function<void(LayoutDocument&)> apply;
        wxPoint marked;    // a pixel the edit must mark
        wxPoint unmarked;  // one it must leave
    };
    const std::vector<Edit> edits = {
        {"nothing", [](LayoutDocument&) {}, wxPoint(-1, -1), wxPoint(70, 20)},
        {"select", [](LayoutDocument& d) { d.pieces[1].selected = true; }, wxPoint(160, 20), wxPoint(500, 20)},
        // Moved far: both its old and its new place.
        {"move",
         [](LayoutDocument& d) {
             d.pieces[0].x = 1000;
             d.pieces[0].y = 600;
         },
         wxPoint(30, 20), wxPoint(300, 100)},
        {"moved to", [](LayoutDocument&) {}, wxPoint(-1, -1), wxPoint(530, 320)},
        {"delete", [](LayoutDocument& d) { d.pieces.erase(d.pieces.begin() + 3); }, wxPoint(360, 20),
         wxPoint(160, 20)},
        {"add a label",
         [](LayoutDocument& d) {
             Label label;
             label.id = d.nextId++;
             label.text = "New";
             label.x = 1400;
             label.y = 500;
             d.labels.push_back(label);
         },
         wxPoint(725, 270), wxPoint(160, 20)},
        {"cover by a tunnel",
         [](LayoutDocument& d) {
             Tunnel tunnel;
             tunnel.id = d.nextId++;
             tunnel.covers = {d.pieces[1].id};
             d.tunnels.push_back(tunnel);
         },
         wxPoint(160, 20), wxPoint(560, 20)},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(doc);
        PlanArea area = PlanArea::None(size);
        ASSERT_TRUE(Compare(area));
        if (edit.marked.x < 0)
            EXPECT_TRUE(area.Empty());
        else
            EXPECT_TRUE(area.Reaches(PixelBox{1.0 * edit.marked.x, 1.0 * edit.marked.y, 1.0 * edit.marked.x,
                                              1.0 * edit.marked.y}));
        EXPECT_FALSE(area.Reaches(
            PixelBox{1.0 * edit.unmarked.x, 1.0 * edit.unmarked.y, 1.0 * edit.unmarked.x, 1.0 * edit.unmarked.y}));
    }
}

TEST_F(DrawnPlanTest, WhatChangesTheWholePictureAsksForAWholeDrawing) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"grid", [&] { doc.showGrid = !doc.showGrid; }},
        {"level hidden", [&] { doc.levels[0].visible = false; }},
        {"units", [&] { doc.units = 2; }},
        {"baseboard", [&] { doc.baseboard = {{0, 0}, {100, 0}, {100, 100}}; }},
        {"grade run", [&] { doc.gradeRuns.push_back(GradeRun{2.0, doc.pieces[2].id, 1}); }},
        {"order of two pieces", [&] { std::swap(doc.pieces[1], doc.pieces[4]); }},
        {"scale", [&] { view.scale = 0.25; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        PlanArea area = PlanArea::None(size);
        EXPECT_FALSE(Compare(area));
        EXPECT_TRUE(area.Empty());
        // Nothing is known until the whole picture is remembered again.
        EXPECT_FALSE(Compare(area));
        drawn.Remember(doc, renderer, view);
        EXPECT_TRUE(Compare(area));
    }
}

// Moving a grade run's anchor piece moves its arrow, which a partial drawing cannot follow.
TEST_F(DrawnPlanTest, AGradeArrowFollowsItsAnchor) {
    doc.gradeRuns.push_back(GradeRun{2.0, doc.pieces[2].id, 1});
    drawn.Remember(doc, renderer, view);
    PlanArea area = PlanArea::None(size);
    doc.pieces[3].x += 5;
    EXPECT_TRUE(Compare(area));
    doc.pieces[2].x += 5;
    EXPECT_FALSE(Compare(area));
}

}  // namespace
