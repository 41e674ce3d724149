/*
 * Carries a selection through a drag: recording where everything stood, testing whether the move
 * may start, shifting it with the pointer and settling it at the drop. The steps share the
 * recorded origins, the pointer anchor and the last snap found, so origins must be recorded before
 * a move step and the selection must keep its order until the drop. Each step places records from
 * their origins and only notes a possible snap; the drop is what turns the group onto it and makes
 * the joints. Flex pieces between the group and the rest keep their joints during the drag and are
 * bent again after each step.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "canvas/CanvasEditor.h"
#include "canvas/CanvasHits.h"
#include "canvas/DropRules.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/PieceGeometry.h"
#include "tools/FlexFit.h"
#include "tools/SelectionLocks.h"

// Moving the selection: the guards at its start, the cut from the rest, the
// live snap, the drop with its snap and joins, and the flex refit.

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// Selected pieces a helix must have to count as wholly selected; any other number stops the move.
constexpr int kHelixEndPieces = 4;
constexpr double kMovedDistance = 1.0;
// Square of the 4.0 reach used when joining free ends at the drop, so distances can be compared
// without a square root.
constexpr double kJoinDistanceSq = 16.0;
// Largest height difference between the two neighbours at which a flex piece is still refitted.
constexpr double kSameHeight = 1.0;
// A height change at or below this is taken as none and is not passed on to the rest of the group.
constexpr double kHeightChange = 0.001;

// Smallest radius a flex piece of a track system is refitted to; 0 for none.
double RefitRadius(int32_t system) {
    // Systems that fall through to 0 are skipped by RefitFlexTracks, which leaves the shape and
    // the intact joints of their flex pieces alone.
    if (system == kMarklinK) return 360.0;
    if (system == kMarklinZ) return 145.0;
    return 0.0;
}

// A flex piece joined at both ends bends to follow; its joints are kept.
bool IsJoinedFlex(const Piece& piece) {
    // The size test has to come first, since the two joints are read by index. Only joints 0 and 1
    // count as the ends.
    return piece.IsFlex() && piece.joints.size() >= 2 && piece.joints[0].target >= 0 && piece.joints[1].target >= 0;
}

// Clears one side of a joint only, so callers must clear the partner as well. A connector outside
// the list is ignored.
void OpenJoint(Piece& piece, int connector) {
    if (connector >= 0 && connector < static_cast<int>(piece.joints.size())) piece.joints[connector] = Joint{};
}

// Connector points of pieces in square cells, for the searches that only care
// about what lies within a few millimetres.
class ConnectorGrid {
public:
    // The cell size must be above zero, as coordinates are divided by it. With cells twice the
    // search reach, a search looks into at most two cells per axis.
    explicit ConnectorGrid(double cell) : cell_(cell) {}

    void Add(double x, double y, int32_t value) { cells_[Key(x, y)].push_back(Entry{x, y, value}); }

    // Values with a point within reach of (x, y) on either axis, unsorted.
    template <typename F>
    void Near(double x, double y, double reach, F&& visit) const {
        // Whole cells are visited, so points beyond the reach come through too and exact distance
        // is left to the caller. With cells of 8 and a reach of 4 at x = 10, cells 0 and 1 are
        // read, which cover 0 to 16.
        const int64_t x0 = Cell(x - reach), x1 = Cell(x + reach);
        const int64_t y0 = Cell(y - reach), y1 = Cell(y + reach);
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy) {
                const auto found = cells_.find(Pack(cx, cy));
                if (found == cells_.end()) continue;
                for (const Entry& e : found->second) visit(e.x, e.y, e.value);
            }
    }

private:
    struct Entry {
        double x, y;
        int32_t value;
    };
    // Rounds down rather than towards zero, so -3 with cells of 8 lands in cell -1 and not in cell
    // 0 with +3.
    int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
    // The mask keeps the sign bits of a negative cy out of the upper half, where they would change
    // cx.
    static int64_t Pack(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    int64_t Key(double x, double y) const { return Pack(Cell(x), Cell(y)); }

    double cell_;
    std::unordered_map<int64_t, std::vector<Entry>> cells_;
};

}  // namespace

// Writes selected pieces first and selected scenery after them, each in document order. No ids are
// stored: MoveStep and DropSelection find an origin by its position, so the list must be recorded
// again whenever the selection changes.
void CanvasEditor::RecordPoseOrigins(std::vector<PoseOrigin>& origins) {
    LayoutDocument& doc = Doc();
    origins.clear();
    for (const Piece& piece : doc.pieces)
        if (piece.selected) origins.push_back(PoseOrigin{piece.x, piece.y, piece.heading});
    for (const SceneryItem& item : doc.sceneryItems)
        if (item.selected) origins.push_back(PoseOrigin{item.x, item.y, item.heading});
}

// Stores the pointer position and the poses that later offsets are measured against, so it must
// run before anything has moved.
void CanvasEditor::RecordMoveOrigins(const Point2d& anchor) {
    LayoutDocument& doc = Doc();
    moveAnchorX = anchor.x;
    moveAnchorY = anchor.y;
    RecordPoseOrigins(moveOrigins);
    helixOrigins.clear();
    for (const Piece& piece : doc.pieces) {
        if (!piece.selected || piece.helix == -1) continue;
        // Several selected pieces can belong to one helix; its centre is recorded once.
        if (std::any_of(helixOrigins.begin(), helixOrigins.end(),
                        [&](const HelixOrigin& h) { return h.helixId == piece.helix; }))
            continue;
        for (const Helix& helix : doc.helices)
            if (helix.id == piece.helix) helixOrigins.push_back(HelixOrigin{helix.id, helix.cx, helix.cy});
    }
}

// Returns true once the drag is under way. Each refusal returns before the undo step is pushed and
// before any record is changed, so a refused move leaves the document as it was.
bool CanvasEditor::StartMoveFromPiece() {
    LayoutDocument& doc = Doc();
    std::unordered_map<int32_t, int> helixCounts;
    // Counts selected pieces per helix; -1 marks a piece that belongs to none. A helix with no
    // selected piece gets no entry and so cannot block the move.
    for (const Piece& piece : doc.pieces)
        if (piece.selected && piece.helix != -1) ++helixCounts[piece.helix];
    const bool partialHelix = std::any_of(helixCounts.begin(), helixCounts.end(),
                                          [](const auto& count) { return count.second != kHelixEndPieces; });
    if (partialHelix) {
        // The pending move is dropped and the pointer released before the box opens, so that
        // closing it does not carry on a drag.
        movePending = false;
        window_.ReleasePointer();
        window_.ShowMessage("Helix partially selected",
                            "Selection contains part of a helix. Either select the whole helix (click any of its "
                            "stubs) or exclude it from the selection before moving.",
                            BoxIcon::Information);
        return false;
    }
    if (SelectionTouchesTunnel(doc)) {
        movePending = false;
        window_.ReleasePointer();
        window_.ShowMessage(wxString::FromUTF8(SelectionLockCaption(SelectionLock::kTunnel)),
                            wxString::FromUTF8(SelectionLockMessage(SelectionLock::kTunnel, "move", "moved")),
                            BoxIcon::Information);
        return false;
    }
    movePending = false;
    // Asked until the user agrees once. A No leaves the flag unset, so the next attempt asks
    // again.
    if (!gradedMoveWarned && SelectionHasGradedPieces(doc)) {
        // The box takes the pointer; a No leaves no drag behind.
        window_.ReleasePointer();
        if (!window_.AskYesNo("Move",
                              "Selection includes graded pieces. Moving will break joints and leave the chain's "
                              "elevation inconsistent.\n\nMove anyway? (This warning will not appear again this "
                              "session.)",
                              true))
            return false;
        gradedMoveWarned = true;
        // The move goes on with the pointer held, so the release still drops.
        window_.CapturePointer();
    }
    // Pushed ahead of the selection growth and the joint cuts below, so that undo takes those back
    // together with the move.
    doc.PushUndo();
    movingSelection = true;

    bool selectedMore = false;
    for (size_t i = 0; i < doc.pieces.size(); ++i) {
        const Piece& turntable = doc.pieces.Records()[i];
        if (!turntable.selected || turntable.article != kTurntableArticle) continue;
        // A copy, so that the loop does not lean on the turntable's record while its neighbours
        // are being changed.
        const std::vector<Joint> joints = turntable.joints;
        for (const Joint& joint : joints) {
            Piece* other = joint.target >= 0 ? doc.FindPiece(joint.target) : nullptr;
            if (other && !other->selected) {
                other->selected = true;
                selectedMore = true;
            }
        }
    }
    // The newly selected neighbours shift the positions in the origin list, so it is rebuilt. The
    // anchor stays, which is right only because no piece has moved yet.
    if (selectedMore) RecordPoseOrigins(moveOrigins);

    // The ids are gathered after the turntable step, so joints between a turntable and the
    // neighbours it took along count as inner joints and survive.
    std::unordered_set<int32_t> moved;
    for (const Piece& piece : doc.pieces)
        if (piece.selected) moved.insert(piece.id);
    for (const Piece& record : doc.pieces) {
        if (!record.selected) continue;
        Piece& piece = doc.pieces.Edit(record);
        for (Joint& joint : piece.joints) {
            if (joint.target < 0 || moved.contains(joint.target)) continue;
            Piece* other = doc.FindPiece(joint.target);
            // A joint to a piece that no longer exists is simply cleared. Otherwise both sides are
            // opened, except towards a flex held at both ends, whose joints RefitFlexTracks needs
            // in order to make it follow.
            if (!other) {
                joint = Joint{};
            } else if (!IsJoinedFlex(*other)) {
                OpenJoint(*other, joint.tconn);
                joint = Joint{};
            }
        }
    }
    return true;
}

// Places the selection for one pointer position and looks for a snap there. It can be called any
// number of times, since nothing in it builds on the previous step's positions.
void CanvasEditor::MoveStep(const Point2d& at) {
    LayoutDocument& doc = Doc();
    const double dx = at.x - moveAnchorX;
    const double dy = at.y - moveAnchorY;
    size_t i = 0;
    size_t selectedPieces = 0;
    for (const Piece& record : doc.pieces) {
        if (!record.selected) continue;
        Piece& piece = doc.pieces.Edit(record);
        ++selectedPieces;
        // The offset is added to the origin and not to the current place, so rounding does not
        // pile up. With the anchor at (100, 100) and the pointer at (130, 90), each origin shifts
        // by (30, -10).
        if (i < moveOrigins.size()) {
            piece.x = moveOrigins[i].x + dx;
            piece.y = moveOrigins[i].y + dy;
        }
        ++i;
    }
    // Runs after the pieces are placed, because the flex ends are read from their neighbours' new
    // poses.
    RefitFlexTracks(false);
    for (const HelixOrigin& origin : helixOrigins)
        for (const Helix& record : doc.helices)
            if (record.id == origin.helixId) {
                Helix& helix = doc.helices.Edit(record);
                helix.cx = origin.cx + dx;
                helix.cy = origin.cy + dy;
            }
    // Scenery origins follow the piece origins: with three selected pieces, the first selected
    // item uses entry 3.
    size_t j = 0;
    for (const SceneryItem& record : doc.sceneryItems) {
        if (!record.selected) continue;
        SceneryItem& item = doc.sceneryItems.Edit(record);
        if (selectedPieces + j < moveOrigins.size()) {
            item.x = moveOrigins[selectedPieces + j].x + dx;
            item.y = moveOrigins[selectedPieces + j].y + dy;
        }
        ++j;
    }

    // Cleared at each step, so a snap passed earlier in the drag is not applied when the drop
    // happens elsewhere.
    dragSnap = SnapTarget{};
    dragSnapPieceId = -1;
    if (doc.snapToConnectors) {
        const TrackCatalog& catalog = GetTrackCatalog();
        // Only candidates with a free connector near a moved connector can
        // snap, so each moved piece is offered just those, in document order.
        std::vector<const Piece*> candidates;
        ConnectorGrid grid(2.0 * kSnapDistance);
        std::vector<ConnectorPose> poses;
        for (const Piece& piece : doc.pieces) {
            // Pieces in the selection move along and pieces on hidden levels are out of sight, so
            // neither can be snapped to.
            if (piece.selected || !IsLevelVisible(doc, piece.level)) continue;
            const CatalogEntry* entry = catalog.Find(piece.article);
            if (!entry) continue;
            const int32_t index = static_cast<int32_t>(candidates.size());
            candidates.push_back(&piece);
            ConnectorWorldPosesInto(piece, *entry, poses);
            for (size_t c = 0; c < poses.size(); ++c)
                if (poses[c].free) grid.Add(poses[c].x, poses[c].y, index);
        }
        std::vector<int32_t> near;
        std::vector<const Piece*> offered;
        for (const Piece& piece : doc.pieces) {
            if (!piece.selected) continue;
            const CatalogEntry* entry = catalog.Find(piece.article);
            if (!entry) continue;
            near.clear();
            ConnectorWorldPosesInto(piece, *entry, poses);
            for (const ConnectorPose& pose : poses)
                grid.Near(pose.x, pose.y, kSnapDistance, [&](double, double, int32_t index) { near.push_back(index); });
            if (near.empty()) continue;
            // A candidate is listed once for each connector pair that comes near. Sorting the
            // indices restores document order and makes duplicates adjacent for removal.
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            offered.clear();
            for (const int32_t index : near) offered.push_back(candidates[static_cast<size_t>(index)]);
            const SnapTarget found = FindSnapTarget(*entry, piece.GetPose(), offered, catalog, &piece);
            // The closest snap over all moved pieces wins. The test is strict, so at equal
            // distance the earlier piece in the document keeps it.
            if (found.found && (!dragSnap.found || found.distance < dragSnap.distance)) {
                dragSnap = found;
                dragSnapPieceId = piece.id;
            }
        }
    }
    window_.RepaintMoving();
}

// Ends the drag: cuts joints that still lead out of the group, moves the group onto the last snap,
// joins touching ends and then refits the flex pieces. The order matters, as joins and refits read
// the final poses.
void CanvasEditor::DropSelection() {
    LayoutDocument& doc = Doc();
    const TrackCatalog& catalog = GetTrackCatalog();
    movingSelection = false;

    bool moved = false;
    size_t i = 0;
    for (const Piece& piece : doc.pieces) {
        if (!piece.selected) continue;
        // Measured against the origin at the same position in the selection. One piece past the
        // distance is enough, so a tiny shake of the pointer cuts nothing.
        if (i < moveOrigins.size() &&
            std::hypot(piece.x - moveOrigins[i].x, piece.y - moveOrigins[i].y) > kMovedDistance)
            moved = true;
        ++i;
    }
    if (moved) {
        std::unordered_set<int32_t> movedSet;
        for (const Piece& piece : doc.pieces)
            if (piece.selected) movedSet.insert(piece.id);
        for (const Piece& record : doc.pieces) {
            if (!record.selected) continue;
            Piece& piece = doc.pieces.Edit(record);
            for (Joint& joint : piece.joints) {
                if (joint.target < 0 || movedSet.contains(joint.target)) continue;
                if (Piece* other = doc.FindPiece(joint.target)) {
                    if (IsJoinedFlex(*other)) continue;
                    // Partners are searched by id and not by the stored connector number, so each
                    // joint pointing back at this piece is cleared.
                    for (Joint& back : other->joints)
                        if (back.target == piece.id) back = Joint{};
                }
                joint = Joint{};
            }
        }
    }

    if (dragSnap.found) {
        Piece* own = doc.FindPiece(dragSnapPieceId);
        // If the piece that found the snap is gone or no longer selected, the first selected piece
        // in the document stands in for it.
        if (own && !own->selected) own = nullptr;
        if (!own)
            for (const Piece& piece : doc.pieces)
                if (piece.selected && !own) own = &doc.pieces.Edit(piece);
        Piece* target = doc.FindPiece(dragSnap.targetPiece);
        const CatalogEntry* ownEntry = own ? catalog.Find(own->article) : nullptr;
        const CatalogEntry* targetEntry = target ? catalog.Find(target->article) : nullptr;
        if (ownEntry && targetEntry) {
            const int ownConnector = dragSnap.ownConnector;
            const int targetConnector = dragSnap.targetConnector;
            const ConnectorPose targetPose = target->ConnectorWorldPose(*targetEntry, targetConnector);
            // The pose that brings the own connector onto the target connector. The group later
            // takes the same turn and shift as this one piece.
            const Pose snapped = PoseForConnector(*ownEntry, ownConnector, targetPose, own);
            const double delta = snapped.heading - own->heading;
            // Copied because the loop below also moves own, and the pieces after it still have to
            // turn about its old position.
            const double ox = own->x;
            const double oy = own->y;
            const double c = std::cos(delta * kRadPerDeg);
            const double s = std::sin(delta * kRadPerDeg);
            // Turns a point about own's old position and carries it to the new one. With own at
            // (100, 50), snapped to (110, 50) and turned by 90 degrees, a point at (120, 50) is
            // (20, 0) away, becomes (0, 20) and lands at (110, 70).
            const auto turn = [&](double& x, double& y) {
                const double rx = x - ox;
                const double ry = y - oy;
                x = rx * c - ry * s + snapped.x;
                y = rx * s + ry * c + snapped.y;
            };
            std::unordered_set<int32_t> helixIds;
            for (const Piece& record : doc.pieces) {
                if (!record.selected) continue;
                Piece& piece = doc.pieces.Edit(record);
                turn(piece.x, piece.y);
                piece.heading += delta;
                if (piece.helix != -1) helixIds.insert(piece.helix);
            }
            for (const Helix& record : doc.helices) {
                if (!helixIds.contains(record.id)) continue;
                Helix& helix = doc.helices.Edit(record);
                turn(helix.cx, helix.cy);
                helix.heading += delta;
            }
            // Gives each selected piece one joint slot per catalog connector before joints are set
            // by connector number; added slots are open.
            for (const Piece& piece : doc.pieces)
                if (piece.selected)
                    if (const CatalogEntry* entry = catalog.Find(piece.article))
                        doc.pieces.Edit(piece).joints.resize(entry->connectors.size(), Joint{});
            SetJoint(*own, ownConnector, target->id, targetConnector);
            target->joints.resize(targetEntry->connectors.size(), Joint{});
            SetJoint(*target, targetConnector, own->id, ownConnector);
            // A helix piece keeps its height on a join. For other pieces the rise that own takes
            // over is given to the rest of the group, so their relative heights hold: if own goes
            // from 0 to 30, a piece at 12 goes to 42.
            if (own->helix == -1) {
                const double before = own->z;
                InheritGradeOnJoin(*own, target->id, targetConnector, ownConnector);
                const double raise = own->z - before;
                if (std::fabs(raise) > kHeightChange)
                    for (const Piece& piece : doc.pieces)
                        if (piece.selected && piece.helix == -1 && &piece != own) doc.pieces.Edit(piece).z += raise;
            }

            // Join every free end of the group that now touches a free end outside it.
            ConnectorGrid grid(8.0);
            std::vector<ConnectorPose> poses;
            for (size_t q = 0; q < doc.pieces.size(); ++q) {
                const Piece& other = doc.pieces.Records()[q];
                if (other.selected) continue;
                const CatalogEntry* entry = catalog.Find(other.article);
                if (!entry) continue;
                ConnectorWorldPosesInto(other, *entry, poses);
                // Packs piece index and connector into one number: piece 3, connector 1 gives
                // 3073, and dividing by 1024 gives both back. This needs fewer than 1024
                // connectors per piece and a product that fits 32 bits. The indices hold because
                // no piece is added or removed before the last lookup.
                for (size_t j = 0; j < poses.size(); ++j)
                    grid.Add(poses[j].x, poses[j].y, static_cast<int32_t>(q * 1024 + j));
            }
            for (const Piece& record : doc.pieces) {
                if (!record.selected) continue;
                Piece& piece = doc.pieces.Edit(record);
                const CatalogEntry* entry = catalog.Find(piece.article);
                if (!entry) continue;
                ConnectorWorldPosesInto(piece, *entry, poses);
                for (size_t k = 0; k < poses.size(); ++k) {
                    // Also skips the connector just joined by the snap.
                    if (piece.JointAt(static_cast<int>(k)).target >= 0) continue;
                    int32_t best = -1;
                    grid.Near(poses[k].x, poses[k].y, 4.0, [&](double x, double y, int32_t value) {
                        const double ddx = x - poses[k].x;
                        const double ddy = y - poses[k].y;
                        if (ddx * ddx + ddy * ddy >= kJoinDistanceSq) return;
                        const Piece& other = doc.pieces.Records()[static_cast<size_t>(value / 1024)];
                        // Read at the moment of the search and not when the grid is built, since a
                        // join made earlier in this loop may have taken the end.
                        if (other.JointAt(value % 1024).target >= 0) return;
                        // Among free ends in reach the lowest number wins, which is the first in
                        // document order and not the nearest. The result then does not depend on
                        // the order in which cells are visited.
                        if (best < 0 || value < best) best = value;
                    });
                    if (best < 0) continue;
                    Piece& other = doc.pieces[static_cast<size_t>(best / 1024)];
                    // Grows the list where needed but never shortens it, so joints already there
                    // are kept.
                    if (const CatalogEntry* otherEntry = catalog.Find(other.article))
                        other.joints.resize(std::max(other.joints.size(), otherEntry->connectors.size()), Joint{});
                    SetJoint(other, best % 1024, piece.id, static_cast<int>(k));
                    SetJoint(piece, static_cast<int>(k), other.id, best % 1024);
                }
            }
        }
        dragSnap = SnapTarget{};
    }
    RefitFlexTracks(true);
    host_.MarkModified();
    window_.RepaintPlan();
}

// Bends unselected flex pieces that have a selected neighbour on at least one end. With commit
// false it changes shapes only; with commit true it also clears broken joints and lets go of
// neighbours the flex cannot reach.
void CanvasEditor::RefitFlexTracks(bool commit) {
    LayoutDocument& doc = Doc();
    const TrackCatalog& catalog = GetTrackCatalog();
    bool changed = false;
    const LayoutDocument& reading = doc;
    for (const Piece& record : doc.pieces) {
        if (!record.IsFlex() || record.selected || record.joints.size() < 2) continue;
        const Joint j0 = record.joints[0];
        const Joint j1 = record.joints[1];
        if (j0.target < 0 || j1.target < 0) continue;
        const Piece* a = reading.FindPiece(j0.target);
        const Piece* b = reading.FindPiece(j1.target);
        if (!a || !b || (!a->selected && !b->selected)) continue;
        Piece& flex = doc.pieces.Edit(record);
        // A joint is intact only if the neighbour's slot names this flex in return. The range test
        // guards the index.
        const auto pointsBack = [&](const Piece& neighbour, const Joint& joint) {
            return joint.tconn >= 0 && joint.tconn < static_cast<int32_t>(neighbour.joints.size()) &&
                   neighbour.joints[joint.tconn].target == flex.id;
        };
        const bool intact0 = pointsBack(*a, j0);
        const bool intact1 = pointsBack(*b, j1);
        // During the drag a one-sided joint is left as it is; only the drop clears it.
        if (commit) {
            if (!intact0) flex.joints[0] = Joint{};
            if (!intact1) flex.joints[1] = Joint{};
            if (!intact0 || !intact1) changed = true;
        }
        if (!intact0 || !intact1) continue;
        const CatalogEntry* flexEntry = catalog.Find(flex.article);
        const CatalogEntry* aEntry = catalog.Find(a->article);
        const CatalogEntry* bEntry = catalog.Find(b->article);
        if (!flexEntry || !aEntry || !bEntry) continue;
        const double radius = RefitRadius(flexEntry->system);
        if (radius <= 0.0) continue;
        const ConnectorPose start = a->ConnectorWorldPose(*aEntry, j0.tconn);
        const ConnectorPose end = b->ConnectorWorldPose(*bEntry, j1.tconn);
        if (std::fabs(a->z - b->z) <= kSameHeight) {
            std::vector<FlexSection> sections;
            double length = 0.0;
            std::string message;
            // The new shape runs from neighbour a's connector to neighbour b's, so the flex takes
            // its position and heading from the start. The sections are handed over only on
            // success, and a failed fit leaves the old shape whole.
            if (ComputeFlexRun(start, end, radius, flexEntry->length, sections, length, message)) {
                flex.x = start.x;
                flex.y = start.y;
                flex.heading = start.heading;
                flex.flex = std::move(sections);
                changed = true;
                continue;
            }
        }
        if (!commit) continue;  // the flex keeps its last shape while the drag goes on
        // Opens only the ends held by moved neighbours. If a was moved and b was not, joint 0 is
        // opened on both sides and joint 1 stays. The neighbour's side goes first, because its
        // connector number is read from the flex joint that is cleared next.
        for (int end01 = 0; end01 < 2; ++end01) {
            const Piece& neighbour = end01 == 0 ? *a : *b;
            if (!neighbour.selected) continue;
            OpenJoint(doc.pieces.Edit(neighbour), flex.joints[static_cast<size_t>(end01)].tconn);
            flex.joints[static_cast<size_t>(end01)] = Joint{};
        }
        changed = true;
    }
    // Left out during the drag, where this function runs at each pointer step.
    if (commit && changed) host_.RefreshPieceCount();
}
