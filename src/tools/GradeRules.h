#pragma once

#include <optional>
#include <string>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"

// The straight advance of a piece along its grade: the length, but for a piece with
// a radius its connector 1's x (a curve climbs over R sin a, not over its arc).
double SlopeLength(const CatalogEntry& entry);

// Height of a placed piece at one of its connectors: z at connector 0, the far-end
// height at every other one; z for an article the catalog does not hold.
double HeightAtConnector(const Piece& piece, int connector);

// Gives a piece just joined to a neighbour its height, and the grade of a run that
// continues at the joint. The piece is changed in place; the run list of the
// document moves on to it. Returns false, with nothing changed, when the neighbour
// or its catalog entry is missing or the entry has no length.
bool ApplyGradeOnJoin(LayoutDocument& doc, Piece& joined, int32_t neighbourId, int neighbourConnector,
                      int ownConnector);

// A grade typed in per cent as degrees: the rise is p per cent of the slope length.
double GradePercentToDegrees(double percent);
// "= %.2f deg" for a grade in per cent.
std::string GradeDegreesLabel(double percent);
// The label for a typed grade, or nothing when the text is not a number above 0
// and at most 100.
std::optional<std::string> GradeDegreesLabelForText(const std::string& text);

// Starts or replaces the grade run at a free end of a piece, as one undo step:
// the piece becomes the run's first graded piece, keeping the height of its other
// end, and the only selected one. Returns the status text; nothing (and no
// change) when the piece or its catalog entry is missing.
std::optional<std::string> StartGradeRun(LayoutDocument& doc, int32_t pieceId, int connector, double percent,
                                         bool up);

// Ends the grade at a piece, as one undo step: the piece is levelled at the height
// of the track behind it, the level track after it follows, and the run anchored
// next on the way forward is removed. False, with nothing changed, when the piece
// is missing.
bool EndGradeRun(LayoutDocument& doc, int32_t pieceId);
