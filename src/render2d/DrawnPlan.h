#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/LayoutRecords.h"
#include "render2d/PlanArea.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;
class PlanRenderer;

// What a kept plan picture was drawn from: a copy of every record with what
// its drawing depends on elsewhere in the document (tunnel cover, helix track,
// portal), the pixels it drew on, and the settings that change the whole
// picture. Comparing the document with it tells which pixels an edit changed,
// whoever made the edit, without drawing anything.
class DrawnPlan {
public:
    // The next comparison asks for the whole picture.
    void Forget() { known_ = false; }
    // The document as just drawn whole at the view.
    void Remember(const LayoutDocument& doc, PlanRenderer& renderer, const ViewTransform& view);
    // Marks in `area` the pixels of every record that was added, removed or
    // drawn otherwise since, its old and its new place, both seen at `view`;
    // then remembers the document. False (and nothing marked) when the whole
    // picture must be drawn again: nothing remembered, another scale, other
    // levels, baseboard, view flags, units, grid or grade-run arrows, or
    // records of one kind whose order changed.
    bool Compare(const LayoutDocument& doc, PlanRenderer& renderer, const ViewTransform& view, PlanArea& area);

    // The per-record state kept for each kind; public for the comparison's helpers.
    struct KeptPiece {
        Piece piece;
        bool dimmed = false;    // covered by a tunnel
        bool helixTrack = false;  // a helix piece or track joined to one
        bool ground = false;    // drawn before the helix rings
        PixelBox box;
    };
    struct KeptScenery {
        SceneryItem item;
        bool portal = false;
        PixelBox box;
    };
    struct KeptShape {
        Shape shape;
        PixelBox box;
    };
    struct KeptLabel {
        Label label;
        PixelBox box;
    };
    struct KeptMeasurement {
        Measurement measurement;
        PixelBox box;
    };
    struct KeptHelix {
        Helix helix;
        int32_t level = 1;  // of its first piece
        bool selected = false;
        PixelBox box;
    };
    // The arrow of a grade run as its anchor piece places it.
    struct GradeArrow {
        double deg = 0.0;
        int32_t anchor = -1;
        bool drawn = false;
        double x = 0.0, y = 0.0, heading = 0.0;
        std::string article;
        bool backward = false;
    };

private:
    // Everything that changes the whole picture.
    struct Settings {
        double scale = 0.0;
        double textScale = 1.0;
        std::vector<Level> levels;
        std::vector<Point2d> baseboard;
        bool showBaseboard = true, showGrid = true, showLabels = true, showRails = true;
        int32_t units = 0;
        double gridSpacing = 0.0;
        std::vector<GradeArrow> arrows;
    };
    static Settings SettingsOf(const LayoutDocument& doc, const PlanRenderer& renderer, double scale);
    static bool SameSettings(const Settings& a, const Settings& b);

    bool known_ = false;
    Settings settings_;
    std::vector<KeptPiece> pieces_;
    std::vector<KeptScenery> scenery_;
    std::vector<KeptShape> shapes_;
    std::vector<KeptLabel> labels_;
    std::vector<KeptMeasurement> measurements_;
    std::vector<KeptHelix> helices_;
};
