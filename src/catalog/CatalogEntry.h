#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pose of a connector: in the piece frame for catalog entries, in layout
// coordinates for placed pieces. The heading points outward from the piece.
struct ConnectorPose {
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
    bool free = true;
    int32_t index = -1;

    ConnectorPose() = default;
    ConnectorPose(double x_, double y_, double heading_, int32_t index_)
        : x(x_), y(y_), heading(heading_), free(true), index(index_) {}
};

enum TrackSystem : int32_t {
    kMarklinC = 0,
    kMarklinK = 1,
    kMarklinZ = 2,
    kTrixC = 3,
    kRokuhanZ = 4,
    kMinitrixN = 5,
    kKatoN = 6,
    kMarklinGauge1 = 7,
    kMarklinM = 8,
};

enum GeometryKind : int32_t {
    kStraight = 0,
    kCurve = 1,
    kLeftTurnout = 2,
    kRightTurnout = 3,
    kCurvedTurnout = 4,
    kDoubleSlip = 5,
    kBumper = 6,
    kUncoupler = 7,
    kCrossing = 8,
    kTurntable = 10,
    kCurvedTurnoutSpacing = 11,
};

struct CatalogEntry {
    std::string article;
    std::string name;  // UTF-8
    int32_t system = 0;
    int32_t kind = 0;
    double length = 0.0;
    double radius = 0.0;
    double angle = 0.0;
    std::vector<ConnectorPose> connectors;
    bool bridge = false;
    bool pair = false;
    bool turnoutSet = false;
    bool frog = false;
    bool ramp = false;
    std::vector<int32_t> connectorSystems;

    // Short UTF-8 name of the entry's track system.
    std::string SystemShortName() const;
    static std::string SystemShortName(int32_t system);

    // Track system of connector k: the per-connector list of an adapter, else `system`.
    int32_t ConnectorSystem(int k) const;
    int ConnectorCount() const { return static_cast<int>(connectors.size()); }
};
