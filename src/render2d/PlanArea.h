#pragma once

#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

// A box in pixels around everything one record draws. Unbounded (every side
// infinite) when the record's position is not a number: when in doubt, draw.
struct PixelBox {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    static PixelBox Everywhere();
    // The same box seen through a view whose offset is larger by (dx, dy).
    PixelBox Shifted(double dx, double dy) const { return PixelBox{minX + dx, minY + dy, maxX + dx, maxY + dy}; }
    void Unite(const PixelBox& other);
};

// The part of a picture that a drawing has to cover: the whole picture, or the
// tiles of it that changed. Records that reach no part of it are not drawn.
class PlanArea {
public:
    // The whole picture of that size.
    explicit PlanArea(const wxSize& size);
    // No part of a picture of that size yet; Add marks what changed.
    static PlanArea None(const wxSize& size);

    void Add(const PixelBox& box);
    void Add(const wxRect& rect);
    bool Reaches(const PixelBox& box) const;
    bool Empty() const { return !whole_ && marked_ == 0; }
    bool Whole() const { return whole_; }
    // The marked tiles as rectangles within the picture, rows of neighbouring
    // tiles joined; the whole picture as one.
    std::vector<wxRect> Rects() const;
    // How many pixels Rects covers.
    int64_t Pixels() const;

    static constexpr int kTile = 32;

private:
    PlanArea(const wxSize& size, bool whole);
    // The tile range a box covers, clamped to the picture; false when it lies outside.
    bool TileRange(const PixelBox& box, int& c0, int& r0, int& c1, int& r1) const;

    wxSize size_;
    bool whole_;
    int cols_ = 0;
    int rows_ = 0;
    std::vector<char> tiles_;
    int marked_ = 0;
};
