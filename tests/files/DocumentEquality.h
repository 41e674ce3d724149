/*
 * Compares two layout documents by value through a set of Same overloads, one per record type, and
 * SameList, which applies the fitting overload to two lists element by element. SameDocument
 * starts from the document's lists and single fields, and records that hold lists of their own
 * call back into SameList. The fields are named by hand, so a field added to a record goes
 * unnoticed until it is added to both sides of its comparison.
 */
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "model/LayoutDocument.h"

// Field-by-field equality of layout documents, for checking that a refused read
// changed nothing. The model's records have no comparison operators of their own.
namespace document_equality {

// Declared ahead because the record overloads below call it, while its definition has to come
// after them: the Same call inside it finds overloads in this namespace only if they are declared
// before the definition. A new overload therefore belongs above that definition.
template <typename T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b);

inline bool Same(const Joint& a, const Joint& b) { return a == b; }
// The tuples hold references, so nothing is copied, and numbers are compared exactly, without
// tolerance. By the usual floating-point rules 0.0 equals -0.0, and a NaN makes a record differ
// even from itself.
inline bool Same(const FlexSection& a, const FlexSection& b) {
    return std::tie(a.arc, a.len, a.r, a.ang) == std::tie(b.arc, b.len, b.r, b.ang);
}
inline bool Same(const Point2d& a, const Point2d& b) { return a == b; }
// Lets SameList handle lists of plain integers, such as the covers of a tunnel.
inline bool Same(int32_t a, int32_t b) { return a == b; }

// The lists are compared apart from the tuple, element by element through Same. The position of a
// joint counts: the same joints in another order make the pieces differ.
inline bool Same(const Piece& a, const Piece& b) {
    return std::tie(a.id, a.article, a.x, a.y, a.heading, a.selected, a.z, a.grade, a.rev, a.hasColor, a.r, a.g,
                    a.b, a.level, a.helix, a.free) ==
               std::tie(b.id, b.article, b.x, b.y, b.heading, b.selected, b.z, b.grade, b.rev, b.hasColor, b.r, b.g,
                        b.b, b.level, b.helix, b.free) &&
           SameList(a.flex, b.flex) && SameList(a.joints, b.joints);
}
inline bool Same(const SceneryItem& a, const SceneryItem& b) {
    return std::tie(a.id, a.item, a.x, a.y, a.heading, a.selected, a.scalex, a.scaley, a.level) ==
           std::tie(b.id, b.item, b.x, b.y, b.heading, b.selected, b.scalex, b.scaley, b.level);
}
inline bool Same(const Label& a, const Label& b) {
    return std::tie(a.id, a.text, a.x, a.y, a.selected) == std::tie(b.id, b.text, b.x, b.y, b.selected);
}
inline bool Same(const Measurement& a, const Measurement& b) {
    return std::tie(a.id, a.x1, a.y1, a.x2, a.y2, a.labelDx, a.labelDy, a.selected) ==
           std::tie(b.id, b.x1, b.y1, b.x2, b.y2, b.labelDx, b.labelDy, b.selected);
}
// Here outline is a single value and fits in the tuple, unlike the outline of a Level, which is a
// list of points.
inline bool Same(const Shape& a, const Shape& b) {
    return std::tie(a.id, a.r, a.g, a.b, a.a, a.outline, a.level, a.height, a.label, a.dims, a.selected) ==
               std::tie(b.id, b.r, b.g, b.b, b.a, b.outline, b.level, b.height, b.label, b.dims, b.selected) &&
           SameList(a.vertices, b.vertices);
}
inline bool Same(const Tunnel& a, const Tunnel& b) {
    return std::tie(a.id, a.portalA, a.portalB, a.anchorA, a.anchorB, a.auto_) ==
               std::tie(b.id, b.portalA, b.portalB, b.anchorA, b.anchorB, b.auto_) &&
           SameList(a.covers, b.covers);
}
inline bool Same(const Helix& a, const Helix& b) {
    return std::tie(a.id, a.cx, a.cy, a.heading, a.variant, a.bottomR1, a.bottomR2, a.topR1, a.topR2) ==
           std::tie(b.id, b.cx, b.cy, b.heading, b.variant, b.bottomR1, b.bottomR2, b.topR1, b.topR2);
}
inline bool Same(const Level& a, const Level& b) {
    return std::tie(a.id, a.name, a.visible, a.height, a.trackcolor, a.r, a.g, a.b) ==
               std::tie(b.id, b.name, b.visible, b.height, b.trackcolor, b.r, b.g, b.b) &&
           SameList(a.outline, b.outline);
}
inline bool Same(const GradeRun& a, const GradeRun& b) {
    return std::tie(a.deg, a.anchor, a.conn) == std::tie(b.deg, b.anchor, b.conn);
}
// The other three values count even when active is false on both sides.
inline bool Same(const CurrentRun& a, const CurrentRun& b) {
    return std::tie(a.active, a.deg, a.anchor, a.conn) == std::tie(b.active, b.deg, b.anchor, b.conn);
}

template <typename T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one. Two empty lists are equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return Same(x, y); });
}

// Unwraps the record list and hands its records to the vector version above.
template <typename T>
bool SameList(const RecordList<T>& a, const RecordList<T>& b) {
    return SameList(a.Records(), b.Records());
}

}  // namespace document_equality

// Every persisted and unpersisted field, and the sizes of the undo and redo stacks.
inline bool SameDocument(const LayoutDocument& a, const LayoutDocument& b) {
    using namespace document_equality;
    // The stacks are compared by depth alone, so two documents with one undo entry each pass
    // whatever those entries contain.
    return SameList(a.pieces, b.pieces) && SameList(a.sceneryItems, b.sceneryItems) && SameList(a.labels, b.labels) &&
           SameList(a.measurements, b.measurements) && SameList(a.shapes, b.shapes) &&
           SameList(a.tunnels, b.tunnels) && SameList(a.helices, b.helices) && SameList(a.levels, b.levels) &&
           SameList(a.baseboard, b.baseboard) && SameList(a.gradeRuns, b.gradeRuns) &&
           Same(a.currentRun, b.currentRun) &&
           std::tie(a.nextId, a.activeLevel, a.tool, a.showBaseboard, a.lastShapeKind, a.lastShapeW1, a.lastShapeH1,
                    a.lastShapeW2, a.lastShapeH2, a.snapToConnectors, a.showGrid, a.showLabels, a.showRails, a.units,
                    a.gridSpacing) ==
               std::tie(b.nextId, b.activeLevel, b.tool, b.showBaseboard, b.lastShapeKind, b.lastShapeW1,
                        b.lastShapeH1, b.lastShapeW2, b.lastShapeH2, b.snapToConnectors, b.showGrid, b.showLabels,
                        b.showRails, b.units, b.gridSpacing) &&
           a.undoStack.size() == b.undoStack.size() && a.redoStack.size() == b.redoStack.size();
}
