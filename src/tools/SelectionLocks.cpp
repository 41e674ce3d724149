#include "tools/SelectionLocks.h"

#include <algorithm>

#include <wx/msgdlg.h>

namespace {

bool Covers(const Tunnel& tunnel, int32_t id) {
    return std::find(tunnel.covers.begin(), tunnel.covers.end(), id) != tunnel.covers.end();
}

std::string PastParticiple(const std::string& verb) {
    if (!verb.empty() && verb.back() == 'e') return verb + "d";
    return verb + "ed";
}

}  // namespace

SelectionLock FindSelectionLock(const LayoutDocument& doc) {
    bool tunnelTrack = false;
    for (const Piece& piece : doc.pieces) {
        if (!piece.selected) continue;
        if (piece.helix != -1) return SelectionLock::kHelix;
        if (!tunnelTrack)
            tunnelTrack = std::any_of(doc.tunnels.begin(), doc.tunnels.end(),
                                      [&](const Tunnel& t) { return Covers(t, piece.id); });
    }
    if (tunnelTrack) return SelectionLock::kTunnel;
    for (const SceneryItem& item : doc.sceneryItems) {
        if (!item.selected) continue;
        for (const Tunnel& tunnel : doc.tunnels)
            if (item.id == tunnel.portalA || item.id == tunnel.portalB) return SelectionLock::kTunnel;
    }
    return SelectionLock::kNone;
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

std::string SelectionLockMessage(SelectionLock lock, const std::string& verb) {
    switch (lock) {
        case SelectionLock::kHelix:
            return "Selection includes track that is part of a helix. Helix track cannot be " + PastParticiple(verb) +
                   " individually.";
        case SelectionLock::kTunnel:
            return "Selection includes tunnel track or portals. Remove the tunnel first, then " + verb + ".";
        case SelectionLock::kNone:
            break;
    }
    return {};
}

bool CheckSelectionLocks(wxWindow* parent, const LayoutDocument& doc, const std::string& verb) {
    const SelectionLock lock = FindSelectionLock(doc);
    if (lock == SelectionLock::kNone) return true;
    wxMessageBox(wxString::FromUTF8(SelectionLockMessage(lock, verb)), wxString::FromUTF8(SelectionLockCaption(lock)),
                 wxOK | wxICON_INFORMATION, parent);
    return false;
}

bool SelectionHasGradedPieces(const LayoutDocument& doc) {
    return std::any_of(doc.pieces.begin(), doc.pieces.end(),
                       [](const Piece& p) { return p.selected && p.IsGraded(); });
}
