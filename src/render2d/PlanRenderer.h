#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Pose.h"
#include "render2d/FrameBounds.h"
#include "render2d/PlanArea.h"
#include "render2d/PieceFigure.h"
#include "render2d/PlanFonts.h"
#include "render2d/TrackColours.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;
struct SceneryCatalogEntry;

// The object every plan-drawing function takes first. It only reads the
// document and the catalogs; it changes nothing but the drawing context and its
// own fields.
class PlanRenderer {
public:
    PlanRenderer();
    ~PlanRenderer();

    // Multiplies the point size of shape names; nothing else reads it.
    double textScale = 1.0;
    // The plan's background as a filled rectangle over its area instead of a
    // clear of the whole context. A printer's surface turns a clear into one
    // page-sized bitmap, and everything drawn over it with it.
    bool fillBackground = false;
    // Pieces of a helix and the pieces joined to one; refilled by every plan drawing.
    std::unordered_set<int32_t> helixPieceIds;
    // The document of the last plan drawing; null in a renderer that only draws
    // single pieces, which therefore shows neither level track colours nor rails.
    const LayoutDocument* document = nullptr;

    // One placed piece in plan view: body in its state colour, side boxes, rails,
    // article number and connector dots (the last two with showLabels).
    void DrawTrackPiece(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                        bool selected, bool showLabels, bool dimmed);

    // The pale green ghost of an entry being placed, at the pose of its origin.
    void DrawPieceGhost(wxDC& dc, const CatalogEntry& entry, const Pose& pose, const ViewTransform& view);

    // The whole layout in its layers, covering size pixels from the context's
    // origin. Sets `document` and refills `helixPieceIds`; reads the view flags.
    // Pieces, scenery items, shapes and labels wholly outside that area are not drawn.
    void DrawLayoutPlan(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size);
    // The same, but only what reaches `area` of that picture is drawn: inside
    // the area the pixels are those of the whole drawing, outside it anything
    // may be missing, so the caller keeps only the area.
    void DrawLayoutPlan(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size,
                        const PlanArea& area);
    // Only the records of the plan, in the plan's order, over what the context
    // already shows: shapes, scenery, pieces with their helices, portals. Sets
    // `document` and refills `helixPieceIds`.
    void DrawPlanRecords(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size);

    // A scenery item from its catalog primitives, centred on the pose, its
    // footprint stretched by sx, sy; a dotted frame when selected.
    void DrawSceneryItem(wxDC& dc, const SceneryCatalogEntry& entry, const Pose& pose, const ViewTransform& view,
                         bool selected, double sx, double sy);

    // The placement ghost of a scenery entry: the item at scale 1 inside a
    // dotted green footprint.
    void DrawSceneryGhost(wxDC& dc, const SceneryCatalogEntry& entry, const Pose& pose, const ViewTransform& view);

    // The pixels each kind of record can draw on in the plan: its body, pens,
    // texts, side boxes, arches and connector dots.
    PixelBox PieceReach(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, bool showLabels);
    PixelBox SceneryItemReach(const SceneryCatalogEntry& entry, const SceneryItem& item, const ViewTransform& view);
    PixelBox ShapeReach(const Shape& shape, const ViewTransform& view) const;
    // From the size the label was last drawn at, when it was.
    PixelBox LabelReach(const Label& label, const ViewTransform& view) const;
    // The rings of a helix (its kit's, else the default kit's).
    PixelBox HelixReach(const Helix& helix, const ViewTransform& view) const;

private:
    // How far an entry's drawing reaches, for skipping items outside the picture.
    struct SceneryReach {
        FrameBounds frame;       // item frame: footprint, shapes, text anchors
        size_t textChars = 0;    // characters of the longest text
        double textSize = 0.0;   // largest text size
        int lineWidth = 0;       // widest pen, pixels
    };

    // Whether anything the piece draws can reach into the area being drawn.
    bool PieceOnScreen(const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, const wxSize& size,
                       bool showLabels);
    bool SceneryOnScreen(const SceneryCatalogEntry& entry, const SceneryItem& item, const ViewTransform& view,
                         const wxSize& size);
    bool Shown(const PixelBox& box, const wxSize& size) const {
        return area_ ? area_->Reaches(box) : PlanArea(size).Reaches(box);
    }
    // What a catalog piece draws beyond its outline: arches, end bars, dots.
    const FrameBounds& PieceDetailReach(const CatalogEntry& entry);
    // Layers of the whole plan that draw through this renderer.
    void DrawPlanScenery(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size,
                         bool portals);
    void DrawPlanPieces(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size);
    void DrawHelices(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size);
    void DrawHelixRing(wxDC& dc, const Helix& helix, double radius, const CatalogEntry& entry, int32_t level,
                       bool selected, int count, const ViewTransform& view, const wxSize& size);
    void DrawShapes(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size);

    void DrawFlexBody(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                      const TrackColours& colours);
    void DrawFigureBody(wxDC& dc, const PieceFigure& figure, const Pose& pose, const ViewTransform& view,
                        const TrackColours& colours);
    void DrawArticleNumber(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view,
                           bool selected);
    const wxFont& ArticleFont(const wxFont& current, int pointSize);

    const PlanArea* area_ = nullptr;  // the part of the picture being drawn; null: all of it
    std::unordered_map<const CatalogEntry*, FrameBounds> detailReach_;
    PieceFigureCache figures_;  // piece-frame outlines, computed once per article
    // Reach of the scenery catalog's entries (which live as long as the program).
    std::unordered_map<const SceneryCatalogEntry*, SceneryReach> sceneryReach_;
    PlanFonts fonts_;
    std::vector<wxPoint> pixels_;  // scratch polygon, reused between bands
    wxFont articleFontBase_;
    wxFont articleFont_;
};

// The made-up piece drawn for an entry outside a plan (palette icon, preview,
// placement ghost): id -1, the entry's article, the pose, one open joint per
// connector, everything else at its default.
Piece StandInPiece(const CatalogEntry& entry, const Pose& pose = Pose{});
