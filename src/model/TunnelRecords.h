#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The tunnel lookup for the selection.
struct TunnelQuery {
    bool found = false;
    int32_t tunnelId = -1;
    bool automatic = false;
    std::vector<int32_t> pieceIds;
};

struct PortalEnd {
    double x = 0.0, y = 0.0, heading = 0.0;
    int32_t pieceId = -1;
};

// The result of placing tunnel portals.
struct PortalPlacement {
    bool ok = false;
    std::string message;
    int32_t shapeId = -1;
    PortalEnd portalA;
    PortalEnd portalB;
    bool twoEnds = false;
    std::vector<int32_t> coveredPieceIds;
};
