#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the Tunnel tool can do with the selection.
struct TunnelQuery {
    bool usable = false;    // the tool can act on the selection
    bool existing = false;  // the selection lies in an existing tunnel
    int32_t tunnelId = -1;
    bool automatic = false;         // `auto` of that tunnel
    std::vector<int32_t> pieceIds;  // a new chain: the selected ids, ascending
};

// A portal found by the search: where the track leaves the raised shape.
struct TunnelPortal {
    double x = 0.0, y = 0.0;
    double heading = 0.0;  // direction of travel out of the shape, [0, 360)
    int32_t pieceId = -1;
};

// The result of the portal search.
struct PortalPlacement {
    bool ok = false;
    std::string message;
    int32_t shapeId = -1;
    TunnelPortal portalA;
    TunnelPortal portalB;
    bool twoEnds = true;
    std::vector<int32_t> coveredPieceIds;  // ascending
};
