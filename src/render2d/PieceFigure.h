#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "render2d/FrameBounds.h"
#include "render2d/TrackBands.h"
#include "render2d/TrackColours.h"

// One element of a piece's body, in the piece frame.
struct FigurePart {
    enum class Kind {
        Band,      // filled in its shade, outlined in the track outline colour, width 1
        SoftBand,  // filled and outlined in its own shade, pen width 0 (double-slip curves)
        Polyline,  // open polyline in the track outline colour, width 1
        Line,      // two points, in the track outline colour, width 1
    };
    Kind kind = Kind::Band;
    Shade shade = Shade::Fill;
    Outline points;
};

// Everything of a piece's drawing that depends on its catalog entry alone,
// in the piece frame, in drawing order. A turntable and a flex piece have no
// cached body: theirs depends on the piece.
struct PieceFigure {
    std::vector<FigurePart> body;
    std::vector<Outline> sideBoxes;
    // Of a placed figure: everything a placed piece of the entry draws (body,
    // turntable, side boxes, arches, end bar, connector dots), but not its
    // article number, whose size follows the zoom.
    FrameBounds bounds;
};

// The body of a placed piece of the entry (not flex, not turntable), and its side boxes.
PieceFigure BuildPieceFigure(const CatalogEntry& entry);
// The placement ghost's body of the entry; it has no side boxes.
PieceFigure BuildGhostFigure(const CatalogEntry& entry);

// Figures computed once per article and reused on every repaint. A lookup checks
// the geometry of the entry it was built from, so an article whose entry differs
// (a hand-made entry, say) is rebuilt rather than drawn stale.
class PieceFigureCache {
public:
    const PieceFigure& Placed(const CatalogEntry& entry);
    const PieceFigure& Ghost(const CatalogEntry& entry);
    size_t Size() const { return placed_.size() + ghosts_.size(); }

private:
    struct Slot {
        CatalogEntry entry;
        PieceFigure figure;
    };
    using Map = std::unordered_map<std::string, Slot>;
    static const PieceFigure& Lookup(Map& map, const CatalogEntry& entry, PieceFigure (*build)(const CatalogEntry&));

    Map placed_;
    Map ghosts_;
};
