#pragma once

// The 3D benchmarks' layouts. FillView3DLayout: 5,000 joined C-Track pieces in
// 50 rows (straights, S-bends, turnouts), every tenth row raised on truss and
// deck bridges with a graded ramp, a helix, raised and translucent shapes, a
// baseboard and 200 scenery items. FillBridgeLayout: rows of track only, half
// of every row on bridges, to show how the scene build grows with the layout.

#include <string>

#include "TrackRows.h"
#include "model/LayoutDocument.h"

inline void FillView3DLayout(LayoutDocument& doc) {
    static const TrackStep kPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1},
                                         {"24611", 0, 1}, {"74620", 0, 1}, {"24230", 0, 1}, {"24230", 1, 0},
                                         {"74618", 0, 1}, {"24612", 0, 1}};
    constexpr int kRows = 50;
    constexpr int kPerRow = 100;
    constexpr double kSpacing = 400.0;
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kPattern, kRows, kPerRow, kSpacing, [](Piece& p, int row, int k) {
        if (row % 10 == 0) p.z = 80.0;
        if (k % 10 == 8) p.grade = 2.0;
    });
    Level level;
    doc.levels = {level};
    doc.baseboard = {{-200, -300}, {20000, -300}, {20000, 20000}, {-200, 20000}};
    for (int i = 0; i < 40; ++i) {
        Shape s;
        s.id = doc.nextId++;
        const double x = 500.0 * i, y = 1000.0 + 450.0 * (i % 40);
        s.vertices = {{x, y}, {x + 400, y}, {x + 400, y + 300}, {x + 200, y + 150}, {x, y + 300}};
        s.height = i % 2 ? 60.0 : 0.0;
        s.a = i % 3 ? 255 : 128;
        doc.shapes.push_back(s);
    }
    static const char* const kItems[] = {"tree_conifer", "row_house", "bridge_truss", "signal_color_clear", "station_small"};
    for (int i = 0; i < 200; ++i) {
        SceneryItem item;
        item.id = doc.nextId++;
        item.item = kItems[i % 5];
        item.x = 97.0 * i;
        item.y = 203.0 * (i % 90);
        item.heading = 17.0 * i;
        doc.sceneryItems.push_back(item);
    }
    Piece bottom;
    bottom.id = doc.nextId++;
    bottom.article = "24188";
    bottom.x = -2000;
    bottom.y = 2000;
    doc.pieces.push_back(bottom);
    Helix helix;
    helix.id = doc.nextId++;
    helix.cx = -2000;
    helix.cy = 2500;
    helix.bottomR1 = bottom.id;
    doc.helices.push_back(helix);
}

// Whole rows of 100 joined pieces (the count is rounded down to them), 100 mm
// apart so that 20,000 pieces stay well within the window's far plane: in every
// ten, five on the ground (straights, an S-bend, a turnout) and then a graded
// ramp and four truss bridges 80 mm up, on a baseboard under everything.
inline void FillBridgeLayout(LayoutDocument& doc, int pieces) {
    static const TrackStep kPattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1},
                                         {"24188", 0, 1}, {"74618", 0, 1}, {"74620", 0, 1}, {"74620", 0, 1},
                                         {"74620", 0, 1}, {"74620", 0, 1}};
    constexpr int kPerRow = 100;
    constexpr double kSpacing = 100.0;
    const int rows = pieces / kPerRow;
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kPattern, rows, kPerRow, kSpacing, [](Piece& p, int, int k) {
        if (k % 10 >= 5) p.z = 80.0;
        if (k % 10 == 5) p.grade = 2.0;
    });
    doc.levels = {Level()};
    doc.baseboard = {{-200, -300}, {20000, -300}, {20000, rows * kSpacing}, {-200, rows * kSpacing}};
}
