#pragma once

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"

// The two selected pieces of a gap-closing tool, in document order, with their
// catalog entries.
struct SelectedPiecePair {
    const Piece* a = nullptr;
    const Piece* b = nullptr;
    const CatalogEntry* entryA = nullptr;
    const CatalogEntry* entryB = nullptr;
};

// True when exactly two pieces are selected and the catalog holds both articles.
bool FindSelectedPiecePair(const LayoutDocument& doc, SelectedPiecePair& pair);
