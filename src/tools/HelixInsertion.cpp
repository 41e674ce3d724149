/*
 * Inserts a helix kit as one undo step, a helix record plus four end pieces, where each piece
 * carries the helix id and the record keeps the four piece ids.
 */
#include "tools/HelixInsertion.h"

#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"

Piece MakeHelixEndPiece(LayoutDocument& doc, const HelixKit& kit, const Point2d& centre, double heading,
                        int32_t helixId, double a, double z) {
    const double h = heading * std::numbers::pi / 180.0;
    Piece piece;
    piece.id = doc.nextId++;
    piece.article = kit.endArticle;
    // Shifts the piece by a at right angles to the heading: at heading 0 it lands at (centre.x,
    // centre.y + a), and a negative a puts it on the opposite side.
    piece.x = centre.x - a * std::sin(h);
    piece.y = centre.y + a * std::cos(h);
    piece.heading = heading;
    piece.z = z;
    piece.level = 1;
    piece.helix = helixId;
    piece.joints.assign(2, Joint{});
    return piece;
}

bool InsertHelixKit(LayoutDocument& doc, const Point2d& centre, double heading, const std::string& kitId) {
    const std::string& defaultId = GetDefaultHelixKitId();
    const HelixKit* kit = FindHelixKit(kitId.empty() ? defaultId : kitId);
    // An unknown kit id falls back to the default kit, and only if that fails too is nothing
    // inserted.
    if (!kit) kit = FindHelixKit(defaultId);
    if (!kit || !GetTrackCatalog().Find(kit->endArticle)) return false;

    doc.PushUndo();
    Helix helix;
    helix.id = doc.nextId++;
    helix.cx = centre.x;
    helix.cy = centre.y;
    helix.heading = heading;
    helix.variant = kit->id;
    // The bottom ends lie on the negative side at height 0, the top ends opposite them at the
    // kit's rise.
    Piece ends[] = {
        MakeHelixEndPiece(doc, *kit, centre, heading, helix.id, -kit->r1, 0.0),
        MakeHelixEndPiece(doc, *kit, centre, heading, helix.id, -kit->r2, 0.0),
        MakeHelixEndPiece(doc, *kit, centre, heading, helix.id, kit->r1, kit->rise),
        MakeHelixEndPiece(doc, *kit, centre, heading, helix.id, kit->r2, kit->rise),
    };
    helix.bottomR1 = ends[0].id;
    helix.bottomR2 = ends[1].id;
    helix.topR1 = ends[2].id;
    helix.topR2 = ends[3].id;
    for (Piece& piece : ends) doc.pieces.push_back(std::move(piece));
    doc.helices.push_back(std::move(helix));
    return true;
}
