#pragma once

// Internal to the catalog: the catalog rows as data (TrackCatalogEntries.cpp),
// turned into entries by TrackCatalog::Build (TrackCatalog.cpp).

#include <cstdint>
#include <vector>

struct CatalogRowConnector {
    double x;
    double y;
    double heading;
};

// Bits of CatalogRow::flags: the entry's flags, and how Build makes an entry that
// neither the maker of its kind nor a listed connector set gives.
enum CatalogRowFlag : uint32_t {
    kRowBridge = 1u << 0,
    kRowPair = 1u << 1,
    kRowRamp = 1u << 2,
    kRowTurnoutSet = 1u << 3,
    kRowFrog = 1u << 4,
    kRowRing = 1u << 8,           // turntable: 360/angle connectors on a ring of `radius`
    kRowCopy = 1u << 9,           // copy of the entry `copyOf`, with this row's article, name, system
    kRowGauge1Turnout = 1u << 10, // the Gauge 1 turnouts 59087/59088
};

struct CatalogRow {
    const char* article;
    const char* name;  // UTF-8
    int32_t system;
    int32_t kind;
    double length;  // curves: R*a*pi/180 as the table gives it; the maker computes it
    double radius;
    double angle;   // signed, as stored
    uint32_t flags = 0;
    // When not empty: exactly these connectors (the table's list wins over the maker).
    std::vector<CatalogRowConnector> connectors = {};
    std::vector<int32_t> connectorSystems = {};
    const char* copyOf = nullptr;  // with kRowCopy
};

// The 250 rows in build order.
const std::vector<CatalogRow>& TrackCatalogRows();
