/*
 * Keeps track of which parts of a picture need drawing, either as the whole picture or as a grid
 * of 32-pixel tiles. Added boxes and rectangles mark tiles; TileRange turns a box into a clamped
 * range of columns and rows, and Reaches uses the same range to find whether a box meets a marked
 * tile. Rects and Pixels read the marks back as areas.
 */
#include "render2d/PlanArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

PixelBox PixelBox::Everywhere() {
    const double inf = std::numeric_limits<double>::infinity();
    return PixelBox{-inf, -inf, inf, inf};
}

// A default box is the point (0, 0), so uniting into one keeps the origin inside; start from a
// real box.
void PixelBox::Unite(const PixelBox& other) {
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

PlanArea::PlanArea(const wxSize& size) : PlanArea(size, true) {}

PlanArea PlanArea::None(const wxSize& size) { return PlanArea(size, false); }

PlanArea::PlanArea(const wxSize& size, bool whole) : size_(size), whole_(whole) {
    // A whole area has no grid, so the methods below test whole_ before they touch tiles_.
    if (whole_) return;
    // Rounded up so that a partial tile at the edge counts: 100 pixels give (100 + 31) / 32 = 4
    // columns.
    cols_ = std::max(1, (size.x + kTile - 1) / kTile);
    rows_ = std::max(1, (size.y + kTile - 1) / kTile);
    tiles_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);
}

bool PlanArea::TileRange(const PixelBox& box, int& c0, int& r0, int& c1, int& r1) const {
    // Written so that a NaN makes every comparison false: the box then covers everything.
    if (box.maxX < 0.0 || box.minX > size_.x || box.maxY < 0.0 || box.minY > size_.y) return false;
    const auto tile = [](double v, double limit, int count) {
        // NaN and negative values land in the first tile, values at or past the limit in the last,
        // so the cast to int sees only numbers inside the picture.
        if (!(v >= 0.0)) return 0;
        if (!(v < limit)) return count - 1;
        return std::min(count - 1, static_cast<int>(v) / kTile);
    };
    c0 = tile(box.minX, size_.x, cols_);
    c1 = tile(box.maxX, size_.x, cols_);
    r0 = tile(box.minY, size_.y, rows_);
    r1 = tile(box.maxY, size_.y, rows_);
    if (!(box.minX <= box.maxX)) c0 = 0, c1 = cols_ - 1;
    if (!(box.minY <= box.maxY)) r0 = 0, r1 = rows_ - 1;
    return true;
}

void PlanArea::Add(const PixelBox& box) {
    if (whole_) return;
    int c0, r0, c1, r1;
    if (!TileRange(box, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            char& tile = tiles_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
            // Counted once per tile however often it is marked, since Empty relies on the count.
            if (!tile) ++marked_;
            tile = 1;
        }
    }
}

void PlanArea::Add(const wxRect& rect) {
    if (rect.IsEmpty()) return;
    // GetRight is the last column inside: x 0 and width 32 end at 31 and mark column 0 alone.
    Add(PixelBox{static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.GetRight()),
                 static_cast<double>(rect.GetBottom())});
}

bool PlanArea::Reaches(const PixelBox& box) const {
    if (whole_) {
        const bool outside = box.maxX < 0.0 || box.minX > size_.x || box.maxY < 0.0 || box.minY > size_.y;
        return !outside;
    }
    int c0, r0, c1, r1;
    if (!TileRange(box, c0, r0, c1, r1)) return false;
    for (int r = r0; r <= r1; ++r) {
        const char* row = &tiles_[static_cast<size_t>(r) * static_cast<size_t>(cols_)];
        for (int c = c0; c <= c1; ++c)
            if (row[c]) return true;
    }
    return false;
}

std::vector<wxRect> PlanArea::Rects() const {
    if (whole_) return {wxRect(wxPoint(0, 0), size_)};
    std::vector<wxRect> rects;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_;) {
            if (!tiles_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols_ && tiles_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(end)])
                ++end;
            wxRect run(c * kTile, r * kTile, (end - c) * kTile, kTile);
            run.Intersect(wxRect(wxPoint(0, 0), size_));
            // A run under one of the same columns in the row above extends it.
            auto above = std::find_if(rects.begin(), rects.end(), [&](const wxRect& q) {
                return q.x == run.x && q.width == run.width && q.GetBottom() + 1 == run.y;
            });
            if (above != rects.end())
                above->height += run.height;
            else
                rects.push_back(run);
            c = end;
        }
    }
    return rects;
}

int64_t PlanArea::Pixels() const {
    int64_t total = 0;
    // The rectangles do not overlap, as each marked tile belongs to one run, so a plain sum counts
    // no pixel twice.
    for (const wxRect& r : Rects()) total += static_cast<int64_t>(r.width) * r.height;
    return total;
}
