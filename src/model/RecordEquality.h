#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/LayoutRecords.h"

// Exact equality of layout records: every field, doubles bit for bit (so a NaN
// equals itself and -0 differs from 0). Undo shares a record between steps only
// when it is the same in this sense, so a step brings back exactly what was
// there. A push compares the records its edits touched (the whole layout when
// the edit log cannot tell), so these stay inline and cheap.

inline bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

inline bool SameRecord(int32_t a, int32_t b) { return a == b; }
inline bool SameRecord(const Joint& a, const Joint& b) { return a.target == b.target && a.tconn == b.tconn; }
inline bool SameRecord(const Point2d& a, const Point2d& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
inline bool SameRecord(const FlexSection& a, const FlexSection& b) {
    return a.arc == b.arc && SameBits(a.len, b.len) && SameBits(a.r, b.r) && SameBits(a.ang, b.ang);
}

template <typename T>
bool SameRecords(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameRecord(a[i], b[i])) return false;
    return true;
}

// The fields an edit changes most often come first.
inline bool SameRecord(const Piece& a, const Piece& b) {
    return a.id == b.id && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.heading, b.heading) &&
           a.selected == b.selected && SameBits(a.z, b.z) && SameBits(a.grade, b.grade) && a.rev == b.rev &&
           a.hasColor == b.hasColor && a.r == b.r && a.g == b.g && a.b == b.b && a.level == b.level &&
           a.helix == b.helix && a.free == b.free && a.joints.size() == b.joints.size() &&
           a.flex.size() == b.flex.size() && a.article == b.article && SameRecords(a.joints, b.joints) &&
           SameRecords(a.flex, b.flex);
}

inline bool SameRecord(const SceneryItem& a, const SceneryItem& b) {
    return a.id == b.id && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.heading, b.heading) &&
           a.selected == b.selected && SameBits(a.scalex, b.scalex) && SameBits(a.scaley, b.scaley) &&
           a.level == b.level && a.item == b.item;
}

inline bool SameRecord(const Label& a, const Label& b) {
    return a.id == b.id && SameBits(a.x, b.x) && SameBits(a.y, b.y) && a.selected == b.selected && a.text == b.text;
}

inline bool SameRecord(const Measurement& a, const Measurement& b) {
    return a.id == b.id && SameBits(a.x1, b.x1) && SameBits(a.y1, b.y1) && SameBits(a.x2, b.x2) &&
           SameBits(a.y2, b.y2) && SameBits(a.labelDx, b.labelDx) && SameBits(a.labelDy, b.labelDy) &&
           a.selected == b.selected;
}

inline bool SameRecord(const Shape& a, const Shape& b) {
    return a.id == b.id && a.selected == b.selected && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.outline == b.outline && a.level == b.level && SameBits(a.height, b.height) && a.dims == b.dims &&
           a.label == b.label && SameRecords(a.vertices, b.vertices);
}

inline bool SameRecord(const Tunnel& a, const Tunnel& b) {
    return a.id == b.id && a.portalA == b.portalA && a.portalB == b.portalB && a.anchorA == b.anchorA &&
           a.anchorB == b.anchorB && a.auto_ == b.auto_ && a.covers == b.covers;
}

inline bool SameRecord(const Helix& a, const Helix& b) {
    return a.id == b.id && SameBits(a.cx, b.cx) && SameBits(a.cy, b.cy) && SameBits(a.heading, b.heading) &&
           a.bottomR1 == b.bottomR1 && a.bottomR2 == b.bottomR2 && a.topR1 == b.topR1 && a.topR2 == b.topR2 &&
           a.variant == b.variant;
}

inline bool SameRecord(const GradeRun& a, const GradeRun& b) {
    return SameBits(a.deg, b.deg) && a.anchor == b.anchor && a.conn == b.conn;
}

inline bool SameRecord(const CurrentRun& a, const CurrentRun& b) {
    return a.active == b.active && SameBits(a.deg, b.deg) && a.anchor == b.anchor && a.conn == b.conn;
}

namespace record_equality {

// Counts the fields of an aggregate: the largest number of initialisers it takes.
struct AnyField {
    template <typename T>
    operator T() const;
};

template <typename T, typename... Fields>
consteval size_t FieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

// A field added to a record must be compared above too, or undo would share
// records that differ in it.
static_assert(FieldCount<Joint>() == 2);
static_assert(FieldCount<FlexSection>() == 4);
static_assert(FieldCount<Point2d>() == 2);
static_assert(FieldCount<Piece>() == 18);
static_assert(FieldCount<SceneryItem>() == 9);
static_assert(FieldCount<Label>() == 5);
static_assert(FieldCount<Measurement>() == 8);
static_assert(FieldCount<Shape>() == 12);
static_assert(FieldCount<Tunnel>() == 7);
static_assert(FieldCount<Helix>() == 9);
static_assert(FieldCount<GradeRun>() == 3);
static_assert(FieldCount<CurrentRun>() == 4);

}  // namespace record_equality
