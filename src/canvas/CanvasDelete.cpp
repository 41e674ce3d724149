#include <algorithm>
#include <unordered_set>

#include "canvas/CanvasEditor.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"

// Deleting the selection, with the guards on helix and tunnel track.

bool CanvasEditor::CheckLocks(const char* verb, const char* pastParticiple) {
    LayoutDocument& doc = Doc();
    std::unordered_set<int32_t> covered;
    std::unordered_set<int32_t> portals;
    for (const Tunnel& tunnel : doc.tunnels) {
        covered.insert(tunnel.covers.begin(), tunnel.covers.end());
        portals.insert(tunnel.portalA);
        portals.insert(tunnel.portalB);
    }
    bool locked = false;
    bool helixLocked = false;
    for (const Piece& piece : doc.pieces) {
        if (!piece.selected) continue;
        if (piece.helix != -1) helixLocked = locked = true;
        if (covered.contains(piece.id)) locked = true;
    }
    for (const SceneryItem& item : doc.sceneryItems)
        if (item.selected && portals.contains(item.id)) locked = true;
    if (!locked) return true;
    if (helixLocked)
        window_.ShowMessage("Helix track is locked",
                            wxString::Format("Selection includes track that is part of a helix. Helix track cannot "
                                             "be %s individually.",
                                             pastParticiple),
                            BoxIcon::Information);
    else
        window_.ShowMessage("Tunnel is locked",
                            wxString::Format("Selection includes tunnel track or portals. Remove the tunnel first, "
                                             "then %s.",
                                             verb),
                            BoxIcon::Information);
    return false;
}

bool CanvasEditor::ConfirmGradedDelete() {
    const LayoutDocument& doc = Doc();
    const bool graded =
        std::any_of(doc.pieces.begin(), doc.pieces.end(), [](const Piece& p) { return p.selected && p.IsGraded(); });
    return !graded || window_.AskYesNo("Delete", "Selection includes graded pieces. Delete?", false);
}

void CanvasEditor::DeleteSelection() {
    LayoutDocument& doc = Doc();
    const bool labelOrMeasurement =
        std::any_of(doc.labels.begin(), doc.labels.end(), [](const Label& l) { return l.selected; }) ||
        std::any_of(doc.measurements.begin(), doc.measurements.end(), [](const Measurement& m) { return m.selected; });
    if (!doc.HasSelection() && !labelOrMeasurement) return;
    const std::vector<Piece*> pieces = doc.SelectedPieces();
    const bool anyScenery =
        std::any_of(doc.sceneryItems.begin(), doc.sceneryItems.end(), [](const SceneryItem& i) { return i.selected; });
    const int32_t helixId = pieces.empty() ? -1 : pieces.front()->helix;
    const bool wholeHelix = !anyScenery && helixId != -1 &&
                            std::all_of(pieces.begin(), pieces.end(), [&](const Piece* p) { return p->helix == helixId; });
    if (!wholeHelix && !CheckLocks("delete", "deleted")) return;
    if (!ConfirmGradedDelete()) return;

    // A ramp sold as a pair goes with its partner.
    const TrackCatalog& catalog = GetTrackCatalog();
    const auto isPair = [&](const Piece& piece) {
        const CatalogEntry* entry = catalog.Find(piece.article);
        return entry && entry->pair;
    };
    for (size_t i = 0; i < doc.pieces.size(); ++i) {
        if (!doc.pieces[i].selected || !isPair(doc.pieces[i])) continue;
        const std::vector<Joint> joints = doc.pieces[i].joints;
        for (const Joint& joint : joints)
            if (Piece* partner = joint.target >= 0 ? doc.FindPiece(joint.target) : nullptr; partner && isPair(*partner))
                partner->selected = true;
    }
    doc.DeleteSelection();
    host_.RefreshProperties();
    host_.MarkModified();
    window_.RepaintPlan();
}
