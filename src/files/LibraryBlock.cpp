/*
 * Saves the selected pieces and scenery items as a text file of element lines and reads such a
 * file back into plain lists. Writing builds the whole text in memory and passes it to
 * WriteFileAtomically in one call, so a refusal comes before the file is touched. Reading goes
 * line by line into local lists, which reach the caller's arguments only when no error came back.
 * The piece and item lines come from functions shared with layout files, so changing those affects
 * both formats.
 */
#include "files/LibraryBlock.h"

#include <algorithm>
#include <string_view>

#include "files/AtomicFile.h"
#include "files/ElementReading.h"
#include "files/RecordElements.h"
#include "files/WritableCheck.h"
#include "files/XmlLine.h"

namespace {

// What a block piece keeps of its start tag; the rest belongs to the layout it came from.
Piece ReadBlockPieceLine(std::string_view line) {
    // z, grade, rev, free, helix, colour and the selected flag stay at the defaults of Piece.
    const Piece read = ReadPieceLine(line);
    Piece piece;
    piece.id = read.id;
    piece.article = read.article;
    piece.x = read.x;
    piece.y = read.y;
    piece.heading = read.heading;
    piece.level = read.level;
    return piece;
}

}  // namespace

std::string WriteLibraryBlock(const LayoutDocument& document, const std::string& path, const std::string& blockName) {
    const bool anyPiece = std::any_of(document.pieces.begin(), document.pieces.end(),
                                      [](const Piece& piece) { return piece.selected; });
    const bool anyItem = std::any_of(document.sceneryItems.begin(), document.sceneryItems.end(),
                                     [](const SceneryItem& item) { return item.selected; });
    if (!anyPiece && !anyItem) return "No pieces or scenery selected";
    if (const std::string problem = UnwritableBlockValue(document); !problem.empty())
        return "Cannot write file: " + path + " (" + problem + ")";

    std::string out;
    AppendLine(out, kProlog);
    out += "<block";
    out += FormatAttribute("name", blockName);
    out += FormatIntAttribute("version", 1);
    AppendLine(out, ">");
    for (const Piece& piece : document.pieces)
        if (piece.selected) WritePieceElement(out, piece, "  ");
    if (anyItem) {
        AppendLine(out, "  <scenery>");
        // Items are written with sel 0 although they are selected, while pieces carry their flag
        // as it is; ReadLibraryBlock keeps neither.
        for (const SceneryItem& item : document.sceneryItems)
            if (item.selected) WriteSceneryItemElement(out, item, false);
        AppendLine(out, "  </scenery>");
    }
    AppendLine(out, "</block>");
    return WriteFileAtomically(path, out);
}

std::string ReadLibraryBlock(const std::string& path, std::string& blockName, std::vector<Piece>& pieces,
                             std::vector<SceneryItem>& sceneryItems) {
    // Cleared before reading starts, so old contents cannot pass for a result when an error is
    // returned.
    blockName.clear();
    pieces.clear();
    sceneryItems.clear();
    std::string name;
    std::vector<Piece> readPieces;
    std::vector<SceneryItem> readItems;
    const std::string error = ReadFileByLines(path, [&](LineReader& input) {
        bool inScenery = false;
        std::string_view line;
        while (input.Next(line)) {
            if (LineHolds(line, "<block ")) name = GetAttributeValue(line, "name");
            if (LineHolds(line, "<scenery>")) inScenery = true;
            if (LineHolds(line, "</scenery>")) inScenery = false;
            // Items count only between the scenery tags, while piece lines are taken anywhere in
            // the file.
            if (inScenery && LineHolds(line, "<sceneryitem ")) {
                readItems.push_back(ReadSceneryItemLine(line));
                readItems.back().selected = false;
            } else if (LineHolds(line, "<piece ")) {
                readPieces.push_back(ReadBlockPieceLine(line));
            } else if (!readPieces.empty() && LineHolds(line, "<joint ")) {
                // A joint line names no owner, so it goes to the piece read last; before the first
                // piece it is skipped.
                ReadJointLine(readPieces.back(), line);
            } else if (!readPieces.empty() && LineHolds(line, "<fsec ")) {
                ReadFlexSectionLine(readPieces.back(), line);
            }
        }
    });
    if (!error.empty()) return error;
    blockName = std::move(name);
    pieces = std::move(readPieces);
    sceneryItems = std::move(readItems);
    return {};
}
