#pragma once

#include <cstdint>

#include "catalog/CatalogEntry.h"

// Where a generated chain of pieces continues: the pose the next piece's
// connector meets (heading pointing away from the track already laid), and
// the piece and connector it is joined to (-1 when the chain starts free).
struct AppendCursor {
    ConnectorPose pose;
    int32_t pieceId = -1;
    int32_t connector = -1;
};
