#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/Point2d.h"
#include "model/Pose.h"

// The link of one connector; its place in Piece::joints is the own connector.
struct Joint {
    int32_t target = -1;  // joined piece id, -1 when open
    int32_t tconn = -1;   // connector on the joined piece
};

// One section of a flex track's path, walked from the piece origin.
struct FlexSection {
    bool arc = false;
    double len = 0.0;  // for an arc: |ang| * r * pi / 180
    double r = 0.0;
    double ang = 0.0;  // signed sweep; positive turns +x toward +y
};

struct Piece {
    int32_t id = -1;
    std::string article;  // stored as `cat`
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
    bool selected = false;
    double z = 0.0;      // height at connector 0
    double grade = 0.0;  // signed degrees
    bool rev = false;
    bool hasColor = false;
    uint8_t r = 0, g = 0, b = 0;
    int32_t level = 1;
    int32_t helix = -1;
    bool free = false;
    std::vector<FlexSection> flex;
    std::vector<Joint> joints;

    Pose GetPose() const { return Pose{x, y, heading}; }
    bool IsGraded() const;
    bool IsFlex() const;

    // Joint at connector n, open when the list is shorter.
    Joint JointAt(int n) const;
    // Extends the joint list with open joints up to count entries.
    void EnsureJointCount(int count);

    Point2d FlexPathEnd(double* sweep = nullptr) const;
    // At most kMaxFlexSamplesPerPiece points for all its arcs (model/PieceGeometry.h).
    std::vector<Point2d> SampleFlexPath(double step) const;
    double FlexLength() const;
    ConnectorPose ConnectorWorldPose(const CatalogEntry& entry, int n) const;
    // Appends the centre line in layout millimetres: the flex path, the arc of a
    // curved entry or the straight, plus the leg to connector 2 of a catalog
    // piece with three or more connectors. Never clears the list.
    void OutlinePolylines(const CatalogEntry& entry, std::vector<std::vector<Point2d>>& out) const;
};

std::vector<ConnectorPose> ConnectorWorldPoses(const Piece& piece, const CatalogEntry& entry);

struct SceneryItem {
    int32_t id = -1;
    std::string item;
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
    bool selected = false;
    double scalex = 1.0;
    double scaley = 1.0;
    int32_t level = 1;
};

struct Label {
    int32_t id = -1;
    std::string text;
    double x = 0.0;
    double y = 0.0;
    bool selected = false;
};

struct Measurement {
    int32_t id = -1;
    double x1 = 0.0, y1 = 0.0;
    double x2 = 0.0, y2 = 0.0;
    double labelDx = 0.0, labelDy = 0.0;
    bool selected = false;
};

struct Shape {
    int32_t id = -1;
    std::vector<Point2d> vertices;
    uint8_t r = 120, g = 170, b = 110, a = 255;
    bool outline = true;
    int32_t level = 1;
    double height = 0.0;
    std::string label;
    bool dims = true;
    bool selected = false;
};

struct Tunnel {
    int32_t id = -1;
    int32_t portalA = -1, portalB = -1;
    int32_t anchorA = -1, anchorB = -1;
    std::vector<int32_t> covers;
    bool auto_ = false;  // stored as `auto`: made under a raised shape
};

struct Helix {
    int32_t id = -1;
    double cx = 0.0, cy = 0.0;
    double heading = 0.0;
    std::string variant = "proses_2_5_r1r2";
    int32_t bottomR1 = -1, bottomR2 = -1, topR1 = -1, topR2 = -1;
};

struct Level {
    int32_t id = 1;
    std::string name = "Level 1";
    bool visible = true;
    double height = 0.0;
    bool trackcolor = false;
    uint8_t r = 180, g = 180, b = 180;
    std::vector<Point2d> outline;
};

struct GradeRun {
    double deg = 0.0;
    int32_t anchor = -1;
    int32_t conn = 1;
};

// Mirror of the last grade run.
struct CurrentRun {
    bool active = false;
    double deg = 0.0;
    int32_t anchor = -1;
    int32_t conn = 1;
};

inline bool operator==(const Joint& a, const Joint& b) { return a.target == b.target && a.tconn == b.tconn; }
