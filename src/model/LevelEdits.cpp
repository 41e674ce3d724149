/*
 * Changes a layout document's level list together with the pieces, scenery and helices tied to a
 * level by its id, and converts level heights between millimetres and the display unit. The next
 * free id is worked out first and then decides both the proposed name and the colour of a new
 * level. Counting and removal share one test for which helices belong to a level, so the count
 * matches what a removal takes.
 */
#include "model/LevelEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "model/EnteredText.h"

namespace {

constexpr LevelColour kLevelPalette[6] = {
    {180, 200, 220}, {220, 180, 180}, {180, 220, 180}, {220, 210, 160}, {200, 180, 220}, {160, 220, 220},
};

bool IsHelixPiece(const Piece& piece) { return piece.helix != -1; }

// Helices whose bottom end piece lies on the level.
std::unordered_set<int32_t> HelicesRootedOn(const LayoutDocument& document, int32_t levelId) {
    std::unordered_set<int32_t> ids;
    for (const Helix& helix : document.helices) {
        // bottomR1 alone decides, so a helix climbing from level 1 to level 2 belongs to level 1.
        // One whose bottomR1 finds no piece is neither counted nor removed.
        const Piece* bottom = document.FindPiece(helix.bottomR1);
        if (bottom && bottom->level == levelId) ids.insert(helix.id);
    }
    return ids;
}

}  // namespace

// Ids 1 to 6 take entries 0 to 5 and id 7 starts again at 0. A remainder keeps the sign of its
// dividend, so id 0 first gives -1, which adding 6 turns into entry 5.
LevelColour NewLevelColour(int32_t id) {
    // The id is at least 1 in practice; a non-positive one still lands in the table.
    const int32_t index = ((id - 1) % 6 + 6) % 6;
    return kLevelPalette[index];
}

int32_t LargestLevelId(const LayoutDocument& document) {
    int32_t top = 0;
    for (const Level& level : document.levels) top = std::max(top, level.id);
    return top;
}

int32_t NewLevelId(const LayoutDocument& document) {
    const int32_t top = LargestLevelId(document);
    // Gaps are not filled: ids 1, 2 and 5 give 6.
    if (top < std::numeric_limits<int32_t>::max()) return top + 1;
    std::unordered_set<int32_t> used;
    for (const Level& level : document.levels) used.insert(level.id);
    // With 1, 2 and the largest int taken, the search stops at 3.
    int32_t id = 1;
    while (used.contains(id)) ++id;
    return id;
}

std::string ProposedLevelName(const LayoutDocument& document) {
    return "Level " + std::to_string(NewLevelId(document));
}

int32_t AddLevel(LayoutDocument& document, const std::string& name) {
    if (name.empty()) return -1;
    Level level;
    level.id = NewLevelId(document);
    level.name = BlankControlCharacters(name);
    level.visible = true;
    level.height = 0.0;
    level.trackcolor = false;
    const LevelColour colour = NewLevelColour(level.id);
    level.r = colour.r;
    level.g = colour.g;
    level.b = colour.b;
    document.levels.push_back(level);
    document.activeLevel = level.id;
    return level.id;
}

void ApplyLevelProperties(LayoutDocument& document, size_t index, const LevelProperties& properties) {
    if (index >= document.levels.size()) return;
    Level& level = document.levels[index];
    if (!properties.name.empty()) level.name = BlankControlCharacters(properties.name);
    level.height = properties.height;
    level.trackcolor = properties.trackcolor;
    level.r = properties.colour.r;
    level.g = properties.colour.g;
    level.b = properties.colour.b;
    // The new height must be stored before this, as both lambdas read it. Sloping pieces and helix
    // pieces keep their own z. The bit comparison skips pieces already at that height, so they are
    // not edited for nothing.
    document.pieces.EditIf(
        [&](const Piece& piece) {
            return piece.level == level.id && !IsHelixPiece(piece) && std::fabs(piece.grade) < 0.001 &&
                   !SameBits(piece.z, level.height);
        },
        [&](Piece& piece) { piece.z = level.height; });
}

LevelContents CountLevelContents(const LayoutDocument& document, int32_t levelId) {
    LevelContents contents;
    for (const Piece& piece : document.pieces)
        if (piece.level == levelId && !IsHelixPiece(piece)) ++contents.pieces;
    for (const SceneryItem& item : document.sceneryItems)
        if (item.level == levelId) ++contents.scenery;
    contents.helices = static_cast<int>(HelicesRootedOn(document, levelId).size());
    return contents;
}

void RemoveLevel(LayoutDocument& document, size_t index) {
    if (index >= document.levels.size()) return;
    const int32_t levelId = document.levels[index].id;
    // Must run before the pieces are erased, because it finds a helix's level through its bottomR1
    // piece.
    const std::unordered_set<int32_t> helices = HelicesRootedOn(document, levelId);

    std::unordered_set<int32_t> pieces;
    for (const Piece& piece : document.pieces) {
        const bool looseOnLevel = !IsHelixPiece(piece) && piece.level == levelId;
        // A helix piece follows its helix, not its own level: one lying here stays if its helix
        // starts on another level, and one lying elsewhere goes if its helix starts here.
        if (looseOnLevel || (IsHelixPiece(piece) && helices.contains(piece.helix))) pieces.insert(piece.id);
    }
    document.ErasePieces(pieces);
    document.helices.EraseIf([&](const Helix& helix) { return helices.contains(helix.id); });
    document.sceneryItems.EraseIf([&](const SceneryItem& item) { return item.level == levelId; });
    document.levels.erase(document.levels.begin() + static_cast<std::ptrdiff_t>(index));
    // Every earlier step holds records of the level that has gone, which Undo
    // would bring back onto no level: the removal ends the history instead.
    document.ClearUndoHistory();

    if (document.activeLevel == levelId && !document.levels.empty()) document.activeLevel = document.levels.front().id;
}

double LevelHeightInUnits(double mm, int32_t units) {
    switch (units) {
        case kUnitCentimetres: return mm / 10.0;
        case kUnitInches: return mm / 25.4;
        default: return mm;
    }
}

// Reverses LevelHeightInUnits, but not the rounding of LevelHeightText: 50 mm shows as 1.97 in,
// which converts back to 50.038 mm.
double LevelHeightFromUnits(double value, int32_t units) {
    switch (units) {
        case kUnitCentimetres: return value * 10.0;
        case kUnitInches: return value * 25.4;
        default: return value;
    }
}

std::string LevelHeightText(double mm, int32_t units) {
    const char* format = units == kUnitCentimetres ? "%.1f cm" : units == kUnitInches ? "%.2f in" : "%.0f mm";
    // A huge double can need over 300 digits; snprintf cuts the text to the 63 characters that fit
    // and still terminates it.
    char text[64];
    std::snprintf(text, sizeof text, format, LevelHeightInUnits(mm, units));
    return text;
}

const char* LevelUnitName(int32_t units) {
    return units == kUnitCentimetres ? "cm" : units == kUnitInches ? "in" : "mm";
}
