#pragma once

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
