/*
 * Decides whether the current selection may be edited and words the refusal when it may not.
 * CheckSelectionLocks is the gate for commands: it asks FindSelectionLock for the reason, and only
 * when there is one builds the caption and message and shows them. The rest reads the document
 * without changing it, so the checks can be repeated freely.
 */
#include "tools/SelectionLocks.h"

#include <algorithm>
#include <unordered_set>

#include <wx/msgdlg.h>

SelectionLock FindSelectionLock(const LayoutDocument& doc) {
    // The whole selection is searched for helix track before tunnels are looked at, so a mixed
    // selection gets the helix message wherever its pieces stand in the list.
    for (const Piece& piece : doc.pieces)
        if (piece.selected && piece.helix != -1) return SelectionLock::kHelix;
    return SelectionTouchesTunnel(doc) ? SelectionLock::kTunnel : SelectionLock::kNone;
}

bool SelectionTouchesTunnel(const LayoutDocument& doc) {
    if (doc.tunnels.empty()) return false;
    // One set of covered ids: a large selection is checked against many
    // tunnels without scanning every cover list for each piece.
    std::unordered_set<int32_t> covered;
    std::unordered_set<int32_t> portals;
    for (const Tunnel& tunnel : doc.tunnels) {
        covered.insert(tunnel.covers.begin(), tunnel.covers.end());
        portals.insert(tunnel.portalA);
        portals.insert(tunnel.portalB);
    }
    // Helix pieces are left out here, so the answer concerns tunnels alone even when a helix runs
    // through one.
    const bool track = std::any_of(doc.pieces.begin(), doc.pieces.end(), [&](const Piece& piece) {
        return piece.selected && piece.helix == -1 && covered.contains(piece.id);
    });
    return track || std::any_of(doc.sceneryItems.begin(), doc.sceneryItems.end(), [&](const SceneryItem& item) {
               return item.selected && portals.contains(item.id);
           });
}

std::string SelectionLockCaption(SelectionLock lock) {
    switch (lock) {
        case SelectionLock::kHelix:
            return "Helix track is locked";
        case SelectionLock::kTunnel:
            return "Tunnel is locked";
        case SelectionLock::kNone:
            break;
    }
    return {};
}

// The two sentences need different forms of the verb: "deleted" completes the helix text and
// "delete" the tunnel text. Without a lock the result is empty.
std::string SelectionLockMessage(SelectionLock lock, const std::string& verb, const std::string& pastParticiple) {
    switch (lock) {
        case SelectionLock::kHelix:
            return "Selection includes track that is part of a helix. Helix track cannot be " + pastParticiple +
                   " individually.";
        case SelectionLock::kTunnel:
            return "Selection includes tunnel track or portals. Remove the tunnel first, then " + verb + ".";
        case SelectionLock::kNone:
            break;
    }
    return {};
}

bool CheckSelectionLocks(wxWindow* parent, const LayoutDocument& doc, const std::string& verb,
                         const std::string& pastParticiple) {
    const SelectionLock lock = FindSelectionLock(doc);
    if (lock == SelectionLock::kNone) return true;
    wxMessageBox(wxString::FromUTF8(SelectionLockMessage(lock, verb, pastParticiple)),
                 wxString::FromUTF8(SelectionLockCaption(lock)), wxOK | wxICON_INFORMATION, parent);
    return false;
}

bool SelectionHasGradedPieces(const LayoutDocument& doc) {
    // An empty selection gives false, so no question is called for.
    return std::any_of(doc.pieces.begin(), doc.pieces.end(),
                       [](const Piece& p) { return p.selected && p.IsGraded(); });
}
