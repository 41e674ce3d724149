#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/CatalogEntry.h"

// The built-in catalog of track pieces: 250 entries in build order, an index from article text to position, and a built flag.
class TrackCatalog {
public:
    // Entry of that exact article text (an alias gives the entry it stands for), or null.
    const CatalogEntry* Find(std::string_view article) const;
    // Entry at a build position, or null when pos is negative or not below Count().
    const CatalogEntry* At(int32_t pos) const;
    // Number of entries (aliases are not counted).
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // Sets the index entry of e.article to the current count, then appends e.
    void Add(CatalogEntry e);
    // The index entry of that text, created with position 0 when missing.
    int32_t& IndexSlot(const std::string& article);
    // Empties the catalog and appends the 250 built-in entries; sets the built flag.
    void Build();
    bool IsBuilt() const { return built_; }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A deque keeps the pointers handed out by Find and At valid while entries are appended.
    std::deque<CatalogEntry> entries_;
    std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> index_;
    bool built_ = false;
};

// The one catalog, a function-local static; built on the first call.
const TrackCatalog& GetTrackCatalog();

// Entry makers. Every connector is free with index = its position;
// flags are false and connector systems empty. `angle` is in degrees, positive.
CatalogEntry MakeStraightEntry(int32_t system, const std::string& article, const std::string& name,
                               double length);
CatalogEntry MakeCurveEntry(int32_t system, const std::string& article, const std::string& name,
                            double radius, double angle);
// kind 2 (left: stored angle -angle, diverging end at negative y) or 3 (right).
CatalogEntry MakeTurnoutEntry(int32_t system, const std::string& article, const std::string& name,
                              int32_t kind, double length, double radius, double angle);
CatalogEntry MakeCrossingEntry(int32_t system, const std::string& article, const std::string& name,
                               double length, double radius, double angle);
CatalogEntry MakeDoubleSlipEntry(int32_t system, const std::string& article, const std::string& name,
                                 double length, double radius, double angle);
CatalogEntry MakeBumperEntry(int32_t system, const std::string& article, const std::string& name,
                             double length);
