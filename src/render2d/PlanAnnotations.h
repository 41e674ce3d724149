#pragma once

#include <wx/dc.h>

#include "model/LayoutRecords.h"
#include "render2d/PlanArea.h"
#include "render2d/PlanFonts.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;

// The plan's top layers, drawn over everything else in document order and
// independent of the view flags.

// An arrow with its grade at the open end of every grade run whose anchor piece
// exists and is in the track catalog; the grade text from a scale of 0.25.
void DrawGradeRunArrows(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, PlanFonts& fonts);

// The text labels, their top-left corner at their point; a dotted frame round a
// selected one. Labels that cannot reach into the area (up to size) are skipped.
void DrawTextLabels(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const wxSize& size,
                    PlanFonts& fonts);
void DrawTextLabels(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const PlanArea& area,
                    PlanFonts& fonts);

// The measuring-tape lines with arrowheads (when longer than 6 pixels) and their
// length in the document's display unit in a box.
void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, PlanFonts& fonts);
// Only those that can reach into the area.
void DrawMeasurements(wxDC& dc, const LayoutDocument& document, const ViewTransform& view, const PlanArea& area,
                      PlanFonts& fonts);

// The pixels a label or a measurement can draw on; a label's from the size it
// was last drawn at when the fonts know it.
PixelBox LabelReach(const Label& label, const ViewTransform& view, const PlanFonts* fonts = nullptr);
PixelBox MeasurementReach(const Measurement& measurement, const ViewTransform& view);
