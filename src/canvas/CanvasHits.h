#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/gdicmn.h>

#include "model/LayoutRecords.h"
#include "model/Point2d.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;
struct SceneryCatalogEntry;

// What lies under a layout point. Every search returns a record id (or a
// handle index) and -1 for none; lists are searched from the record drawn
// last, so what lies on top is found first.

// Distance of a miss.
inline constexpr double kHitMiss = 1e9;

// A record is hidden only when a level carries its level id and that level is
// switched off; a level id that no level has counts as visible.
bool IsLevelVisible(const LayoutDocument& doc, int32_t levelId);
// Deck height of a level id; 0 when no level carries it.
double DeckHeight(const LayoutDocument& doc, int32_t levelId);

// Distance from (x, y), in a piece's own frame, to the arc that starts at
// (x0, 0) heading along +x and turns toward +y for a positive sweep (degrees).
double ArcDistance(const Point2d& p, double x0, double radius, double sweep);
// Distance from a layout point to the centre line of a placed piece, or
// kHitMiss when it lies beyond the piece's pick tolerance.
double PieceHitDistance(const Piece& piece, const Point2d& q);
// Distance from p to the segment a-b; a segment shorter than minLengthSq
// (squared) counts from a.
double SegmentDistance(const Point2d& p, const Point2d& a, const Point2d& b, double minLengthSq);

// The highest deck wins; on one deck the nearest centre line.
int32_t FindPieceAt(const LayoutDocument& doc, const Point2d& q);
int32_t FindHelixAt(const LayoutDocument& doc, const Point2d& q);
int32_t FindSceneryAt(const LayoutDocument& doc, const Point2d& q);
// zoom turns the pixel tolerances into millimetres. part: 1 line, 2 length text.
int32_t FindMeasurementAt(const LayoutDocument& doc, const Point2d& q, double zoom, int* part);
int32_t FindShapeAt(const LayoutDocument& doc, const Point2d& q, double zoom);
// Label boxes are text boxes in pixels; extent gives a text's size in the
// label font.
int32_t FindLabelAt(const LayoutDocument& doc, const wxPoint& p, const ViewTransform& view,
                    const std::function<wxSize(const std::string&)>& extent);
// Point size of the label font at a zoom, the one the plan draws labels with.
int LabelFontPointSize(double zoom);

// The one selected Platforms item that may be resized by its handles, or -1.
int32_t ResizableItemId(const LayoutDocument& doc);
// Layout point of resize handle 0..7: corners even, edge midpoints odd,
// clockwise from the item's (-x, -y) corner.
Point2d ResizeHandlePos(const SceneryItem& item, const SceneryCatalogEntry& entry, int handle);
// The first handle within 6 pixels of p, or -1.
int FindResizeHandleAt(const SceneryItem& item, const SceneryCatalogEntry& entry, const wxPoint& p,
                       const ViewTransform& view);

// The level on the highest deck whose visible outline of three or more points
// passes within 8 pixels of q, or -1.
int32_t FindLevelOutlineAt(const LayoutDocument& doc, const Point2d& q, double zoom);

// Cohen-Sutherland test of a pixel segment against a rectangle, edges included.
bool SegmentIntersectsRect(const wxPoint& a, const wxPoint& b, int left, int top, int right, int bottom);
