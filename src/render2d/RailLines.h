#pragma once

#include <wx/dc.h>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Point2d.h"
#include "render2d/ViewTransform.h"

// The two rail lines of every route of a placed piece (its flex path, or its
// catalog geometry), one pixel wide in the rail colour at any zoom.
void DrawPieceRails(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view);

// The rails of a straight route from a to b (layout mm); nothing when a and b
// are less than 0.001 mm apart.
void DrawStraightRails(wxDC& dc, const Point2d& a, const Point2d& b, const CatalogEntry& entry,
                       const ViewTransform& view);

// The rails of an arc route from `start` with the heading (degrees), radius and
// signed sweep (degrees): two polylines of 25 points (24 segments). Nothing for a radius
// below 0.001 mm or a sweep below 0.01 degrees.
void DrawArcRails(wxDC& dc, const Point2d& start, double heading, double radius, double sweep,
                  const CatalogEntry& entry, const ViewTransform& view);
