#pragma once

#include <string>

#include "model/LayoutDocument.h"

class wxWindow;

// The locks on helix and tunnel track, shared by every command that deletes,
// turns or moves the selection (the menu's Delete and the canvas's own).
enum class SelectionLock {
    kNone,
    kHelix,   // a selected piece belongs to a helix
    kTunnel,  // a selected piece lies in a tunnel, or a selected item is a portal
};

// Helix track anywhere in the selection wins over tunnel track.
SelectionLock FindSelectionLock(const LayoutDocument& doc);
// Whether a selected piece outside every helix lies in a tunnel (automatic or
// manual), or a selected scenery item is a tunnel's portal.
bool SelectionTouchesTunnel(const LayoutDocument& doc);
// Caption and text of the refusal for a command's verb and its past
// participle ("delete", "deleted").
std::string SelectionLockCaption(SelectionLock lock);
std::string SelectionLockMessage(SelectionLock lock, const std::string& verb, const std::string& pastParticiple);

// True when the edit may go on; otherwise shows the refusal (OK, information
// icon) over the parent and returns false.
bool CheckSelectionLocks(wxWindow* parent, const LayoutDocument& doc, const std::string& verb,
                         const std::string& pastParticiple);

// Whether a selected piece is graded, which Delete asks about first.
bool SelectionHasGradedPieces(const LayoutDocument& doc);
inline constexpr const char* kDeleteGradedCaption = "Delete";
inline constexpr const char* kDeleteGradedQuestion = "Selection includes graded pieces. Delete?";
