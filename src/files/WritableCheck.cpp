/*
 * Searches a document for the first value that a layout or block file cannot hold, so that a save
 * can be refused before anything is written. The two public functions walk the record lists and
 * leave at the first problem; the document is only read. Pieces and scenery items go through the
 * same helpers in both, which keeps the rules for layouts and blocks alike. An empty text means no
 * problem, as does null from OutlineProblem. One set of seen ids serves the kinds in turn and must
 * be cleared between them.
 */
#include "files/WritableCheck.h"

#include <cmath>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "model/RecordLimits.h"

namespace {

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

constexpr const char* kNotFinite = "holds a number that is not finite";
constexpr const char* kTooManyPoints = "has more outline points than a layout file may hold";

// What is wrong with an outline, or null.
const char* OutlineProblem(const std::vector<Point2d>& points) {
    // The count comes first, so an oversized outline is reported without walking its points.
    // Exactly kMaxOutlineVertices points still pass.
    if (points.size() > kMaxOutlineVertices) return kTooManyPoints;
    for (const Point2d& p : points)
        if (!Finite({p.x, p.y})) return kNotFinite;
    return nullptr;
}

// Joins the parts with blanks, for example "piece 12 holds a number that is not finite". The
// problem text therefore has to start with a verb.
std::string Describe(const char* kind, int32_t id, const char* problem) {
    return std::string(kind) + " " + std::to_string(id) + " " + problem;
}


// The reader's limits on the id of one record and on repeats within its kind.
std::string IdProblem(const char* kind, int32_t id, std::unordered_set<int32_t>& seen) {
    if (id > kMaxRecordId) return Describe(kind, id, "has an id above the largest a layout file may hold");
    // insert() reports false when the id is already in the set. Piece 5 and label 5 may exist
    // together because the caller empties the set between kinds.
    if (!seen.insert(id).second) return Describe(kind, id, "has the id of another one");
    return {};
}

std::string PieceProblem(const Piece& piece, std::unordered_set<int32_t>& ids) {
    if (std::string problem = IdProblem("piece", piece.id, ids); !problem.empty()) return problem;
    // The finite tests have to stay ahead of the length limit below: a NaN compared with > gives
    // false, so that limit alone would let it through.
    if (!Finite({piece.x, piece.y, piece.heading, piece.z, piece.grade})) return Describe("piece", piece.id, kNotFinite);
    for (const FlexSection& s : piece.flex)
        if (!Finite({s.len, s.r, s.ang})) return Describe("piece", piece.id, kNotFinite);
    if (piece.flex.size() > static_cast<size_t>(kMaxFlexSections))
        return Describe("piece", piece.id, "has more flex sections than a layout file may hold");
    // The magnitude is compared, so a negative length is held to the same limit.
    for (const FlexSection& s : piece.flex)
        if (std::abs(s.len) > kMaxFlexSectionLength)
            return Describe("piece", piece.id, "has a flex section longer than a layout file may hold");
    // The index in joints is the connector number. The walk starts one past the largest allowed
    // connector, so with a limit of 3 it would begin at 4. Open joints there, with target -1, do
    // not count as a problem.
    for (size_t conn = static_cast<size_t>(kMaxJointConnector) + 1; conn < piece.joints.size(); ++conn)
        if (piece.joints[conn].target != -1)
            return Describe("piece", piece.id, "is joined at a connector a layout file cannot hold");
    return {};
}

std::string SceneryProblem(const SceneryItem& item, std::unordered_set<int32_t>& ids) {
    if (std::string problem = IdProblem("scenery item", item.id, ids); !problem.empty()) return problem;
    if (!Finite({item.x, item.y, item.heading, item.scalex, item.scaley}))
        return Describe("scenery item", item.id, kNotFinite);
    return {};
}

}  // namespace

std::string UnwritableLayoutValue(const LayoutDocument& document) {
    std::unordered_set<int32_t> ids;
    for (const Piece& piece : document.pieces)
        if (std::string problem = PieceProblem(piece, ids); !problem.empty()) return problem;
    // Without this, a scenery item with the same id as a piece would be reported as a repeat.
    ids.clear();
    for (const SceneryItem& item : document.sceneryItems)
        if (std::string problem = SceneryProblem(item, ids); !problem.empty()) return problem;
    ids.clear();
    for (const Label& label : document.labels) {
        if (std::string problem = IdProblem("label", label.id, ids); !problem.empty()) return problem;
        if (!Finite({label.x, label.y})) return Describe("label", label.id, kNotFinite);
    }
    ids.clear();
    for (const Shape& shape : document.shapes) {
        if (std::string problem = IdProblem("shape", shape.id, ids); !problem.empty()) return problem;
        if (!Finite({shape.height})) return Describe("shape", shape.id, kNotFinite);
        if (const char* problem = OutlineProblem(shape.vertices)) return Describe("shape", shape.id, problem);
    }
    ids.clear();
    for (const Tunnel& tunnel : document.tunnels)
        if (std::string problem = IdProblem("tunnel", tunnel.id, ids); !problem.empty()) return problem;
    ids.clear();
    for (const Helix& helix : document.helices) {
        if (std::string problem = IdProblem("helix", helix.id, ids); !problem.empty()) return problem;
        if (!Finite({helix.cx, helix.cy, helix.heading})) return Describe("helix", helix.id, kNotFinite);
    }
    for (const Level& level : document.levels) {
        if (!Finite({level.height})) return Describe("level", level.id, kNotFinite);
        // Outlines of fewer than three points are not written.
        if (const char* problem = level.outline.size() >= 3 ? OutlineProblem(level.outline) : nullptr)
            return Describe("level", level.id, problem);
    }
    for (const GradeRun& run : document.gradeRuns)
        if (!Finite({run.deg})) return "a grade run " + std::string(kNotFinite);
    // The baseboard and the last shape have no id, so their texts are put together here and not by
    // Describe.
    if (const char* problem = OutlineProblem(document.baseboard)) return "the baseboard outline " + std::string(problem);
    if (!Finite({document.lastShapeW1, document.lastShapeH1, document.lastShapeW2, document.lastShapeH2}))
        return "the last baseboard shape " + std::string(kNotFinite);
    return {};
}

// Unselected records are skipped before their ids reach the set, so a fault in a record that does
// not go into the block cannot stop it from being saved.
std::string UnwritableBlockValue(const LayoutDocument& document) {
    std::unordered_set<int32_t> ids;
    for (const Piece& piece : document.pieces)
        if (piece.selected)
            if (std::string problem = PieceProblem(piece, ids); !problem.empty()) return problem;
    ids.clear();
    for (const SceneryItem& item : document.sceneryItems)
        if (item.selected)
            if (std::string problem = SceneryProblem(item, ids); !problem.empty()) return problem;
    return {};
}
