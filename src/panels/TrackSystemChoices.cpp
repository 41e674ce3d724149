/*
 * Holds the one table that ties a choice index to its display text, track system and library
 * folder, and answers lookups in either direction. The index is the position in the table, so
 * reordering entries changes the meaning of index-based code elsewhere, such as the palette lists
 * and ChoiceHasScenery.
 */
#include "panels/TrackSystemChoices.h"

#include <set>

#include "catalog/TrackCatalog.h"

const std::vector<TrackSystemChoice>& TrackSystemChoices() {
    static const std::vector<TrackSystemChoice> choices = {
        {"Marklin C-Track", kMarklinC, "Marklin_C-Track"},
        {"Marklin K-Track", kMarklinK, "Marklin_K-Track"},
        {"TRIX C-Track", kTrixC, "TRIX_C-Track"},
        {"Marklin Z-Track", kMarklinZ, "Marklin_Z-Track"},
        {"Marklin Gauge 1", kMarklinGauge1, "Marklin_Gauge1"},
        {"Marklin M-Track", kMarklinM, "Marklin_M-Track"},
    };
    return choices;
}

int32_t TrackSystemOfChoice(int choiceIndex) {
    // Guards the unchecked indexing below, which relies on kTrackSystemChoiceCount matching the
    // table's length.
    if (choiceIndex < 0 || choiceIndex >= kTrackSystemChoiceCount)
        return kMarklinC;
    return TrackSystemChoices()[static_cast<size_t>(choiceIndex)].system;
}

std::string LibraryFolderForChoiceText(const std::string& text) {
    for (const TrackSystemChoice& choice : TrackSystemChoices())
        if (text == choice.text)
            return choice.libraryFolder;
    return std::string();
}

int ChoiceForPieces(const std::vector<Piece>& pieces) {
    std::set<int32_t> systems;
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& piece : pieces)
        if (const CatalogEntry* entry = catalog.Find(piece.article))
            systems.insert(entry->system);
    // Table order decides, not the number of pieces: one K-Track piece among fifty Z-Track pieces
    // gives 1, not 3.
    for (int i = 0; i < kTrackSystemChoiceCount; ++i)
        if (systems.count(TrackSystemOfChoice(i)))
            return i;
    return 0;
}

// The numbers are table positions; an index outside the table gives true.
bool ChoiceHasScenery(int choiceIndex) {
    return choiceIndex != 4 && choiceIndex != 5;
}
