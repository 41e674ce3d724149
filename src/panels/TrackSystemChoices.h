#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/LayoutRecords.h"

// The palette's track-system choice: six entries in a fixed order. The palette
// works with the entry's index; the rest of the program asks for its TrackSystem.
struct TrackSystemChoice {
    const char* text;           // shown in the choice control
    int32_t system;             // TrackSystem code
    const char* libraryFolder;  // folder of the system's blocks in the user library
};

inline constexpr int kTrackSystemChoiceCount = 6;
inline constexpr int kZTrackChoice = 3;

const std::vector<TrackSystemChoice>& TrackSystemChoices();

// TrackSystem of a choice index; 0 for an index outside the table.
int32_t TrackSystemOfChoice(int choiceIndex);

// The library folder name for a choice's text; empty for a text no entry has.
std::string LibraryFolderForChoiceText(const std::string& text);

// The choice that follows a layout: the first entry, in table order, whose
// system occurs among the pieces the catalog knows; 0 when none does.
int ChoiceForPieces(const std::vector<Piece>& pieces);

// Gauge 1 and M-Track have no scenery page and no signals.
bool ChoiceHasScenery(int choiceIndex);
