/*
 * Scans the document once for selected pieces and looks up their catalog entries.
 */
#include "tools/TwoPieceSelection.h"

#include "catalog/TrackCatalog.h"

bool FindSelectedPiecePair(const LayoutDocument& doc, SelectedPiecePair& pair) {
    pair = SelectedPiecePair{};
    const Piece* found[2] = {nullptr, nullptr};
    int count = 0;
    for (const Piece& p : doc.pieces) {
        if (!p.selected) continue;
        if (count < 2) found[count] = &p;
        // Stops at a third selected piece, while the pair is still all null; a missing article
        // instead leaves both pieces set.
        if (++count > 2) return false;
    }
    if (count != 2) return false;
    const TrackCatalog& catalog = GetTrackCatalog();
    pair.a = found[0];
    pair.b = found[1];
    pair.entryA = catalog.Find(pair.a->article);
    pair.entryB = catalog.Find(pair.b->article);
    return pair.entryA && pair.entryB;
}
