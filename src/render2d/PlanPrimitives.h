#pragma once

#include <vector>

#include <wx/dc.h>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "render2d/PlanColours.h"
#include "render2d/ViewTransform.h"

class PlanRenderer;

// A solid pen or brush of an opaque colour.
wxPen SolidPen(const Rgb& colour, int width);
wxBrush SolidBrush(const Rgb& colour);

// A one-line text at its top-left corner, with the context's font, colours and
// background mode, as DrawText draws it. On a context that draws through a
// graphics context it goes to that directly: the toolkit's DrawText measures
// every text once more, only to track the area drawn on, which the plan never
// asks for and which costs as much as drawing the text. On no background it
// keeps the text's layout for the next drawing (see DirectCairo::Text).
void DrawPlainText(wxDC& dc, const wxString& text, int x, int y);

// A filled polygon (even-odd rule) with a solid outline; fewer than 3 points
// draw nothing. Drawn through cairo directly where the context allows it,
// leaving the context's pen and brush as they were.
void FillPolygon(wxDC& dc, const std::vector<wxPoint>& polygon, const Rgb& fill, const Rgb& outline, int penWidth);

// Text with its top-left corner at `at` on a box of `box` as large as the
// text, as the context's solid text background draws it, but as a filled
// rectangle and transparent text: the GTK printer puts solid-background text at
// the page's corner. Leaves the pen and brush transparent and the background
// mode as it was. `extent`, when given, is the text's own, already measured.
void DrawTextOnBox(wxDC& dc, const wxString& text, const wxPoint& at, const wxColour& box,
                   const wxSize& extent = wxDefaultSize);

// The straight band between connectors i and j of the entry; nothing when either
// connector is missing or they lie less than 1 mm apart.
void ConnectorBand(wxDC& dc, const Piece& piece, const CatalogEntry& entry, const ViewTransform& view, int i, int j,
                   double halfWidth, const Rgb& fill, const Rgb& outline, int penWidth);

// A small blue rectangle in a piece's frame: centred `along` mm along the
// heading from (x, y), 2 * halfLength long and 2 * halfWidth wide.
void DrawMarkerRect(wxDC& dc, const ViewTransform& view, double x, double y, double heading, double along,
                    double halfLength, double halfWidth, int penWidth);

// One dot per connector: orange when open, green when joined; none below a
// scale of 0.2.
void DrawConnectorDots(PlanRenderer& renderer, wxDC& dc, const Piece& piece, const CatalogEntry& entry,
                       const ViewTransform& view);
