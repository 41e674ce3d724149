/*
 * Removes the selected objects once the guards agree. DeleteSelection first widens the selection
 * by the partners of paired ramps, then asks CheckLocks and ConfirmGradedDelete, and only then
 * changes the document. If either refuses, the added partners are deselected again, so a refused
 * delete has no lasting effect on the selection.
 */
#include <algorithm>
#include <utility>

#include "canvas/CanvasEditor.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "tools/SelectionLocks.h"

// Deleting the selection, with the guards on helix and tunnel track.

bool CanvasEditor::CheckLocks(const char* verb, const char* pastParticiple) {
    // The two word forms are fitted into the message, so other actions can share this check with
    // their own verb.
    const SelectionLock lock = FindSelectionLock(Doc());
    if (lock == SelectionLock::kNone) return true;
    window_.ShowMessage(wxString::FromUTF8(SelectionLockCaption(lock)),
                        wxString::FromUTF8(SelectionLockMessage(lock, verb, pastParticiple)), BoxIcon::Information);
    return false;
}

// The question appears only when graded pieces are selected; otherwise the short circuit gives
// true at once.
bool CanvasEditor::ConfirmGradedDelete() {
    return !SelectionHasGradedPieces(Doc()) || window_.AskYesNo(kDeleteGradedCaption, kDeleteGradedQuestion, false);
}

void CanvasEditor::DeleteSelection() {
    LayoutDocument& doc = Doc();
    // Labels and measurements are tested on their own, so that a selection made of nothing else
    // still reaches the delete.
    const bool labelOrMeasurement =
        std::any_of(doc.labels.begin(), doc.labels.end(), [](const Label& l) { return l.selected; }) ||
        std::any_of(doc.measurements.begin(), doc.measurements.end(), [](const Measurement& m) { return m.selected; });
    if (!doc.HasSelection() && !labelOrMeasurement) return;

    // A ramp sold as a pair goes with its partner. The partners join the
    // selection first, so the guards below see what would really be deleted.
    const TrackCatalog& catalog = GetTrackCatalog();
    const auto isPair = [&](const Piece& piece) {
        const CatalogEntry* entry = catalog.Find(piece.article);
        return entry && entry->pair;
    };
    std::vector<int32_t> partners;
    for (size_t i = 0; i < doc.pieces.size(); ++i) {
        const Piece& piece = doc.pieces.Records()[i];
        if (!piece.selected || !isPair(piece)) continue;
        // The joints are copied so that the loop does not depend on the record while partners are
        // changed through FindPiece.
        const std::vector<Joint> joints = piece.joints;
        for (const Joint& joint : joints) {
            Piece* partner = joint.target >= 0 ? doc.FindPiece(joint.target) : nullptr;
            if (!partner || partner->selected || !isPair(*partner)) continue;
            partner->selected = true;
            // Only partners selected by this loop are noted. One the user had already selected is
            // passed over above, so refuse() cannot deselect it.
            partners.push_back(partner->id);
        }
    }
    // A refusal leaves the selection as the user made it.
    const auto refuse = [&] {
        for (const int32_t id : partners)
            if (Piece* partner = doc.FindPiece(id)) partner->selected = false;
    };

    const std::vector<const Piece*> pieces = std::as_const(doc).SelectedPieces();
    const bool anyScenery =
        std::any_of(doc.sceneryItems.begin(), doc.sceneryItems.end(), [](const SceneryItem& i) { return i.selected; });
    const int32_t helixId = pieces.empty() ? -1 : pieces.front()->helix;
    // Track of a single helix may be deleted without the lock check. Pieces that all carry helix 3
    // pass; one more piece with helix -1, or any selected scenery item, brings the check back.
    const bool wholeHelix = !anyScenery && helixId != -1 &&
                            std::all_of(pieces.begin(), pieces.end(), [&](const Piece* p) { return p->helix == helixId; });
    // The locks come first, so the graded question is not asked about a delete that is already
    // refused.
    if ((!wholeHelix && !CheckLocks("delete", "deleted")) || !ConfirmGradedDelete()) {
        refuse();
        return;
    }
    doc.DeleteSelection();
    host_.RefreshProperties();
    host_.MarkModified();
    window_.RepaintPlan();
}
