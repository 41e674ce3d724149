/*
 * Decides whether two layout records of the same type agree in every field. The overloads hand
 * AllSame a list of field pairs, apart from the one for Joint, which compares its two integers
 * directly. Compile-time field counts stop the build when a record gains or loses a field, so a
 * count and its overload must be changed together.
 */
#include "model/RecordEquality.h"

#include <utility>

namespace {

// Counts the fields of an aggregate: the largest number of initialisers it takes.
struct AnyField {
    // Needs no body, because it is used only inside a requires expression, which is never
    // evaluated.
    template <typename T>
    operator T() const;
};

// Tries one more initialiser until the braces no longer compile. Joint accepts one and two
// AnyField values but not three, so the recursion ends with two Fields and returns 2. A vector or
// string member counts as one.
template <typename T, typename... Fields>
consteval size_t FieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

// A field added to a record must be compared below too, or undo would share
// records that differ in it.
static_assert(FieldCount<Joint>() == 2);
static_assert(FieldCount<FlexSection>() == 4);
static_assert(FieldCount<Point2d>() == 2);
// This checks how many fields there are, not which: swapping one field for another keeps 18 and
// still compiles, so the overload must then be compared with the struct by hand.
static_assert(FieldCount<Piece>() == 18);
static_assert(FieldCount<SceneryItem>() == 9);
static_assert(FieldCount<Label>() == 5);
static_assert(FieldCount<Measurement>() == 8);
static_assert(FieldCount<Shape>() == 12);
static_assert(FieldCount<Tunnel>() == 7);
static_assert(FieldCount<Helix>() == 9);
static_assert(FieldCount<Level>() == 9);
static_assert(FieldCount<GradeRun>() == 3);
static_assert(FieldCount<CurrentRun>() == 4);

// Pairs the two fields by reference, so strings and vectors are not copied. The single T makes
// both sides the same type. The pair must not outlive the records it refers to.
template <typename T>
std::pair<const T&, const T&> P(const T& a, const T& b) {
    return {a, b};
}

}  // namespace

using record_equality::AllSame;

bool SameRecord(const Joint& a, const Joint& b) { return a.target == b.target && a.tconn == b.tconn; }

bool SameRecord(const FlexSection& a, const FlexSection& b) {
    return AllSame(P(a.arc, b.arc), P(a.len, b.len), P(a.r, b.r), P(a.ang, b.ang));
}

// The operator== of Point2d is no substitute for exact equality: it takes 0 and -0 as equal, and a
// NaN as different from itself.
bool SameRecord(const Point2d& a, const Point2d& b) { return AllSame(P(a.x, b.x), P(a.y, b.y)); }

bool SameRecord(const Piece& a, const Piece& b) {
    // The fields an edit changes most often come first.
    return AllSame(P(a.id, b.id), P(a.x, b.x), P(a.y, b.y), P(a.heading, b.heading), P(a.selected, b.selected),
                   P(a.z, b.z), P(a.grade, b.grade), P(a.rev, b.rev), P(a.hasColor, b.hasColor), P(a.r, b.r),
                   P(a.g, b.g), P(a.b, b.b), P(a.level, b.level), P(a.helix, b.helix), P(a.free, b.free),
                   P(a.article, b.article), P(a.joints, b.joints), P(a.flex, b.flex));
}

bool SameRecord(const SceneryItem& a, const SceneryItem& b) {
    return AllSame(P(a.id, b.id), P(a.x, b.x), P(a.y, b.y), P(a.heading, b.heading), P(a.selected, b.selected),
                   P(a.scalex, b.scalex), P(a.scaley, b.scaley), P(a.level, b.level), P(a.item, b.item));
}

bool SameRecord(const Label& a, const Label& b) {
    return AllSame(P(a.id, b.id), P(a.x, b.x), P(a.y, b.y), P(a.selected, b.selected), P(a.text, b.text));
}

bool SameRecord(const Measurement& a, const Measurement& b) {
    return AllSame(P(a.id, b.id), P(a.x1, b.x1), P(a.y1, b.y1), P(a.x2, b.x2), P(a.y2, b.y2),
                   P(a.labelDx, b.labelDx), P(a.labelDy, b.labelDy), P(a.selected, b.selected));
}

bool SameRecord(const Shape& a, const Shape& b) {
    return AllSame(P(a.id, b.id), P(a.selected, b.selected), P(a.r, b.r), P(a.g, b.g), P(a.b, b.b), P(a.a, b.a),
                   P(a.outline, b.outline), P(a.level, b.level), P(a.height, b.height), P(a.dims, b.dims),
                   P(a.label, b.label), P(a.vertices, b.vertices));
}

bool SameRecord(const Tunnel& a, const Tunnel& b) {
    return AllSame(P(a.id, b.id), P(a.portalA, b.portalA), P(a.portalB, b.portalB), P(a.anchorA, b.anchorA),
                   P(a.anchorB, b.anchorB), P(a.auto_, b.auto_), P(a.covers, b.covers));
}

bool SameRecord(const Helix& a, const Helix& b) {
    return AllSame(P(a.id, b.id), P(a.cx, b.cx), P(a.cy, b.cy), P(a.heading, b.heading),
                   P(a.bottomR1, b.bottomR1), P(a.bottomR2, b.bottomR2), P(a.topR1, b.topR1), P(a.topR2, b.topR2),
                   P(a.variant, b.variant));
}

bool SameRecord(const Level& a, const Level& b) {
    return AllSame(P(a.id, b.id), P(a.name, b.name), P(a.visible, b.visible), P(a.height, b.height),
                   P(a.trackcolor, b.trackcolor), P(a.r, b.r), P(a.g, b.g), P(a.b, b.b), P(a.outline, b.outline));
}

bool SameRecord(const GradeRun& a, const GradeRun& b) {
    return AllSame(P(a.deg, b.deg), P(a.anchor, b.anchor), P(a.conn, b.conn));
}

// The other fields count even when active is false on both sides, so two inactive runs with
// different leftover anchors are different records.
bool SameRecord(const CurrentRun& a, const CurrentRun& b) {
    return AllSame(P(a.active, b.active), P(a.deg, b.deg), P(a.anchor, b.anchor), P(a.conn, b.conn));
}
