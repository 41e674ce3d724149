#pragma once

#include <string>

#include "catalog/HelixKit.h"
#include "model/LayoutDocument.h"

// One locked end piece of a helix: a straight of the kit's end-piece article
// at lateral offset a across the heading (toward +90 degrees), on level 1,
// taking the next document id. Not yet appended.
Piece MakeHelixEndPiece(LayoutDocument& doc, const HelixKit& kit, const Point2d& centre, double heading,
                        int32_t helixId, double a, double z);

// Inserts a helix of a kit (empty or unknown id: the default kit) as one undo
// step: the helix record and its four end pieces on five consecutive ids.
// False, with nothing changed, when there is no kit or its end piece is not
// in the catalog.
bool InsertHelixKit(LayoutDocument& doc, const Point2d& centre, double heading, const std::string& kitId);
