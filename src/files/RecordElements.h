#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "files/LineReader.h"
#include "model/LayoutRecords.h"
#include "model/RecordLimits.h"

// The element lines that layout files and library blocks share: pieces with their
// joint and fsec children, and scenery items. Writers append CR LF lines to `out`;
// readers throw MalformedLine.

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kProlog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

inline void AppendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}


// One piece element per piece; the children get two more blanks than `indent`.
void WritePieceElements(std::string& out, const std::vector<Piece>& pieces, std::string_view indent);
void WritePieceElement(std::string& out, const Piece& piece, std::string_view indent);

// A sceneryitem line at four blanks; `selected` is what its sel flag says.
void WriteSceneryItemElement(std::string& out, const SceneryItem& item, bool selected);

// A piece from its start tag, with empty joint and flex lists.
Piece ReadPieceLine(std::string_view line);
// Sets the joint a joint line names, lengthening the list with open joints.
void ReadJointLine(Piece& piece, std::string_view line);
FlexSection ReadFlexSection(std::string_view line);
// Appends the section an fsec line holds; one more than kMaxFlexSections, or one
// longer than kMaxFlexSectionLength, is malformed.
void ReadFlexSectionLine(Piece& piece, std::string_view line);
SceneryItem ReadSceneryItemLine(std::string_view line);

// Reads the lines after "<pieces>" up to and including the first line holding
// "</pieces>", "</block>" or "</layout>", or to the end of the file. Appends the
// pieces read and raises largestId to the largest piece id. A piece whose id is
// already in pieceIds is malformed (new track would join the wrong piece); the
// ids read are added to it.
void ReadPieceElements(LineReader& input, std::vector<Piece>& pieces, int32_t& largestId,
                       std::unordered_set<int32_t>& pieceIds);
