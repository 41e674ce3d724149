#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"

// What the properties panel shows for the selection, as plain texts. Every
// summary fills every field, so nothing of an earlier one stays on screen.
struct SelectionSummary {
    enum Kind { kNone, kHelix, kPiece, kScenery, kShape, kStraightRun };

    struct LevelEntry {
        std::string name;  // UTF-8; "(mixed)" for the entry of id -1
        int32_t id = -1;
    };

    Kind kind = kNone;
    std::string title = "No selection";  // UTF-8
    std::string info;
    std::string heightCaption = "Height:";
    std::string heightValue = "-";
    std::string gradeValue = "-";
    bool steepGrade = false;  // grade value in (200, 40, 40), else the window text colour
    std::string warning;

    // The level choice: with keepLevels the entries on screen stay (only
    // disabled); otherwise they become `levels` with `levelSelection` chosen.
    bool levelsEnabled = false;
    bool keepLevels = true;
    std::vector<LevelEntry> levels;
    int levelSelection = -1;

    // The record on screen, -1 for the others.
    int32_t shownPiece = -1;
    int32_t shownScenery = -1;
    int32_t shownHelix = -1;
    int32_t shownShape = -1;
};

// The display unit's name and divisor; an unknown unit counts as millimetres.
const char* UnitName(int32_t units);
double UnitDivisor(int32_t units);

// The six summaries. Those with a level list make sure the document has a level.
SelectionSummary SummariseNoSelection();
SelectionSummary SummariseHelix(LayoutDocument& document, const Helix& helix);
// entry null: a piece whose article the catalog does not know, titled by its article.
SelectionSummary SummarisePiece(LayoutDocument& document, const Piece& piece, const CatalogEntry* entry);
SelectionSummary SummariseScenery(LayoutDocument& document, int32_t itemId);
SelectionSummary SummariseShape(LayoutDocument& document, int32_t shapeId);
SelectionSummary SummariseStraightRun(const LayoutDocument& document, const std::vector<const Piece*>& selected);

// Picks the summary for the document's selection and builds it.
SelectionSummary SummariseSelection(LayoutDocument& document);

// The grade as shown: "+2.50 deg (4.4%)", or "-" for a flat piece.
std::string GradeText(double grade);
