/*
 * Turns a LayoutDocument into the lines of a layout file and back. Writing checks the values,
 * formats the whole text in memory and hands it to the atomic file writer in one piece. Reading
 * works line by line, not as a general XML parser: ReadLayoutLine matches tag texts and collects
 * records in a ScratchLayout, with ReadState remembering which block is open. After the last line
 * the joints, helix selections and, for large ids, the numbering are repaired, in that order.
 * ApplyScratch then changes the document as the final step, so an error before it leaves the old
 * contents in place.
 */
#include "files/LayoutFile.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/AtomicFile.h"
#include "files/ElementReading.h"
#include "files/NumberText.h"
#include "files/RecordElements.h"
#include "files/WritableCheck.h"
#include "files/XmlLine.h"
#include "model/RecordLimits.h"

namespace {

// Rough bytes per record, so the output is allocated once.
constexpr size_t kBytesPerRecord = 256;

// The caller passes indentation and opening tag as one text, such as "      <pt", so level
// outlines, the baseboard and shapes share this point format.
void AppendPoint(std::string& out, std::string_view indentAndTag, const Point2d& point) {
    out += indentAndTag;
    out += FormatDoubleAttribute("x", point.x);
    out += FormatDoubleAttribute("y", point.y);
    AppendLine(out, "/>");
}

// Flags are written as 1 or 0 because FlagIsSet accepts exactly "1" as true.
int32_t Flag(bool value) { return value ? 1 : 0; }

// An empty list writes no block at all. Reading such a file gives an empty list again, because the
// scratch list starts empty and replaces the document's.
void WriteGradeRuns(std::string& out, const std::vector<GradeRun>& runs) {
    if (runs.empty()) return;
    AppendLine(out, "  <grade_runs>");
    for (const GradeRun& run : runs) {
        out += "    <run";
        out += FormatDoubleAttribute("deg", run.deg);
        out += FormatIntAttribute("anchor", run.anchor);
        out += FormatIntAttribute("conn", run.conn);
        AppendLine(out, "/>");
    }
    AppendLine(out, "  </grade_runs>");
}

void WriteSceneryItems(std::string& out, const std::vector<SceneryItem>& items) {
    if (items.empty()) return;
    AppendLine(out, "  <scenery>");
    for (const SceneryItem& item : items) WriteSceneryItemElement(out, item, item.selected);
    AppendLine(out, "  </scenery>");
}

// The active level is an attribute of the block's opening tag, so without levels it is not written
// either, and a later read leaves the document's activeLevel alone until EnsureDefaultLevel runs.
void WriteLevels(std::string& out, const LayoutDocument& document) {
    if (document.levels.empty()) return;
    out += "  <levels";
    out += FormatIntAttribute("active", document.activeLevel);
    AppendLine(out, ">");
    for (const Level& level : document.levels) {
        out += "    <level";
        out += FormatIntAttribute("id", level.id);
        out += FormatAttribute("name", level.name);
        out += FormatIntAttribute("visible", Flag(level.visible));
        out += FormatDoubleAttribute("height", level.height);
        out += FormatIntAttribute("trackcolor", Flag(level.trackcolor));
        out += FormatIntAttribute("r", level.r);
        out += FormatIntAttribute("g", level.g);
        out += FormatIntAttribute("b", level.b);
        // A deck outline needs three points; fewer are not kept.
        if (level.outline.size() < 3) {
            AppendLine(out, "/>");
            continue;
        }
        AppendLine(out, ">");
        for (const Point2d& point : level.outline) AppendPoint(out, "      <pt", point);
        AppendLine(out, "    </level>");
    }
    AppendLine(out, "  </levels>");
}

void WriteBaseboard(std::string& out, const std::vector<Point2d>& outline) {
    if (outline.empty()) return;
    AppendLine(out, "  <baseboard>");
    for (const Point2d& point : outline) AppendPoint(out, "    <vertex", point);
    AppendLine(out, "  </baseboard>");
}

// Written even when the values are at their defaults, unlike the list blocks, which are left out
// when empty.
void WriteLastShape(std::string& out, const LayoutDocument& document) {
    out += "  <lastshape";
    out += FormatIntAttribute("id", document.lastShapeKind);
    out += FormatDoubleAttribute("w_mm", document.lastShapeW1);
    out += FormatDoubleAttribute("h_mm", document.lastShapeH1);
    out += FormatDoubleAttribute("w2_mm", document.lastShapeW2);
    out += FormatDoubleAttribute("h2_mm", document.lastShapeH2);
    AppendLine(out, "/>");
}

void WriteLabels(std::string& out, const std::vector<Label>& labels) {
    if (labels.empty()) return;
    AppendLine(out, "  <labels>");
    for (const Label& label : labels) {
        out += "    <label";
        out += FormatIntAttribute("id", label.id);
        out += FormatDoubleAttribute("x", label.x);
        out += FormatDoubleAttribute("y", label.y);
        out += FormatAttribute("text", label.text);
        AppendLine(out, "/>");
    }
    AppendLine(out, "  </labels>");
}

void WriteShapes(std::string& out, const std::vector<Shape>& shapes) {
    if (shapes.empty()) return;
    AppendLine(out, "  <shapes>");
    for (const Shape& shape : shapes) {
        out += "    <shape";
        out += FormatIntAttribute("id", shape.id);
        out += FormatIntAttribute("r", shape.r);
        out += FormatIntAttribute("g", shape.g);
        out += FormatIntAttribute("b", shape.b);
        out += FormatIntAttribute("a", shape.a);
        out += FormatIntAttribute("outline", Flag(shape.outline));
        out += FormatIntAttribute("dims", Flag(shape.dims));
        out += FormatIntAttribute("level", shape.level);
        out += FormatDoubleAttribute("height", shape.height);
        out += FormatAttribute("label", shape.label);
        AppendLine(out, ">");
        for (const Point2d& vertex : shape.vertices) AppendPoint(out, "      <v", vertex);
        AppendLine(out, "    </shape>");
    }
    AppendLine(out, "  </shapes>");
}

// The tunnel's covered pieces become child lines. ReadLayoutLine adds each to the tunnel read
// last, so they must follow their own tunnel line directly.
void WriteTunnels(std::string& out, const std::vector<Tunnel>& tunnels) {
    if (tunnels.empty()) return;
    AppendLine(out, "  <tunnels>");
    for (const Tunnel& tunnel : tunnels) {
        out += "    <tunnel";
        out += FormatIntAttribute("id", tunnel.id);
        out += FormatIntAttribute("portalA", tunnel.portalA);
        out += FormatIntAttribute("portalB", tunnel.portalB);
        out += FormatIntAttribute("anchorA", tunnel.anchorA);
        out += FormatIntAttribute("anchorB", tunnel.anchorB);
        out += FormatIntAttribute("auto", Flag(tunnel.auto_));
        AppendLine(out, ">");
        for (int32_t piece : tunnel.covers) {
            out += "      <covers";
            out += FormatIntAttribute("piece", piece);
            AppendLine(out, "/>");
        }
        AppendLine(out, "    </tunnel>");
    }
    AppendLine(out, "  </tunnels>");
}

void WriteHelices(std::string& out, const std::vector<Helix>& helices) {
    if (helices.empty()) return;
    AppendLine(out, "  <helices>");
    for (const Helix& helix : helices) {
        out += "    <helix";
        out += FormatIntAttribute("id", helix.id);
        out += FormatDoubleAttribute("cx", helix.cx);
        out += FormatDoubleAttribute("cy", helix.cy);
        out += FormatDoubleAttribute("heading", helix.heading);
        out += FormatAttribute("variant", helix.variant);
        out += FormatIntAttribute("bottomR1", helix.bottomR1);
        out += FormatIntAttribute("bottomR2", helix.bottomR2);
        out += FormatIntAttribute("topR1", helix.topR1);
        out += FormatIntAttribute("topR2", helix.topR2);
        AppendLine(out, "/>");
    }
    AppendLine(out, "  </helices>");
}

std::string FormatLayout(const LayoutDocument& document, const std::string& layoutName) {
    std::string out;
    // An estimate, not a limit: 100 pieces and nothing else reserve 256 * (16 + 100) = 29696
    // bytes, and a longer text still grows the string. The 16 leaves room for the parts that are
    // not counted.
    out.reserve(kBytesPerRecord * (16 + document.pieces.size() + document.sceneryItems.size() +
                                   document.labels.size() + document.shapes.size()));
    AppendLine(out, kProlog);
    out += "<layout";
    out += FormatAttribute("name", layoutName);
    // ReadLayoutLine takes the name and units from this line and does not look at the version.
    out += FormatIntAttribute("version", 1);
    out += FormatIntAttribute("units", document.units);
    AppendLine(out, ">");
    WriteGradeRuns(out, document.gradeRuns);
    // The pieces tags are written even without pieces. The reader looks for exactly "<pieces>", so
    // this tag must stay free of attributes.
    AppendLine(out, "  <pieces>");
    WritePieceElements(out, document.pieces, "    ");
    AppendLine(out, "  </pieces>");
    WriteSceneryItems(out, document.sceneryItems);
    WriteLevels(out, document);
    WriteBaseboard(out, document.baseboard);
    WriteLastShape(out, document);
    WriteLabels(out, document.labels);
    WriteShapes(out, document.shapes);
    WriteTunnels(out, document.tunnels);
    WriteHelices(out, document.helices);
    AppendLine(out, "</layout>");
    return out;
}

// Everything a read collects before the document is touched.
struct ScratchLayout {
    std::vector<Piece> pieces;
    std::vector<SceneryItem> sceneryItems;
    std::vector<Label> labels;
    std::vector<Shape> shapes;
    std::vector<Level> levels;
    std::vector<Tunnel> tunnels;
    std::vector<Helix> helices;
    std::vector<GradeRun> gradeRuns;
    std::string layoutName;
    // The optional fields tell "not in the file" from a value that was read; ApplyScratch leaves
    // the document's own value where they are unset.
    std::optional<int32_t> units;        // set when a layout line was read
    std::optional<int32_t> activeLevel;  // set when a levels line was read
    std::optional<std::vector<Point2d>> baseboard;  // set when a baseboard block was read
    std::optional<int32_t> lastShapeKind;
    std::optional<double> lastShapeW1, lastShapeH1, lastShapeW2, lastShapeH2;
    // Highest id met so far over the record kinds that share the id counter. It decides whether
    // ReadLayoutFile renumbers, and the document's next id follows from it.
    int32_t largestId = 0;
    // Ids read so far, one set per record kind: a repeated id is malformed.
    std::unordered_set<int32_t> pieceIds, sceneryIds, labelIds, shapeIds, tunnelIds, helixIds;
};

// Block flags and the skipped-shape marker, live only while the lines are read.
struct ReadState {
    bool inLevels = false;
    bool inScenery = false;
    bool inBaseboard = false;
    // Keeps the v lines after a skipped shape from being added to the shape read before it.
    bool shapeSkipped = false;
    bool formatLineSeen = false;  // a line that is an element of the format
    bool contentSeen = false;     // a line that is not blank
};

bool IsElementNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Whether the line holds a tag of one of the format's elements (or the prolog).
bool HoldsFormatElement(std::string_view line) {
    // The views point at string literals, which live as long as the program, so the set can be
    // static and is built once.
    static const std::unordered_set<std::string_view> kElements{
        "layout", "grade_runs", "run",    "pieces",    "piece",  "joint",  "fsec",   "scenery", "sceneryitem",
        "levels", "level",      "pt",     "baseboard", "vertex", "lastshape", "labels", "label", "shapes",
        "shape",  "v",          "tunnels", "tunnel",   "covers", "helices", "helix",  "block"};
    if (LineHolds(line, "<?xml")) return true;
    // Tries each '<' in the line until one starts a known name. "</pieces>" gives the name
    // "pieces" followed by '>' and counts; "<piecesX>" gives "piecesX" and does not.
    for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        size_t begin = at + 1;
        if (begin < line.size() && line[begin] == '/') ++begin;
        size_t end = begin;
        while (end < line.size() && IsElementNameChar(line[end])) ++end;
        // A '<' without a name after it, or a name that runs to the end of the line, is passed
        // over. This also keeps line[end] below within the line.
        if (end == begin || end == line.size()) continue;
        const char after = line[end];
        if ((after == ' ' || after == '>' || after == '/') && kElements.contains(line.substr(begin, end - begin)))
            return true;
    }
    return false;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

Point2d ReadPointLine(std::string_view line) { return Point2d{RequiredNumber(line, "x"), RequiredNumber(line, "y")}; }

// Appends the point of a pt, vertex or v line; one more than kMaxOutlineVertices is malformed.
void AppendOutlinePoint(std::vector<Point2d>& outline, std::string_view line) {
    if (outline.size() >= kMaxOutlineVertices) throw MalformedLine{};
    outline.push_back(ReadPointLine(line));
}

// Just the id is required here. A level is visible unless the value is exactly "0", so a missing
// attribute means visible, whereas trackcolor needs an exact "1".
Level ReadLevelLine(std::string_view line) {
    Level level;
    // Level ids stand outside the record numbering: they do not raise largestId, and
    // RenumberRecords leaves them and the levels that shapes name unchanged.
    level.id = RequiredInt(line, "id");
    level.name = GetAttributeValue(line, "name");
    level.visible = GetAttributeValue(line, "visible") != "0";
    level.height = OptionalNumber(line, "height").value_or(0.0);
    level.trackcolor = FlagIsSet(line, "trackcolor");
    // A missing component becomes 180. A number outside 0 to 255 wraps instead of failing: 300 is
    // stored as 300 - 256 = 44.
    level.r = LowByte(OptionalInt(line, "r").value_or(180));
    level.g = LowByte(OptionalInt(line, "g").value_or(180));
    level.b = LowByte(OptionalInt(line, "b").value_or(180));
    return level;
}

Label ReadLabelLine(std::string_view line) {
    Label label;
    label.id = RequiredRecordId(line, "id");
    label.x = RequiredNumber(line, "x");
    label.y = RequiredNumber(line, "y");
    label.text = GetAttributeValue(line, "text");
    return label;
}

// A flag that is true when absent and otherwise only when exactly "1".
bool FlagDefaultOn(std::string_view line, std::string_view name) {
    const std::string value = GetAttributeValue(line, name);
    return value.empty() || value == "1";
}

// None when the shape line carries no usable id: the shape is skipped.
std::optional<Shape> ReadShapeLine(std::string_view line) {
    // A missing or non-numeric id skips the shape, but a number above kMaxRecordId gets past this
    // test and makes RequiredRecordId throw.
    if (!OptionalInt(line, "id")) return std::nullopt;
    Shape shape;
    shape.id = RequiredRecordId(line, "id");
    shape.r = LowByte(OptionalInt(line, "r").value_or(120));
    shape.g = LowByte(OptionalInt(line, "g").value_or(170));
    shape.b = LowByte(OptionalInt(line, "b").value_or(110));
    shape.a = LowByte(OptionalInt(line, "a").value_or(255));
    shape.outline = FlagDefaultOn(line, "outline");
    shape.dims = FlagDefaultOn(line, "dims");
    // Falls back to level 1, the same number a levels line without an active attribute gives.
    shape.level = OptionalInt(line, "level").value_or(1);
    shape.height = OptionalNumber(line, "height").value_or(0.0);
    shape.label = GetAttributeValue(line, "label");
    return shape;
}

// A v line lacking x or y adds nothing; one present but not a number is malformed.
void ReadShapeVertexLine(Shape& shape, std::string_view line) {
    // GetAttributeValue gives an empty text for an absent attribute, so this test must come before
    // AppendOutlinePoint, which would throw for it.
    if (GetAttributeValue(line, "x").empty() || GetAttributeValue(line, "y").empty()) return;
    AppendOutlinePoint(shape.vertices, line);
}

Tunnel ReadTunnelLine(std::string_view line) {
    Tunnel tunnel;
    tunnel.id = RequiredRecordId(line, "id");
    tunnel.portalA = RequiredInt(line, "portalA");
    tunnel.portalB = RequiredInt(line, "portalB");
    // The anchors are optional, with -1 for none, while both portals must be present as numbers.
    tunnel.anchorA = OptionalInt(line, "anchorA").value_or(-1);
    tunnel.anchorB = OptionalInt(line, "anchorB").value_or(-1);
    tunnel.auto_ = FlagIsSet(line, "auto");
    return tunnel;
}

Helix ReadHelixLine(std::string_view line) {
    Helix helix;
    helix.id = RequiredRecordId(line, "id");
    helix.cx = RequiredNumber(line, "cx");
    helix.cy = RequiredNumber(line, "cy");
    helix.heading = RequiredNumber(line, "heading");
    // Without a variant in the file, the helix keeps the value its type starts with.
    if (std::string variant = GetAttributeValue(line, "variant"); !variant.empty()) helix.variant = std::move(variant);
    helix.bottomR1 = RequiredInt(line, "bottomR1");
    helix.bottomR2 = RequiredInt(line, "bottomR2");
    helix.topR1 = RequiredInt(line, "topR1");
    helix.topR2 = RequiredInt(line, "topR2");
    return helix;
}

GradeRun ReadRunLine(std::string_view line) {
    return GradeRun{RequiredNumber(line, "deg"), RequiredInt(line, "anchor"), RequiredInt(line, "conn")};
}

// Two records of one kind with one id would make every lookup by id ambiguous.
template <typename Record>
void AppendRecord(ScratchLayout& scratch, std::vector<Record>& list, std::unordered_set<int32_t>& ids,
                  Record record) {
    // The insert both tests and records the id; its second part is false when this kind already
    // has it. The same number may occur in another kind, since each kind has its own set.
    if (!ids.insert(record.id).second) throw MalformedLine{};
    // The id must be taken before the record is moved into the list.
    scratch.largestId = std::max(scratch.largestId, record.id);
    list.push_back(std::move(record));
}

// Every rule is tried on every line, in this order; a line matching none is ignored.
void ReadLayoutLine(LineReader& input, std::string_view line, ScratchLayout& scratch, ReadState& state) {
    // Once a format line has been found, neither test is needed again: contentSeen matters to
    // ReadLayoutFile only while formatLineSeen is false.
    if (!state.formatLineSeen) {
        state.formatLineSeen = HoldsFormatElement(line);
        state.contentSeen = state.contentSeen || !IsBlank(line);
    }
    // Declared outside the block below because line may come to view it, and that view is used
    // down to the end of this function.
    std::string piecesLine;
    if (LineHolds(line, "<layout ")) {
        scratch.layoutName = GetAttributeValue(line, "name");
        // A layout line without usable units sets 0, while a file without a layout line leaves the
        // document's units unchanged.
        scratch.units = OptionalInt(line, "units").value_or(0);
    }
    if (LineHolds(line, "<run ")) scratch.gradeRuns.push_back(ReadRunLine(line));
    if (LineHolds(line, "<pieces>")) {
        // The block's lines replace this one in the reader's buffer; the rules below see a copy.
        piecesLine = line;
        line = piecesLine;
        // Takes the block's lines directly from the reader, so the loop in ReadLayoutFile goes on
        // after whatever was consumed here.
        ReadPieceElements(input, scratch.pieces, scratch.largestId, scratch.pieceIds);
    }
    // The opening tag is tested before the closing one, so a line holding both leaves the block
    // closed. The scenery and baseboard flags work the same way.
    if (LineHolds(line, "<levels ")) {
        state.inLevels = true;
        scratch.activeLevel = OptionalInt(line, "active").value_or(1);
    }
    if (LineHolds(line, "</levels>")) state.inLevels = false;
    const bool levelLine = state.inLevels && !LineHolds(line, "</levels>");
    if (levelLine && LineHolds(line, "<level ")) scratch.levels.push_back(ReadLevelLine(line));
    // A point belongs to the level read last. Because the level rule comes first, a point on the
    // same line as its level already finds it; one before the first level is ignored.
    if (levelLine && LineHolds(line, "<pt ") && !scratch.levels.empty())
        AppendOutlinePoint(scratch.levels.back().outline, line);
    if (LineHolds(line, "<scenery>")) state.inScenery = true;
    if (LineHolds(line, "</scenery>")) state.inScenery = false;
    if (LineHolds(line, "<baseboard>")) {
        state.inBaseboard = true;
        // Starts a fresh outline, so a second baseboard block replaces the first. An empty block
        // still sets the optional, and ApplyScratch then clears the document's baseboard.
        scratch.baseboard.emplace();
    }
    if (LineHolds(line, "</baseboard>")) state.inBaseboard = false;
    // The flag is set together with the emplace above, so the optional holds an outline whenever
    // it is dereferenced here.
    if (state.inBaseboard && LineHolds(line, "<vertex ") && !LineHolds(line, "</baseboard>"))
        AppendOutlinePoint(*scratch.baseboard, line);
    if (LineHolds(line, "<lastshape")) {
        // Each attribute is taken by itself: one that is missing or not a number leaves its field
        // as it was instead of rejecting the line.
        if (auto id = OptionalInt(line, "id")) scratch.lastShapeKind = id;
        if (auto w = OptionalNumber(line, "w_mm")) scratch.lastShapeW1 = w;
        if (auto h = OptionalNumber(line, "h_mm")) scratch.lastShapeH1 = h;
        if (auto w2 = OptionalNumber(line, "w2_mm")) scratch.lastShapeW2 = w2;
        if (auto h2 = OptionalNumber(line, "h2_mm")) scratch.lastShapeH2 = h2;
    }
    if (state.inScenery && LineHolds(line, "<sceneryitem "))
        AppendRecord(scratch, scratch.sceneryItems, scratch.sceneryIds, ReadSceneryItemLine(line));
    // The space after the name matters: it keeps this rule from matching "<labels>", just as
    // "<shape " does not match "<shapes>" and "<v " does not match "<vertex ".
    if (LineHolds(line, "<label ")) AppendRecord(scratch, scratch.labels, scratch.labelIds, ReadLabelLine(line));
    if (LineHolds(line, "<shape ")) {
        std::optional<Shape> shape = ReadShapeLine(line);
        // Set anew on each shape line, so the next shape with an id ends the skipping of v lines.
        state.shapeSkipped = !shape;
        // Leaves the function, so the rules below are not tried on the line of a skipped shape.
        if (!shape) return;
        AppendRecord(scratch, scratch.shapes, scratch.shapeIds, std::move(*shape));
    }
    if (LineHolds(line, "<v ") && !scratch.shapes.empty() && !state.shapeSkipped)
        ReadShapeVertexLine(scratch.shapes.back(), line);
    if (LineHolds(line, "<tunnel ")) AppendRecord(scratch, scratch.tunnels, scratch.tunnelIds, ReadTunnelLine(line));
    // Goes to the tunnel read last; a covers line before the first tunnel is ignored.
    if (LineHolds(line, "<covers ") && !scratch.tunnels.empty())
        scratch.tunnels.back().covers.push_back(RequiredInt(line, "piece"));
    if (LineHolds(line, "<helix ")) AppendRecord(scratch, scratch.helices, scratch.helixIds, ReadHelixLine(line));
}

// One selected piece of a helix selects the whole helix.
void CompleteHelixSelections(std::vector<Piece>& pieces) {
    // Two passes are needed because the selected piece may come after unselected ones of its
    // helix. The value -1 means no helix and is kept out of the set, so pieces without a helix are
    // not selected along.
    std::unordered_set<int32_t> selectedHelices;
    for (const Piece& piece : pieces)
        if (piece.helix != -1 && piece.selected) selectedHelices.insert(piece.helix);
    if (selectedHelices.empty()) return;
    for (Piece& piece : pieces)
        if (selectedHelices.contains(piece.helix)) piece.selected = true;
}

// A joint is held on both pieces. A cut-off or edited file can leave one side
// naming a piece that is missing or does not name it back; such a joint is opened,
// so the connector can be joined again and is saved as open.
void OpenOneSidedJoints(std::vector<Piece>& pieces) {
    std::unordered_map<int32_t, const Piece*> byId;
    byId.reserve(pieces.size());
    // The map points into the vector, which must not grow or shrink while the map is in use; the
    // loops below change joints in place only.
    for (const Piece& piece : pieces) byId.emplace(piece.id, &piece);
    std::vector<std::pair<size_t, size_t>> oneSided;  // piece index, connector
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        for (size_t conn = 0; conn < piece.joints.size(); ++conn) {
            const Joint& joint = piece.joints[conn];
            // Both fields at -1 is a joint that is already open.
            if (joint.target == -1 && joint.tconn == -1) continue;
            const auto target = byId.find(joint.target);
            // If connector 1 of piece 4 names piece 9, connector 0, the joint is held only when
            // connector 0 of piece 9 names piece 4, connector 1. A matching piece with another
            // connector does not count.
            const bool held = joint.target != -1 && target != byId.end() &&
                              target->second->JointAt(joint.tconn) == Joint{piece.id, static_cast<int32_t>(conn)};
            if (!held) oneSided.emplace_back(i, conn);
        }
    }
    // Opened only after the whole check, so that one opening cannot decide another.
    for (const auto& [i, conn] : oneSided) pieces[i].joints[conn] = Joint{};
}

// Numbers the records afresh from 1 in file order, all kinds from one counter, and
// makes every reference follow its record. A reference to a record the file lacks
// becomes -1 (none): left as it was, it could come to name a renumbered record.
void RenumberRecords(ScratchLayout& scratch) {
    int32_t next = 1;
    // One map per referenced kind, because ids are unique only within a kind: a piece 5 and a
    // scenery item 5 may both exist and get different new ids. Nothing looks up labels, shapes or
    // tunnels by id here, so they can share one map.
    std::unordered_map<int32_t, int32_t> pieceIds, sceneryIds, helixIds, unreferenced;
    auto number = [&next](auto& records, std::unordered_map<int32_t, int32_t>& newIds) {
        for (auto& record : records) {
            newIds.emplace(record.id, next);
            record.id = next++;
        }
    };
    // Every kind is numbered before a reference is followed, since a piece can name a later piece
    // or a helix, which is numbered last. Pieces 900 and 950 and scenery item 970 become 1, 2 and
    // 3.
    number(scratch.pieces, pieceIds);
    number(scratch.sceneryItems, sceneryIds);
    number(scratch.labels, unreferenced);
    number(scratch.shapes, unreferenced);
    number(scratch.tunnels, unreferenced);
    number(scratch.helices, helixIds);
    // The maps go from old id to new id, so each reference must pass through here exactly once; a
    // second time, its new number would be looked up as an old one.
    auto follow = [](const std::unordered_map<int32_t, int32_t>& newIds, int32_t& id) {
        if (id == -1) return;
        const auto found = newIds.find(id);
        id = found == newIds.end() ? -1 : found->second;
    };
    for (Piece& piece : scratch.pieces) {
        // OpenOneSidedJoints has already opened joints to missing pieces, so the targets left are
        // found and no joint keeps a connector number without a piece.
        for (Joint& joint : piece.joints) follow(pieceIds, joint.target);
        follow(helixIds, piece.helix);
    }
    for (Tunnel& tunnel : scratch.tunnels) {
        // Portals are scenery items, while anchors and covered pieces are track pieces, so each
        // needs its own map.
        follow(sceneryIds, tunnel.portalA);
        follow(sceneryIds, tunnel.portalB);
        follow(pieceIds, tunnel.anchorA);
        follow(pieceIds, tunnel.anchorB);
        for (int32_t& piece : tunnel.covers) follow(pieceIds, piece);
    }
    for (Helix& helix : scratch.helices)
        for (int32_t* piece : {&helix.bottomR1, &helix.bottomR2, &helix.topR1, &helix.topR2}) follow(pieceIds, *piece);
    for (GradeRun& run : scratch.gradeRuns) follow(pieceIds, run.anchor);
    // The counter stands one past the last number given. With 3 records next is 4 and the largest
    // id 3; without records it is 0.
    scratch.largestId = next - 1;
}

// The record lists replace the document's even when empty, while the optional values overwrite
// only when the file gave them.
void ApplyScratch(LayoutDocument& document, ScratchLayout&& scratch) {
    document.pieces = std::move(scratch.pieces);
    document.sceneryItems = std::move(scratch.sceneryItems);
    document.labels = std::move(scratch.labels);
    document.shapes = std::move(scratch.shapes);
    document.tunnels = std::move(scratch.tunnels);
    document.helices = std::move(scratch.helices);
    document.levels = std::move(scratch.levels);
    document.gradeRuns = std::move(scratch.gradeRuns);
    // The file format carries no measurements, so those of the previous layout are dropped.
    document.measurements.clear();
    if (scratch.units) document.units = *scratch.units;
    if (scratch.activeLevel) document.activeLevel = *scratch.activeLevel;
    if (scratch.baseboard) document.baseboard = std::move(*scratch.baseboard);
    if (scratch.lastShapeKind) document.lastShapeKind = *scratch.lastShapeKind;
    if (scratch.lastShapeW1) document.lastShapeW1 = *scratch.lastShapeW1;
    if (scratch.lastShapeH1) document.lastShapeH1 = *scratch.lastShapeH1;
    if (scratch.lastShapeW2) document.lastShapeW2 = *scratch.lastShapeW2;
    if (scratch.lastShapeH2) document.lastShapeH2 = *scratch.lastShapeH2;
    // The next id must lie above every id in use: a largest id of 41 gives 42, and a layout
    // without records starts at 1.
    document.nextId = std::max(scratch.largestId, 0) + 1;
    // These two calls work on the document itself, so they come after the levels, pieces and grade
    // runs have been moved in.
    document.EnsureDefaultLevel();
    document.SyncGradeState();
}

}  // namespace

std::string WriteLayoutFile(const LayoutDocument& document, const std::string& path, const std::string& layoutName) {
    // Checked before formatting and before the file is touched, so a value that cannot be written
    // leaves the existing file as it is.
    if (const std::string problem = UnwritableLayoutValue(document); !problem.empty())
        return "Cannot write file: " + path + " (" + problem + ")";
    return WriteFileAtomically(path, FormatLayout(document, layoutName));
}

// An empty result means success. On an error both the document and layoutName keep their old
// values, because they are assigned after the last check.
std::string ReadLayoutFile(LayoutDocument& document, const std::string& path, std::string& layoutName) {
    ScratchLayout scratch;
    ReadState state;
    const std::string error = ReadFileByLines(path, [&scratch, &state](LineReader& input) {
        std::string_view line;
        while (input.Next(line)) ReadLayoutLine(input, line, scratch, state);
    });
    if (!error.empty()) return error;
    // A picture or any other file renamed to a layout name is not an empty layout:
    // opening it would let the next Save overwrite it. An empty file still is one.
    if (state.contentSeen && !state.formatLineSeen) return "Not a layout file: " + path;
    // Both repairs run before the renumbering. The first removes joints whose target would have no
    // new id, and the second still sees the helix ids as the file has them.
    OpenOneSidedJoints(scratch.pieces);
    CompleteHelixSelections(scratch.pieces);
    // Files whose ids stay at or below kLargestKeptId keep them; above it, fresh numbering from 1
    // gives the id counter room again.
    if (scratch.largestId > kLargestKeptId) RenumberRecords(scratch);
    layoutName = std::move(scratch.layoutName);
    ApplyScratch(document, std::move(scratch));
    return {};
}
