/*
 * Turns pieces and scenery items into element lines and back, one element start or child per line.
 * Writers append to a string the caller owns and leave out some values that equal a default, so
 * each default in the readers has to match what the writers omit. A piece spans several lines: its
 * start tag creates the record, and the joint and fsec lines that follow fill its lists. Readers
 * report bad input by throwing MalformedLine, which ReadFileByLines turns into an error text.
 */
#include "files/RecordElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "files/ElementReading.h"
#include "files/NumberText.h"
#include "files/XmlLine.h"

namespace {

// fsec numbers keep up to ten significant digits instead of four decimals.
void AppendFlexAttribute(std::string& out, std::string_view name, double value) {
    // The value goes in unescaped, since a formatted number holds no quote or markup character.
    out += ' ';
    out += name;
    out += "=\"";
    out += FormatFlexNumber(value);
    out += '"';
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7: 255, 128, 0 becomes
// 16744448. The largest result, 16777215, fits an int32_t. ReadPieceLine undoes this with the same
// shifts.
int32_t ColourValue(uint8_t r, uint8_t g, uint8_t b) { return (int32_t{r} << 16) | (int32_t{g} << 8) | b; }

}  // namespace

void WritePieceElement(std::string& out, const Piece& piece, std::string_view indent) {
    out += indent;
    out += "<piece";
    out += FormatIntAttribute("id", piece.id);
    out += FormatAttribute("cat", piece.article);
    out += FormatDoubleAttribute("x", piece.x);
    out += FormatDoubleAttribute("y", piece.y);
    out += FormatDoubleAttribute("heading", piece.heading);
    out += FormatDoubleAttribute("z", piece.z);
    out += FormatDoubleAttribute("grade", piece.grade);
    if (piece.rev) out += FormatIntAttribute("rev", 1);
    if (piece.free) out += FormatIntAttribute("free", 1);
    out += FormatIntAttribute("level", piece.level);
    // -1 stands for no helix and is left out; ReadPieceLine puts it back when the attribute is
    // missing.
    if (piece.helix != -1) out += FormatIntAttribute("helix", piece.helix);
    out += FormatIntAttribute("sel", piece.selected ? 1 : 0);
    if (piece.hasColor) out += FormatIntAttribute("color", ColourValue(piece.r, piece.g, piece.b));
    AppendLine(out, ">");

    for (size_t conn = 0; conn < piece.joints.size(); ++conn) {
        const Joint& joint = piece.joints[conn];
        // Open joints are not written, so conn has to carry the index. Joints {-1} and {7, 0} give
        // a single line with conn 1, target 7 and tconn 0. Open joints after the last connected
        // one leave no trace in the file, so the list can come back shorter.
        if (joint.target == -1) continue;
        out += indent;
        out += "  <joint";
        out += FormatIntAttribute("conn", static_cast<int64_t>(conn));
        out += FormatIntAttribute("target", joint.target);
        out += FormatIntAttribute("tconn", joint.tconn);
        AppendLine(out, "/>");
    }
    for (const FlexSection& section : piece.flex) {
        out += indent;
        out += "  <fsec";
        out += FormatIntAttribute("arc", section.arc ? 1 : 0);
        // An arc is stored by radius and angle without its length, which ReadFlexSection works out
        // again; a straight section has only its length.
        if (section.arc) {
            AppendFlexAttribute(out, "r", section.r);
            AppendFlexAttribute(out, "ang", section.ang);
        } else {
            AppendFlexAttribute(out, "len", section.len);
        }
        AppendLine(out, "/>");
    }
    out += indent;
    AppendLine(out, "</piece>");
}

void WritePieceElements(std::string& out, const std::vector<Piece>& pieces, std::string_view indent) {
    for (const Piece& piece : pieces) WritePieceElement(out, piece, indent);
}

// The flag is a parameter instead of item.selected so that a library block can write 0 for items
// that are selected.
void WriteSceneryItemElement(std::string& out, const SceneryItem& item, bool selected) {
    out += "    <sceneryitem";
    out += FormatIntAttribute("id", item.id);
    out += FormatAttribute("item", item.item);
    out += FormatDoubleAttribute("x", item.x);
    out += FormatDoubleAttribute("y", item.y);
    out += FormatDoubleAttribute("heading", item.heading);
    out += FormatDoubleAttribute("scalex", item.scalex);
    out += FormatDoubleAttribute("scaley", item.scaley);
    out += FormatIntAttribute("level", item.level);
    out += FormatIntAttribute("sel", selected ? 1 : 0);
    AppendLine(out, "/>");
}

Piece ReadPieceLine(std::string_view line) {
    Piece piece;
    piece.id = RequiredRecordId(line, "id");
    piece.article = GetAttributeValue(line, "cat");
    // Identity and pose in the plane must be present, while the attributes read through
    // OptionalNumber and OptionalInt fall back to a default.
    piece.x = RequiredNumber(line, "x");
    piece.y = RequiredNumber(line, "y");
    piece.heading = RequiredNumber(line, "heading");
    piece.z = OptionalNumber(line, "z").value_or(0.0);
    piece.grade = OptionalNumber(line, "grade").value_or(0.0);
    piece.rev = FlagIsSet(line, "rev");
    piece.free = FlagIsSet(line, "free");
    piece.level = OptionalInt(line, "level").value_or(1);
    piece.helix = OptionalInt(line, "helix").value_or(-1);
    piece.selected = FlagIsSet(line, "sel");
    // A missing colour leaves hasColor untouched, so black (0) stays distinct from no colour at
    // all.
    if (const std::optional<int32_t> colour = OptionalInt(line, "color")) {
        piece.hasColor = true;
        piece.r = LowByte(*colour >> 16);
        piece.g = LowByte(*colour >> 8);
        piece.b = LowByte(*colour);
    }
    return piece;
}

void ReadJointLine(Piece& piece, std::string_view line) {
    const int32_t conn = RequiredInt(line, "conn");
    const int32_t target = RequiredInt(line, "target");
    const int32_t tconn = RequiredInt(line, "tconn");
    // Checked before the resize, because conn sets the list length: conn 5 on an empty list makes
    // six joints, and a negative value would turn into a huge size.
    if (conn < 0 || conn > kMaxJointConnector) throw MalformedLine{};
    if (static_cast<size_t>(conn) >= piece.joints.size()) piece.joints.resize(static_cast<size_t>(conn) + 1);
    // A second line with the same conn replaces the first. The target is stored as read; whether
    // such a piece exists is not checked here.
    piece.joints[static_cast<size_t>(conn)] = Joint{target, tconn};
}

void ReadFlexSectionLine(Piece& piece, std::string_view line) {
    // Tested before the append, so the list never grows past the limit through this function.
    if (piece.flex.size() >= static_cast<size_t>(kMaxFlexSections)) throw MalformedLine{};
    const FlexSection section = ReadFlexSection(line);
    // An arc's length comes from its radius and sweep; NaN fails the test too.
    if (!(std::abs(section.len) <= kMaxFlexSectionLength)) throw MalformedLine{};
    piece.flex.push_back(section);
}

FlexSection ReadFlexSection(std::string_view line) {
    FlexSection section;
    section.arc = FlagIsSet(line, "arc");
    if (section.arc) {
        section.r = OptionalNumber(line, "r").value_or(0.0);
        section.ang = OptionalNumber(line, "ang").value_or(0.0);
        // Arc length is radius times the angle in radians: r 300 and ang -90 give about 471.24.
        // The sign of ang does not affect the length, but a negative r makes it negative, which is
        // why ReadFlexSectionLine compares the absolute value.
        section.len = std::abs(section.ang) * section.r * std::numbers::pi / 180.0;
    } else {
        section.len = OptionalNumber(line, "len").value_or(0.0);
    }
    return section;
}

SceneryItem ReadSceneryItemLine(std::string_view line) {
    SceneryItem item;
    item.id = RequiredRecordId(line, "id");
    item.item = GetAttributeValue(line, "item");
    item.x = RequiredNumber(line, "x");
    item.y = RequiredNumber(line, "y");
    item.heading = RequiredNumber(line, "heading");
    // A missing scale means original size, hence 1 and not 0.
    item.scalex = OptionalNumber(line, "scalex").value_or(1.0);
    item.scaley = OptionalNumber(line, "scaley").value_or(1.0);
    item.level = OptionalInt(line, "level").value_or(1);
    item.selected = FlagIsSet(line, "sel");
    return item;
}

void ReadPieceElements(LineReader& input, std::vector<Piece>& pieces, int32_t& largestId,
                       std::unordered_set<int32_t>& pieceIds) {
    // Points into the pieces vector, which may move its elements when it grows, so it is set again
    // after each push_back. While it is null, joint and fsec lines are skipped.
    Piece* current = nullptr;
    std::string_view line;
    while (input.Next(line)) {
        // The closing tag of an outer element also ends the list, so a missing </pieces> does not
        // make the loop read beyond the block or layout.
        if (LineHolds(line, "</pieces>") || LineHolds(line, "</block>") || LineHolds(line, "</layout>")) return;
        // The blank after the name keeps a "<pieces>" line from being taken for a piece.
        if (LineHolds(line, "<piece ")) {
            pieces.push_back(ReadPieceLine(line));
            current = &pieces.back();
            // The duplicate is already in the vector when this throws, so a caller must discard
            // the list on failure.
            if (!pieceIds.insert(current->id).second) throw MalformedLine{};
            // Only ever raised, so the caller's starting value counts as well and several lists
            // can share one maximum.
            largestId = std::max(largestId, current->id);
        } else if (current != nullptr && LineHolds(line, "<joint ")) {
            ReadJointLine(*current, line);
        } else if (current != nullptr && LineHolds(line, "<fsec ")) {
            ReadFlexSectionLine(*current, line);
        }
    }
}
