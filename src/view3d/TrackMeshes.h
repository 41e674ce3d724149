#pragma once

#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "view3d/CentreFrame.h"
#include "view3d/Mesh.h"

// Track models in the piece's own plan frame: origin at connector 0, x along
// the piece, y toward the right of travel as in the plan, z up from the
// underside of the roadbed. The drawing mirrors y into the 3D frame.

// Direction normalised; side = (-t.y, t.x, 0) normalised.
CentreFrame MakeCentreFrame(Vec3 point, Vec3 direction);

// n + 1 frames from start to end (n <= 0 counts as 1).
std::vector<CentreFrame> StraightFrames(float x0, float y0, float x1, float y1, int n);

// n + 1 frames of an arc (n < 2 counts as 2); angles in radians.
std::vector<CentreFrame> ArcFrames(float cx, float cy, float r, float start, float sweep, int n);

// An arc from (x0, 0) heading +x, turning toward +y when signValue >= 0, else
// toward -y; sweep in degrees.
std::vector<CentreFrame> CurveFrames(float radius, float sweepDegrees, float signValue, float x0, int n);

// Segment counts: one per 20 mm of straight (at least 2), one per 2.5 degrees
// of arc (at least 8).
int StraightSegments(double length);
int ArcSegments(double sweepDegrees);

// The centre lines swept for an entry, in the order they are swept.
std::vector<std::vector<CentreFrame>> PieceCentreLines(const CatalogEntry& entry);

// The model of an article: its centre lines, then its bridge or turntable.
Mesh BuildPieceMesh(const CatalogEntry& entry);
// The model of a bumper (kind 6): two-segment track and the buffer stop.
Mesh BuildBumperMesh(const CatalogEntry& entry);
// Flex track: one centre line per section, so sleepers restart in each.
Mesh BuildFlexMesh(const Piece& piece);
// The grey plates of the drive boxes beside the track (none for most articles).
void AddSideBoxPlates(Mesh& mesh, const CatalogEntry& entry);
// Plates of given outlines: each of an even count of at least four points, its
// first half along one side and its second half back along the other.
void AddSideBoxOutlinePlates(Mesh& mesh, const std::vector<std::vector<Point2d>>& outlines);
// One 7 x 7 post of a helix (3D frame), turned by angle radians; nothing below 2 mm.
void AddHelixPost(Mesh& mesh, float x, float y, float bottom, float top, float angle);
