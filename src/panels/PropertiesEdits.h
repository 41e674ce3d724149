#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/LayoutDocument.h"

// The properties panel's three edits as plain functions over the document.
// Each takes one undo snapshot when it changes something and none otherwise;
// true when the document changed (the caller then marks it modified).

struct PieceColour {
    const char* name;
    bool hasColour;
    uint8_t r, g, b;
};

// The colour choice's entries in order; "Default" removes a piece's own colour.
const std::vector<PieceColour>& PieceColours();

// Paints the selected pieces with entry `index` of PieceColours(); other
// selected records keep their colours. Nothing happens for an index below 0 or
// past the table, or without selected pieces.
bool ApplyColourToSelection(LayoutDocument& document, int index);

// The label field's text without white space at its end; leading blanks stay.
std::string TrimLabelText(std::string text);
// Appends a label of the (trimmed, UTF-8) text at the point; nothing for an empty text.
bool AddLabel(LayoutDocument& document, const std::string& text, double x, double y);

// The record whose summary is on screen (at most one is not -1).
struct ShownRecords {
    int32_t piece = -1;
    int32_t scenery = -1;
    int32_t helix = -1;
    int32_t shape = -1;
};

// Moves what is shown to level `levelId`: the shown scenery item or shape, the
// shown helix with the track joined beyond its top, or else the selected pieces
// outside helices (flat ones to the level's height). The active level follows.
// A negative id ("(mixed)"), an id that names no level and a selection of helix
// pieces only change nothing.
bool MoveToLevel(LayoutDocument& document, const ShownRecords& shown, int32_t levelId);

// One step of the flood beyond a helix's top: pushes the pieces joined to the
// piece that belong to no helix and are not yet visited.
struct JoinedTrackFlood {
    std::unordered_map<int32_t, const Piece*> byId;
    std::unordered_set<int32_t> visited;
    std::vector<int32_t> stack;
};
void QueueJoinedTrack(JoinedTrackFlood& flood, int32_t pieceId);
