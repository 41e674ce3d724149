/*
 * Turns the document's selection into the texts and level list of one panel. SummariseSelection
 * picks the case: with no track selected a single scenery item or shape, otherwise a helix, a
 * connected straight run, or one piece standing for the selection. Each builder starts from a
 * fresh SelectionSummary, so fields it leaves alone keep their defaults. The helix, piece, scenery
 * and shape builders can change the document, because ListLevels calls EnsureDefaultLevel first.
 */
#include "panels/SelectionSummary.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "panels/FlexCut.h"

namespace {

constexpr double kMaxGrade = 6.0;

// Fixed point with a "." whatever the locale, as printf's %.Nf in the C locale.
std::string Fixed(double value, int decimals) {
    // The largest finite double has 309 digits before the point, so 400 characters hold it with
    // its sign and the few decimals used here.
    char buffer[400];
    // Adding 0.0 turns negative zero into plain zero, so it prints as "0.0" and not "-0.0".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string HeightText(double mm, int32_t units) {
    return Fixed(mm / UnitDivisor(units), units == kUnitInches ? 3 : 1);
}

const HelixKit* KitOf(const Helix& helix) {
    // An unknown variant falls back to the default kit. The result is null if that is not found
    // either, so callers must test it.
    const HelixKit* kit = FindHelixKit(helix.variant);
    return kit ? kit : FindHelixKit(GetDefaultHelixKitId());
}

// The level list of the helix, piece, scenery and shape summaries.
void ListLevels(LayoutDocument& document, int32_t target, SelectionSummary& summary) {
    // Runs before the loop, so that a document without levels still yields an entry to choose.
    document.EnsureDefaultLevel();
    summary.keepLevels = false;
    summary.levelsEnabled = true;
    summary.levels.clear();
    summary.levelSelection = 0;
    for (const Level& level : document.levels) {
        // The list size before the push is the index this entry will get. With no match the choice
        // stays on the first level.
        if (level.id == target)
            summary.levelSelection = static_cast<int>(summary.levels.size());
        summary.levels.push_back({level.name, level.id});
    }
}

}  // namespace

const char* UnitName(int32_t units) {
    switch (units) {
        case kUnitCentimetres: return "cm";
        case kUnitInches: return "in";
        default: return "mm";
    }
}

double UnitDivisor(int32_t units) {
    switch (units) {
        case kUnitCentimetres: return 10.0;
        case kUnitInches: return 25.4;
        default: return 1.0;
    }
}

// The percentage is the tangent of the absolute angle and carries no sign: -2.5 gives "-2.50 deg
// (4.4%)". Grades within 0.001 of zero count as flat.
std::string GradeText(double grade) {
    const double a = std::fabs(grade);
    if (a <= 0.001)
        return "-";
    return std::string(grade >= 0 ? "+" : "-") + Fixed(a, 2) + " deg (" +
           Fixed(100.0 * std::tan(a * M_PI / 180.0), 1) + "%)";
}

SelectionSummary SummariseNoSelection() {
    return SelectionSummary();
}

SelectionSummary SummariseHelix(LayoutDocument& document, const Helix& helix) {
    SelectionSummary s;
    s.kind = SelectionSummary::kHelix;
    s.shownHelix = helix.id;
    const int32_t units = document.units;
    const HelixKit* kit = KitOf(helix);
    s.title = kit ? kit->name : "Helix";
    // The rise follows the display unit, while the two radii stay in millimetres.
    if (kit)
        s.info = Fixed(kit->turns, 1) + " turns  |  rise " + Fixed(kit->rise / UnitDivisor(units), 1) + " " +
                 UnitName(units) + "  |  R1 " + Fixed(kit->r1, 1) + " / R2 " + Fixed(kit->r2, 1) + " mm";
    // Height and level come from the bottom piece; if the document does not hold it, they fall
    // back to 0 and level id 1.
    const Piece* bottom = document.FindPiece(helix.bottomR1);
    s.heightCaption = std::string("Base height (") + UnitName(units) + "):";
    s.heightValue = HeightText(bottom ? bottom->z : 0.0, units);
    ListLevels(document, bottom ? bottom->level : 1, s);
    return s;
}

SelectionSummary SummarisePiece(LayoutDocument& document, const Piece& piece, const CatalogEntry* entry) {
    SelectionSummary s;
    s.kind = SelectionSummary::kPiece;
    s.shownPiece = piece.id;
    s.title = entry ? entry->name : piece.article;
    // A flex piece shows its own cut length, in mm whatever the display unit, instead of a catalog
    // length.
    if (!piece.flex.empty()) {
        s.info = "Cut " + Fixed(FlexCutLength(piece), 0) + " mm";
        double minRadius = 0.0;
        bool anyArc = false;
        for (const FlexSection& section : piece.flex) {
            if (!section.arc)
                continue;
            // The first arc seeds the minimum; comparing with the initial 0.0 would let 0 win over
            // any positive radius.
            minRadius = anyArc ? std::min(minRadius, section.r) : section.r;
            anyArc = true;
        }
        if (anyArc)
            s.info += " | min R " + Fixed(minRadius, 0) + " mm";
    } else if (entry) {
        s.info = entry->SystemShortName() + "  |  ";
        if (entry->length > 0)
            s.info += Fixed(entry->length, 1) + " mm";
    }
    const int32_t units = document.units;
    s.heightCaption = std::string("Height (") + UnitName(units) + "):";
    s.heightValue = HeightText(piece.z, units);
    const double a = std::fabs(piece.grade);
    s.gradeValue = GradeText(piece.grade);
    // Tests the absolute value, so a steep descent warns too. Exactly 6 degrees is still accepted.
    if (a > kMaxGrade) {
        s.steepGrade = true;
        s.warning = "WARNING: Grade " + Fixed(a, 1) + " deg exceeds " + Fixed(kMaxGrade, 0) + " deg max!";
    }
    ListLevels(document, piece.level, s);
    return s;
}

SelectionSummary SummariseScenery(LayoutDocument& document, int32_t itemId) {
    const SceneryItem* item = document.FindSceneryItem(itemId);
    // An id the document does not hold gives the empty-selection summary.
    if (!item)
        return SummariseNoSelection();
    SelectionSummary s;
    s.kind = SelectionSummary::kScenery;
    s.shownScenery = itemId;
    const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(item->item);
    s.title = entry ? entry->name : item->item;
    s.info = "Scenery";
    // The footprint is the catalog size times the item's own scale: width 100 at scale 1.5 shows
    // 150. Without a catalog entry or a positive width the text stays "Scenery".
    if (entry && entry->width > 0)
        s.info += "  |  " + Fixed(item->scalex * entry->width, 0) + " x " + Fixed(item->scaley * entry->depth, 0) +
                  " mm";
    ListLevels(document, item->level, s);
    return s;
}

SelectionSummary SummariseShape(LayoutDocument& document, int32_t shapeId) {
    const Shape* shape = nullptr;
    for (const Shape& candidate : document.shapes)
        if (candidate.id == shapeId) {
            shape = &candidate;
            break;
        }
    if (!shape)
        return SummariseNoSelection();
    SelectionSummary s;
    s.kind = SelectionSummary::kShape;
    s.shownShape = shapeId;
    s.title = shape->label.empty() ? "(unnamed shape)" : shape->label;
    if (shape->vertices.empty()) {
        s.info = "Polygon  |  (no vertices)";
    } else {
        // Seeds the bounding box with the first vertex, which the check above guarantees. Seeding
        // with 0 would stretch the box to the origin for a shape lying away from it.
        double minX = shape->vertices[0].x, maxX = minX, minY = shape->vertices[0].y, maxY = minY;
        for (const Point2d& v : shape->vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        s.info = "Polygon  |  " + std::to_string(shape->vertices.size()) + " verts  |  " + Fixed(maxX - minX, 0) +
                 " x " + Fixed(maxY - minY, 0) + " mm  |  height " + Fixed(shape->height, 0) + " mm";
    }
    const int32_t level = shape->level;
    ListLevels(document, level, s);
    return s;
}

// Puts the pieces in joint order by walking from one end, then joins their articles and adds up
// their lengths. The document is const here, so no default level is created.
SelectionSummary SummariseStraightRun(const LayoutDocument& document, const std::vector<const Piece*>& selected) {
    SelectionSummary s;
    s.kind = SelectionSummary::kStraightRun;
    // The title is built by appending, so the default "No selection" has to go first.
    s.title.clear();
    s.heightCaption.clear();

    std::unordered_map<int32_t, const Piece*> byId;
    for (const Piece* piece : selected)
        byId.emplace(piece->id, piece);
    std::unordered_map<int32_t, const Piece*> inDocument;
    inDocument.reserve(document.pieces.size());
    for (const Piece& piece : document.pieces)
        inDocument.emplace(piece.id, &piece);

    // Start at a piece with exactly one joint into the selection: an end of the run.
    const Piece* start = selected.empty() ? nullptr : selected.front();
    // In a closed ring no piece has exactly one such joint, and the walk starts at the first
    // selected piece.
    for (const Piece* piece : selected) {
        int joints = 0;
        for (const Joint& joint : piece->joints)
            joints += byId.count(joint.target) ? 1 : 0;
        if (joints == 1) {
            start = piece;
            break;
        }
    }
    std::vector<const Piece*> run;
    std::unordered_set<int32_t> visited;
    const Piece* current = start;
    int32_t previous = -1;
    // The visited set ends the walk when it returns to a listed piece, as in a ring. For pieces
    // 1-2-3 it starts at 1; at 2 the joint back to 1 is skipped, which leaves 3.
    while (current && visited.insert(current->id).second) {
        run.push_back(current);
        const Piece* next = nullptr;
        for (const Joint& joint : current->joints) {
            if (joint.target == previous || !byId.count(joint.target))
                continue;
            const auto found = inDocument.find(joint.target);
            if (found != inDocument.end()) {
                next = found->second;
                break;
            }
        }
        previous = current->id;
        current = next;
    }
    // The walk follows one joint per piece and can miss side branches. The selection's own order
    // is used then, so that count and length still cover the whole selection.
    if (run.size() != selected.size())
        run = selected;

    double total = 0.0;
    for (size_t i = 0; i < run.size(); ++i) {
        if (i > 0)
            s.title += " + ";
        s.title += run[i]->article;
        // An article the catalog lacks adds no length, though it still counts as a piece.
        if (!run[i]->flex.empty())
            total += FlexCutLength(*run[i]);
        else if (const CatalogEntry* entry = GetTrackCatalog().Find(run[i]->article))
            total += entry->length;
    }
    const int32_t units = document.units;
    // A total of 254 mm reads "10.00 in" or "25.4 cm".
    s.info = std::to_string(run.size()) + " pieces  |  " +
             Fixed(total / UnitDivisor(units), units == kUnitInches ? 2 : 1) + " " + UnitName(units);

    s.keepLevels = false;
    s.levelsEnabled = true;
    const int32_t firstLevel = run.empty() ? 1 : run.front()->level;
    bool mixed = false;
    for (const Piece* piece : run)
        mixed = mixed || piece->level != firstLevel;
    // Goes in before the levels, so it has index 0 and they follow from 1.
    if (mixed)
        s.levels.push_back({"(mixed)", -1});
    s.levelSelection = 0;
    int match = -1;
    for (const Level& level : document.levels) {
        if (match < 0 && level.id == firstLevel)
            match = static_cast<int>(s.levels.size());
        s.levels.push_back({level.name, level.id});
    }
    // With mixed levels the choice stays at 0, the "(mixed)" row; without a match, 0 is the first
    // level.
    if (!mixed && match >= 0)
        s.levelSelection = match;
    return s;
}

namespace {

// Accepts two or more catalog straights outside a helix that are parallel to the first and linked
// by joints inside the selection.
bool IsStraightRun(const std::vector<const Piece*>& selected) {
    if (selected.size() < 2)
        return false;
    const TrackCatalog& catalog = GetTrackCatalog();
    const double firstHeading = selected.front()->heading;
    std::unordered_map<int32_t, const Piece*> byId;
    for (const Piece* piece : selected) {
        const CatalogEntry* entry = catalog.Find(piece->article);
        if (!entry || entry->kind != kStraight || piece->helix != -1)
            return false;
        // Opposite headings are parallel too, hence the modulo 180. Against a first heading of 0,
        // 180.5 leaves 0.5 and 359.6 leaves 179.6, which both pass, while 90 fails.
        const double d = std::fmod(std::fabs(piece->heading - firstHeading), 180.0);
        if (d > 1.0 && d < 179.0)
            return false;
        byId.emplace(piece->id, piece);
    }
    // Connected: everything reached from the first piece through joints into the selection.
    std::unordered_set<int32_t> reached = {selected.front()->id};
    std::vector<const Piece*> stack = {selected.front()};
    while (!stack.empty()) {
        const Piece* piece = stack.back();
        stack.pop_back();
        for (const Joint& joint : piece->joints) {
            const auto found = byId.find(joint.target);
            // The insert succeeds once per id, so a piece is stacked once and rings of joints
            // cannot keep the loop going.
            if (found != byId.end() && reached.insert(joint.target).second)
                stack.push_back(found->second);
        }
    }
    // Both sides count distinct ids; a shortfall means some piece cannot be reached from the
    // first.
    return reached.size() == byId.size();
}

}  // namespace

SelectionSummary SummariseSelection(LayoutDocument& document) {
    const LayoutDocument& reading = document;
    const std::vector<const Piece*> selected = reading.SelectedPieces();
    if (selected.empty()) {
        const std::vector<const SceneryItem*> items = reading.SelectedSceneryItems();
        // A single scenery item wins over shapes. With two items and one shape selected, the shape
        // is shown.
        if (items.size() == 1)
            return SummariseScenery(document, items.front()->id);
        const std::vector<const Shape*> shapes = reading.SelectedShapes();
        if (shapes.size() == 1)
            return SummariseShape(document, shapes.front()->id);
        return SummariseNoSelection();
    }

    const int32_t helixId = document.SelectedHelixId();
    // An id of -1 means no helix; an id without a matching record falls through to the piece cases
    // below.
    if (helixId != -1) {
        for (const Helix& helix : document.helices)
            if (helix.id == helixId)
                return SummariseHelix(document, helix);
    }

    if (IsStraightRun(selected))
        return SummariseStraightRun(document, selected);

    // The piece with the largest id stands for the selection: of 4, 9 and 7 it is 9.
    const Piece* highest = selected.front();
    for (const Piece* piece : selected)
        if (piece->id > highest->id)
            highest = piece;
    SelectionSummary s = SummarisePiece(document, *highest, GetTrackCatalog().Find(highest->article));
    const int32_t firstLevel = selected.front()->level;
    bool mixed = false;
    for (const Piece* piece : selected)
        mixed = mixed || piece->level != firstLevel;
    if (selected.size() >= 2 && mixed) {
        // The row in front moves the level indexes up by one, so the choice made by ListLevels no
        // longer fits and is set to the new row.
        s.levels.insert(s.levels.begin(), {"(mixed)", -1});
        s.levelSelection = 0;
    }
    return s;
}
