#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/LayoutRecords.h"

// The pieces reached from the start pieces through joints, never entering a
// helix piece: the track that leads into a helix. Where ids repeat, the first
// piece with the id counts. The start pieces themselves are not in the result.
std::unordered_set<int32_t> CollectJoinedPieces(const std::vector<Piece>& pieces,
                                                const std::vector<int32_t>& startIds);
