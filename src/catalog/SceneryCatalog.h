#pragma once

// The built-in scenery catalog: 49 scenery items, each with its
// footprint, its category and the 2D primitive list that draws it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Point2d.h"

enum PrimitiveKind : int32_t {
    kPrimitiveRect = 0,     // filled rectangle
    kPrimitiveEllipse = 1,  // ellipse inscribed in the box
    kPrimitivePolygon = 2,  // polygon of `points`
    kPrimitiveOutline = 3,  // rectangle outline, never filled
    kPrimitiveLine = 5,     // line from (x, y) to (w, h)
    kPrimitiveText = 6,     // text centred on (x, y), size h
};

enum SceneryCategory : int32_t {
    kSceneryPlatforms = 0,
    kSceneryBuildings = 1,
    kSceneryStations = 2,
    kScenerySignals = 3,
    kSceneryBridges = 4,
    kSceneryTunnels = 5,
    kSceneryRoads = 6,
    kSceneryNature = 7,
    kSceneryVehicles = 8,
    kScenerySpecial = 9,
    kSceneryOther = 10,
};

// r + g*256 + b*65536 + a*16777216: r in the lowest byte, a in the highest.
constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(a) << 24);
}

// A colour held as its four bytes in the order r, g, b, a; alpha 0 = no colour.
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static constexpr Rgba8 FromPacked(uint32_t packed) {
        return Rgba8{static_cast<uint8_t>(packed & 0xFFu), static_cast<uint8_t>((packed >> 8) & 0xFFu),
                     static_cast<uint8_t>((packed >> 16) & 0xFFu), static_cast<uint8_t>((packed >> 24) & 0xFFu)};
    }
    constexpr uint32_t Packed() const { return PackRgba(r, g, b, a); }
};

inline bool operator==(const Rgba8& p, const Rgba8& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// One 2D drawing element of a scenery item, in millimetres of the item frame.
struct SceneryPrimitive {
    int32_t kind = kPrimitiveRect;  // PrimitiveKind
    Rgba8 fill;                     // fill colour; a line and a text are drawn in it
    Rgba8 line;                     // outline colour
    int32_t lineWidth = 0;          // pixels, never scaled; 0 = no outline
    double x = 0.0;                 // box corner / line start / text anchor
    double y = 0.0;
    double w = 0.0;                 // box size / line end / (text: 0)
    double h = 0.0;                 // box size / line end / (text: text size)
    std::vector<Point2d> points;    // polygon corners; empty for the other kinds
    std::string text;               // UTF-8 text of a text primitive
};

struct SceneryCatalogEntry {
    std::string id;
    std::string name;  // UTF-8
    int32_t category = 0;  // SceneryCategory; every builder sets it
    double width = 0.0;    // mm along the item's own x axis; every builder sets it
    double depth = 0.0;    // mm along the item's own y axis; every builder sets it
    bool flag = true;
    bool zScale = false;
    std::vector<SceneryPrimitive> primitives;  // painting order

    // "Platforms" ... "Special" for 0 to 9, "Other" for any other value.
    static std::string CategoryName(int32_t category);
    std::string CategoryName() const { return CategoryName(category); }
};

class SceneryCatalog {
public:
    // Empties the catalog, builds the 49 entries in catalog order, sets the built flag.
    void Build();
    // Points the index entry of the id at the new position, then appends the entry.
    void Add(SceneryCatalogEntry entry);
    // Exact id match, or null.
    const SceneryCatalogEntry* Find(const std::string& id) const;

    const std::vector<SceneryCatalogEntry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    std::vector<SceneryCatalogEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<SceneryCatalogEntry>::const_iterator end() const { return entries_.end(); }
    bool IsBuilt() const { return built_; }

private:
    std::vector<SceneryCatalogEntry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    bool built_ = false;
};

// The one scenery catalog, built on the first call.
SceneryCatalog& GetSceneryCatalog();

// Primitive makers (colours packed by PackRgba); no points, empty text.
SceneryPrimitive MakeRectPrimitive(double x, double y, double w, double h, uint32_t fill, uint32_t line,
                                   int32_t lineWidth);
SceneryPrimitive MakeEllipsePrimitive(double x, double y, double w, double h, uint32_t fill, uint32_t line,
                                      int32_t lineWidth);
SceneryPrimitive MakePolygonPrimitive(std::vector<Point2d> points, uint32_t fill, uint32_t line,
                                      int32_t lineWidth);
SceneryPrimitive MakeOutlinePrimitive(double x, double y, double w, double h, uint32_t line, int32_t lineWidth);
SceneryPrimitive MakeLinePrimitive(double x1, double y1, double x2, double y2, uint32_t colour, int32_t lineWidth);
