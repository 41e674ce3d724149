#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "model/LayoutRecords.h"

// Exact equality of layout records: every field, doubles bit for bit (so a NaN
// equals itself and -0 differs from 0). Undo shares a record between steps only
// when it is the same in this sense, so a step brings back exactly what was there.
bool SameRecord(const Joint& a, const Joint& b);
bool SameRecord(const FlexSection& a, const FlexSection& b);
bool SameRecord(const Point2d& a, const Point2d& b);
bool SameRecord(const Piece& a, const Piece& b);
bool SameRecord(const SceneryItem& a, const SceneryItem& b);
bool SameRecord(const Label& a, const Label& b);
bool SameRecord(const Measurement& a, const Measurement& b);
bool SameRecord(const Shape& a, const Shape& b);
bool SameRecord(const Tunnel& a, const Tunnel& b);
bool SameRecord(const Helix& a, const Helix& b);
bool SameRecord(const Level& a, const Level& b);
bool SameRecord(const GradeRun& a, const GradeRun& b);
bool SameRecord(const CurrentRun& a, const CurrentRun& b);

namespace record_equality {

inline bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
inline bool Same(int32_t a, int32_t b) { return a == b; }
inline bool Same(bool a, bool b) { return a == b; }
inline bool Same(uint8_t a, uint8_t b) { return a == b; }
inline bool Same(const std::string& a, const std::string& b) { return a == b; }
inline bool Same(const Joint& a, const Joint& b) { return SameRecord(a, b); }
inline bool Same(const FlexSection& a, const FlexSection& b) { return SameRecord(a, b); }
inline bool Same(const Point2d& a, const Point2d& b) { return SameRecord(a, b); }

template <typename T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return Same(x, y); });
}

// True when the two sides of every pair are the same.
template <typename... Pairs>
bool AllSame(const Pairs&... pairs) {
    return (Same(pairs.first, pairs.second) && ...);
}

}  // namespace record_equality

template <typename T>
bool SameRecords(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T& x, const T& y) { return SameRecord(x, y); });
}
