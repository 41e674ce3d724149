/*
 * Finds the pixels an edit changed by comparing the document with copies of the records last
 * drawn. Remember fills the copies through Kinds::Make, each with its pixel box. Compare first
 * checks the settings that affect the whole picture, then runs CompareKind on each kind of record,
 * which marks old and new boxes and updates the copies as it goes. Boxes are measured at the
 * view's scale with offset 0, so a pan only shifts them. Remember must come before the first
 * Compare and again after a Compare that returned false.
 */
#include "render2d/DrawnPlan.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "render2d/HelixGroups.h"
#include "render2d/PlanAnnotations.h"
#include "render2d/PlanRenderer.h"

namespace {

// A record that draws nothing (its article or item is unknown).
PixelBox NoPixels() {
    // The minimum lies above the maximum on both axes, so the box holds no point, and a finite
    // shift leaves the infinities as they are.
    const double inf = std::numeric_limits<double>::infinity();
    return PixelBox{inf, inf, -inf, -inf};
}

// Exact and in order: the same outline started at another vertex counts as different, and so does
// a NaN coordinate, which errs towards drawing again.
bool SamePoints(const std::vector<Point2d>& a, const std::vector<Point2d>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// Lists the fields of a piece one by one. A field left out here would let an edit to it pass as
// unchanged and leave old pixels in the picture.
bool SamePiece(const Piece& a, const Piece& b) {
    if (a.id != b.id || a.article != b.article || a.x != b.x || a.y != b.y || a.heading != b.heading ||
        a.selected != b.selected || a.z != b.z || a.grade != b.grade || a.rev != b.rev || a.hasColor != b.hasColor ||
        a.r != b.r || a.g != b.g || a.b != b.b || a.level != b.level || a.helix != b.helix || a.free != b.free ||
        a.joints != b.joints || a.flex.size() != b.flex.size())
        return false;
    // The sizes were found equal above, so the index is valid in both lists.
    for (size_t i = 0; i < a.flex.size(); ++i) {
        const FlexSection& p = a.flex[i];
        const FlexSection& q = b.flex[i];
        if (p.arc != q.arc || p.len != q.len || p.r != q.r || p.ang != q.ang) return false;
    }
    return true;
}

bool SameScenery(const SceneryItem& a, const SceneryItem& b) {
    return a.id == b.id && a.item == b.item && a.x == b.x && a.y == b.y && a.heading == b.heading &&
           a.selected == b.selected && a.scalex == b.scalex && a.scaley == b.scaley && a.level == b.level;
}

bool SameShape(const Shape& a, const Shape& b) {
    return a.id == b.id && SamePoints(a.vertices, b.vertices) && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a && a.outline == b.outline && a.level == b.level && a.label == b.label && a.dims == b.dims &&
           a.selected == b.selected;
}

bool SameLabel(const Label& a, const Label& b) {
    return a.id == b.id && a.text == b.text && a.x == b.x && a.y == b.y && a.selected == b.selected;
}

bool SameMeasurement(const Measurement& a, const Measurement& b) {
    return a.id == b.id && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.labelDx == b.labelDx &&
           a.labelDy == b.labelDy && a.selected == b.selected;
}

// Level and selection are not part of this test, since they come from the helix's pieces;
// Kinds::Same compares those.
bool SameHelix(const Helix& a, const Helix& b) {
    return a.id == b.id && a.cx == b.cx && a.cy == b.cy && a.heading == b.heading && a.variant == b.variant;
}

bool SameLevel(const Level& a, const Level& b) {
    return a.id == b.id && a.visible == b.visible && a.height == b.height && a.trackcolor == b.trackcolor &&
           a.r == b.r && a.g == b.g && a.b == b.b && SamePoints(a.outline, b.outline);
}

bool SameArrow(const DrawnPlan::GradeArrow& a, const DrawnPlan::GradeArrow& b) {
    return a.deg == b.deg && a.anchor == b.anchor && a.drawn == b.drawn && a.x == b.x && a.y == b.y &&
           a.heading == b.heading && a.article == b.article && a.backward == b.backward;
}

// What the drawing of one record depends on outside the record, for the whole document.
struct DocumentContext {
    // Ids of pieces under some tunnel; `portals` below holds ids of scenery items instead, so the
    // two sets must not be mixed.
    std::unordered_set<int32_t> covered;
    std::unordered_set<int32_t> portals;
    bool anyHelixPiece = false;
    std::unordered_set<int32_t> groundJoined, upperJoined;
    // The defaults stand for a helix that no piece belongs to. They must agree with the level 1
    // and false that Kinds::Make starts from, or such a helix would compare as changed every time.
    struct HelixState {
        int32_t level = 1;
        bool found = false;
        bool selected = false;
    };
    std::unordered_map<int32_t, HelixState> helixStates;

    // Gathers in one pass what the records need from each other, so that each later question about
    // a piece or item is a lookup rather than a search of the document.
    explicit DocumentContext(const LayoutDocument& doc) {
        for (const Tunnel& t : doc.tunnels) {
            covered.insert(t.covers.begin(), t.covers.end());
            // A negative id means the tunnel has no portal at that end.
            for (int32_t id : {t.portalA, t.portalB})
                if (id >= 0) portals.insert(id);
        }
        std::vector<int32_t> ground, upper;
        for (const Piece& p : doc.pieces) {
            // Pieces with helix -1 belong to no helix; they can still get into the joined sets
            // below.
            if (p.helix == -1) continue;
            (p.z < 0.5 ? ground : upper).push_back(p.id);
            HelixState& s = helixStates[p.helix];
            // The first piece in document order decides the level, while one selected piece
            // anywhere in the helix is enough to select it.
            if (!s.found) {
                s.found = true;
                s.level = p.level;
            }
            s.selected = s.selected || p.selected;
        }
        anyHelixPiece = !ground.empty() || !upper.empty();
        // Without helix pieces the joined sets stay empty and the search along the joints is
        // saved.
        if (anyHelixPiece) {
            groundJoined = CollectJoinedPieces(doc.pieces, ground);
            upperJoined = CollectJoinedPieces(doc.pieces, upper);
        }
    }
};

// Pairs a Make and a Same for each kind of record, so that CompareKind can be one template.
// Whatever Make stores besides the box, Same must test. The box itself needs no test: it follows
// from the record, the scale and settings that Compare has already found equal.
struct Kinds {
    const DocumentContext& context;
    PlanRenderer& renderer;
    const ViewTransform& view;  // the scale, offset 0: boxes move with the view
    bool showLabels;

    bool HelixTrack(const Piece& p) const {
        return context.anyHelixPiece &&
               (p.helix != -1 || context.groundJoined.count(p.id) > 0 || context.upperJoined.count(p.id) > 0);
    }
    // A helix piece at z 0.2 is ground and one at exactly 0.5 is not, the same split as in
    // DocumentContext. Track joined to both groups counts as ground.
    bool Ground(const Piece& p) const {
        return context.anyHelixPiece && ((p.helix != -1 && p.z < 0.5) || context.groundJoined.count(p.id) > 0);
    }
    DrawnPlan::KeptPiece Make(const Piece& p) const {
        DrawnPlan::KeptPiece kept{p, context.covered.count(p.id) > 0, HelixTrack(p), Ground(p), NoPixels()};
        // An unknown article keeps the empty box, yet the record is still stored, so that ids and
        // order match the document's.
        if (const CatalogEntry* entry = GetTrackCatalog().Find(p.article))
            kept.box = renderer.PieceReach(p, *entry, view, showLabels);
        return kept;
    }
    bool Same(const DrawnPlan::KeptPiece& kept, const Piece& p) const {
        return SamePiece(kept.piece, p) && kept.dimmed == (context.covered.count(p.id) > 0) &&
               kept.helixTrack == HelixTrack(p) && kept.ground == Ground(p);
    }
    DrawnPlan::KeptScenery Make(const SceneryItem& item) const {
        DrawnPlan::KeptScenery kept{item, context.portals.count(item.id) > 0, NoPixels()};
        if (const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(item.item))
            kept.box = renderer.SceneryItemReach(*entry, item, view);
        return kept;
    }
    bool Same(const DrawnPlan::KeptScenery& kept, const SceneryItem& item) const {
        return SameScenery(kept.item, item) && kept.portal == (context.portals.count(item.id) > 0);
    }
    DrawnPlan::KeptShape Make(const Shape& shape) const { return {shape, renderer.ShapeReach(shape, view)}; }
    bool Same(const DrawnPlan::KeptShape& kept, const Shape& shape) const { return SameShape(kept.shape, shape); }
    DrawnPlan::KeptLabel Make(const Label& label) const { return {label, renderer.LabelReach(label, view)}; }
    bool Same(const DrawnPlan::KeptLabel& kept, const Label& label) const { return SameLabel(kept.label, label); }
    DrawnPlan::KeptMeasurement Make(const Measurement& m) const { return {m, MeasurementReach(m, view)}; }
    bool Same(const DrawnPlan::KeptMeasurement& kept, const Measurement& m) const {
        return SameMeasurement(kept.measurement, m);
    }
    DrawnPlan::KeptHelix Make(const Helix& helix) const {
        DrawnPlan::KeptHelix kept{helix, 1, false, renderer.HelixReach(helix, view)};
        // A helix without pieces has no entry and keeps level 1, unselected.
        if (auto it = context.helixStates.find(helix.id); it != context.helixStates.end()) {
            kept.level = it->second.level;
            kept.selected = it->second.selected;
        }
        return kept;
    }
    bool Same(const DrawnPlan::KeptHelix& kept, const Helix& helix) const {
        DocumentContext::HelixState state;
        if (auto it = context.helixStates.find(helix.id); it != context.helixStates.end()) state = it->second;
        return SameHelix(kept.helix, helix) && kept.level == state.level && kept.selected == state.selected;
    }
};

int32_t IdOf(const DrawnPlan::KeptPiece& k) { return k.piece.id; }
int32_t IdOf(const DrawnPlan::KeptScenery& k) { return k.item.id; }
int32_t IdOf(const DrawnPlan::KeptShape& k) { return k.shape.id; }
int32_t IdOf(const DrawnPlan::KeptLabel& k) { return k.label.id; }
int32_t IdOf(const DrawnPlan::KeptMeasurement& k) { return k.measurement.id; }
int32_t IdOf(const DrawnPlan::KeptHelix& k) { return k.helix.id; }

// The result follows the order of the records, which CompareKind relies on to notice reordering.
// Kept can't be deduced from the arguments, so callers name it.
template <class Kept, class Record>
std::vector<Kept> MakeAll(const std::vector<Record>& records, const Kinds& kinds) {
    std::vector<Kept> kept;
    kept.reserve(records.size());
    for (const Record& r : records) kept.push_back(kinds.Make(r));
    return kept;
}

// Marks the old and new pixels of every record of one kind that changed and
// brings `kept` up to date; false when records kept in both changed order
// (or ids repeat), which only a whole drawing can show.
template <class Kept, class Record>
bool CompareKind(std::vector<Kept>& kept, const std::vector<Record>& now, const Kinds& kinds, double dx, double dy,
                 PlanArea& area) {
    // The old box has to be added before Make overwrites it; otherwise the pixels the record used
    // to cover would stay in the picture.
    const auto changed = [&](Kept& k, const Record& r) {
        area.Add(k.box.Shifted(dx, dy));
        k = kinds.Make(r);
        area.Add(k.box.Shifted(dx, dy));
    };
    // Most edits keep every record in its place.
    bool sameIds = kept.size() == now.size();
    for (size_t i = 0; sameIds && i < now.size(); ++i) sameIds = IdOf(kept[i]) == now[i].id;
    // Equal ids at equal places mean nothing was added, removed or moved, so the copies are
    // updated in place without building the map.
    if (sameIds) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!kinds.Same(kept[i], now[i])) changed(kept[i], now[i]);
        return true;
    }
    // From here on records were added, removed or reordered, and each old one is looked up by its
    // id.
    std::unordered_map<int32_t, size_t> old;
    old.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        if (!old.emplace(IdOf(kept[i]), i).second) return false;
    std::vector<char> used(kept.size(), 0);
    std::vector<Kept> next;
    next.reserve(now.size());
    size_t last = 0;
    bool any = false;
    for (const Record& r : now) {
        const auto it = old.find(r.id);
        // A new record may stand anywhere between old ones; it only needs its own pixels marked.
        if (it == old.end()) {
            next.push_back(kinds.Make(r));
            area.Add(next.back().box.Shifted(dx, dy));
            continue;
        }
        const size_t i = it->second;
        // Old places must keep rising. With ids 1, 2, 3 kept, a document of 1, 3 visits places 0
        // and 2 and passes, while 2, 1 visits 1 and then 0 and fails. A place already used means
        // the id repeats in the document.
        if (used[i] || (any && i < last)) return false;
        used[i] = 1;
        last = i;
        any = true;
        // Moves the copy out of `kept`, so a false returned later leaves `kept` partly emptied;
        // Compare then clears known_ so that it isn't used again.
        next.push_back(std::move(kept[i]));
        if (!kinds.Same(next.back(), r)) changed(next.back(), r);
    }
    // Copies no record claimed were removed from the document. They were never moved from, so
    // their boxes are still valid.
    for (size_t i = 0; i < kept.size(); ++i)
        if (!used[i]) area.Add(kept[i].box.Shifted(dx, dy));
    kept = std::move(next);
    return true;
}

}  // namespace

DrawnPlan::Settings DrawnPlan::SettingsOf(const LayoutDocument& doc, const PlanRenderer& renderer, double scale) {
    Settings s;
    s.scale = scale;
    s.textScale = renderer.textScale;
    s.levels = doc.levels;
    s.baseboard = doc.baseboard;
    s.showBaseboard = doc.showBaseboard;
    s.showGrid = doc.showGrid;
    s.showLabels = doc.showLabels;
    s.showRails = doc.showRails;
    s.units = doc.units;
    s.gridSpacing = doc.gridSpacing;
    for (const GradeRun& run : doc.gradeRuns) {
        GradeArrow arrow;
        arrow.deg = run.deg;
        arrow.anchor = run.anchor;
        // A negative anchor, or one whose piece is gone, leaves `drawn` false and the placing at
        // its defaults. Otherwise the anchor's position is copied, so moving that piece changes
        // the settings and asks for the whole picture.
        if (const Piece* p = run.anchor >= 0 ? doc.FindPiece(run.anchor) : nullptr) {
            arrow.drawn = true;
            arrow.x = p->x;
            arrow.y = p->y;
            arrow.heading = p->heading;
            arrow.article = p->article;
            // True when joint 0 has target -1 and joint 1 has another; the size test comes before
            // joints[1] is read.
            arrow.backward = p->JointAt(0).target == -1 && p->joints.size() > 1 && p->joints[1].target != -1;
        }
        s.arrows.push_back(arrow);
    }
    return s;
}

// The list sizes are compared first, so the loops below can index both sides.
bool DrawnPlan::SameSettings(const Settings& a, const Settings& b) {
    if (a.scale != b.scale || a.textScale != b.textScale || a.showBaseboard != b.showBaseboard ||
        a.showGrid != b.showGrid || a.showLabels != b.showLabels || a.showRails != b.showRails || a.units != b.units ||
        a.gridSpacing != b.gridSpacing || !SamePoints(a.baseboard, b.baseboard) || a.levels.size() != b.levels.size() ||
        a.arrows.size() != b.arrows.size())
        return false;
    for (size_t i = 0; i < a.levels.size(); ++i)
        if (!SameLevel(a.levels[i], b.levels[i])) return false;
    for (size_t i = 0; i < a.arrows.size(); ++i)
        if (!SameArrow(a.arrows[i], b.arrows[i])) return false;
    return true;
}

void DrawnPlan::Remember(const LayoutDocument& doc, PlanRenderer& renderer, const ViewTransform& view) {
    settings_ = SettingsOf(doc, renderer, view.scale);
    // Kinds holds references to the context and to scaleOnly, so both must be declared before it
    // and live as long as it does.
    const DocumentContext context(doc);
    const ViewTransform scaleOnly{view.scale, 0.0, 0.0};
    const Kinds kinds{context, renderer, scaleOnly, doc.showLabels};
    pieces_ = MakeAll<KeptPiece>(doc.pieces.Records(), kinds);
    scenery_ = MakeAll<KeptScenery>(doc.sceneryItems.Records(), kinds);
    shapes_ = MakeAll<KeptShape>(doc.shapes.Records(), kinds);
    labels_ = MakeAll<KeptLabel>(doc.labels.Records(), kinds);
    measurements_ = MakeAll<KeptMeasurement>(doc.measurements.Records(), kinds);
    helices_ = MakeAll<KeptHelix>(doc.helices.Records(), kinds);
    known_ = true;
}

bool DrawnPlan::Compare(const LayoutDocument& doc, PlanRenderer& renderer, const ViewTransform& view,
                        PlanArea& area) {
    if (!known_) return false;
    Settings now = SettingsOf(doc, renderer, view.scale);
    if (!SameSettings(settings_, now)) {
        // Later calls also return false, even if the settings change back, until Remember runs.
        known_ = false;
        return false;
    }
    const DocumentContext context(doc);
    const ViewTransform scaleOnly{view.scale, 0.0, 0.0};
    const Kinds kinds{context, renderer, scaleOnly, doc.showLabels};
    // Old and new boxes both get the present offset, which is right because the scale was found
    // equal above.
    const double dx = view.offsetX, dy = view.offsetY;
    // The chain stops at the first kind that fails, leaving later kinds at their old copies.
    // settings_ needs no update, being equal to `now`.
    const bool ok = CompareKind(pieces_, doc.pieces.Records(), kinds, dx, dy, area) &&
                    CompareKind(scenery_, doc.sceneryItems.Records(), kinds, dx, dy, area) &&
                    CompareKind(shapes_, doc.shapes.Records(), kinds, dx, dy, area) &&
                    CompareKind(labels_, doc.labels.Records(), kinds, dx, dy, area) &&
                    CompareKind(measurements_, doc.measurements.Records(), kinds, dx, dy, area) &&
                    CompareKind(helices_, doc.helices.Records(), kinds, dx, dy, area);
    if (!ok) known_ = false;
    return ok;
}
