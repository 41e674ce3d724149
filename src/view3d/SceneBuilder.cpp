/*
 * Turns a layout document into the models, placed copies, meshes and framing data of a 3D scene.
 * BuildScene empties the piece and scenery containers and then runs the Add steps in a set order,
 * as some steps build on what earlier ones left in the scene. Models are stored once per key and
 * instances refer to them by that key. Plan positions enter the 3D frame with y negated, which
 * also reverses the sense of headings. SceneBounds collects ground points on the way, and the
 * scene's centre, viewing distance and extents come from it.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "tools/GradeRules.h"
#include "view3d/BridgeModels.h"
#include "view3d/SceneParts.h"
#include "view3d/ScenePolygons.h"
#include "view3d/SceneryModel.h"
#include "view3d/TrackMeshes.h"

namespace {

constexpr double kPi = std::numbers::pi;

float Rad(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }

// A record is hidden when its level exists and is switched off.
bool OnHiddenLevel(const LayoutDocument& doc, int32_t level) {
    const Level* l = doc.FindLevel(level);
    return l && !l->visible;
}

// A level that cannot be found counts as height 0, just as its records count as visible.
float DeckHeight(const LayoutDocument& doc, int32_t level) {
    const Level* l = doc.FindLevel(level);
    return l ? static_cast<float>(l->height) : 0.0f;
}

// The corners of an item's footprint in the 3D frame, turned and stretched as
// its model is drawn about the item's position.
std::array<Point2f, 4> SceneryFootprint(const SceneryItem& item, const SceneryCatalogEntry& entry) {
    const float hw = static_cast<float>(entry.width * item.scalex / 2);
    const float hd = static_cast<float>(entry.depth * item.scaley / 2);
    // Negating y mirrors the plan, so a plan heading turns the other way here. The offsets are
    // stretched before they are turned, hence scalex acts along the item's own width: width 40 at
    // scalex 2 gives hw = 40.
    const float a = Rad(-item.heading);
    const float c = std::cos(a), s = std::sin(a);
    std::array<Point2f, 4> corners;
    const std::pair<float, float> offsets[] = {{-hw, -hd}, {hw, -hd}, {hw, hd}, {-hw, hd}};
    for (size_t i = 0; i < 4; ++i) {
        const auto [u, v] = offsets[i];
        corners[i] = {static_cast<float>(item.x) + u * c - v * s, static_cast<float>(-item.y) + u * s + v * c};
    }
    return corners;
}

// Flex pieces have a path of their own, so the id keeps two of one article from sharing a model;
// other pieces share the model of their article.
std::string PieceModelKey(const Piece& piece) {
    return piece.flex.empty() ? piece.article : "flex#" + std::to_string(piece.id);
}

// The cached model of an article, built on first use.
void EnsureArticleModel(SceneData& scene, const CatalogEntry& entry) {
    if (scene.pieceModels.contains(entry.article)) return;
    // Bumpers have their own builder and get no side box plates, so they leave before the common
    // path.
    if (entry.kind == kBumper) {
        scene.pieceModels.emplace(entry.article, BuildBumperMesh(entry));
        return;
    }
    Mesh mesh = BuildPieceMesh(entry);
    AddSideBoxPlates(mesh, entry);
    scene.pieceModels.emplace(entry.article, std::move(mesh));
}

void AddPieces(const LayoutDocument& doc, SceneData& scene, SceneBounds& bounds) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& piece : doc.pieces) {
        const CatalogEntry* entry = catalog.Find(piece.article);
        if (!entry || OnHiddenLevel(doc, piece.level)) continue;
        const std::string key = PieceModelKey(piece);
        if (!piece.flex.empty()) {
            // Assigning rather than inserting lets a later flex piece with the same id replace the
            // model under that key.
            scene.pieceModels.insert_or_assign(key, BuildFlexMesh(piece));
        } else {
            EnsureArticleModel(scene, *entry);
        }
        PieceInstance inst;
        inst.key = key;
        inst.x = static_cast<float>(piece.x);
        inst.y = static_cast<float>(-piece.y);
        inst.z = static_cast<float>(piece.z);
        inst.rotation = static_cast<float>(-piece.heading);
        inst.tilt = static_cast<float>(piece.grade);
        inst.reversed = piece.rev;
        scene.pieceInstances.push_back(inst);

        float farX, farY;
        // The bounds take two points per piece. A flex piece uses the true position of connector
        // 1; other pieces, curves included, use their length laid straight along the heading, so
        // heading 90 and length 100 give a far point 100 lower in 3D y.
        if (!piece.flex.empty() && entry->ConnectorCount() >= 2) {
            const ConnectorPose pose = piece.ConnectorWorldPose(*entry, 1);
            farX = static_cast<float>(pose.x);
            farY = static_cast<float>(-pose.y);
        } else {
            const float h = Rad(piece.heading);
            const float L = static_cast<float>(entry->length);
            farX = inst.x + std::cos(h) * L;
            farY = inst.y - std::sin(h) * L;
        }
        bounds.Add(inst.x, inst.y);
        bounds.Add(farX, farY);
    }
}

// The floor, or the top of the highest raised shape under the point (3D frame).
float GroundHeight(const LayoutDocument& doc, float x, float y) {
    // Starting at 0 makes the floor the lowest answer, so a shape whose top lies below it has no
    // effect.
    float ground = 0.0f;
    for (const Shape& s : doc.shapes) {
        if (s.vertices.size() < 3 || s.a <= 1 || OnHiddenLevel(doc, s.level)) continue;
        // The outline is still in plan coordinates, so the 3D y is negated back for the test.
        if (!PointInPolygon(s.vertices, x, -y)) continue;
        ground = std::max(ground, DeckHeight(doc, s.level) + static_cast<float>(s.height));
    }
    return ground;
}

void AddPiers(const LayoutDocument& doc, SceneData& scene) {
    scene.pierMesh = Mesh();
    const TrackCatalog& catalog = GetTrackCatalog();
    // All bridge ids are gathered before any pier is placed, because a joint may name a piece that
    // comes later in the document.
    std::unordered_set<int32_t> bridges;
    for (const Piece& p : doc.pieces) {
        const CatalogEntry* e = catalog.Find(p.article);
        if (e && e->bridge) bridges.insert(p.id);
    }
    PierSpots placed;
    // Every bridge pier goes through here, so its spot is recorded and later ends within the pier
    // spacing find it taken.
    const auto place = [&](float x, float y, float top, float angle) {
        AddBridgePier(scene.pierMesh, x, y, GroundHeight(doc, x, y), top, angle);
        placed.Add(x, y);
    };
    for (const Piece& p : doc.pieces) {
        const CatalogEntry* e = catalog.Find(p.article);
        if (!e || !e->bridge || OnHiddenLevel(doc, p.level)) continue;
        const float h = Rad(p.heading);
        const float x = static_cast<float>(p.x);
        const float y = static_cast<float>(-p.y);
        const float angle = std::numbers::pi_v<float> / 2 - h;
        // The far end in the piece's own frame: straight ahead by the length, or connector 1 for a
        // curve, whose end lies off the starting direction.
        float fx = static_cast<float>(e->length), fy = 0.0f;
        if (e->radius > 0 && e->ConnectorCount() >= 2) {
            fx = static_cast<float>(e->connectors[1].x);
            fy = static_cast<float>(e->connectors[1].y);
        }
        // Only the near end looks at joints; the far end relies on the spot check alone. Three
        // bridges joined end to start thus get four piers: one at the first start and one at each
        // far end.
        const bool joinedToBridge = !p.joints.empty() && bridges.contains(p.joints[0].target);
        if (!joinedToBridge && !placed.Taken(x, y)) place(x, y, static_cast<float>(p.z), angle);
        // This turns the offset by the heading and mirrors y in one go. With heading 90, fx = 100
        // and fy = 0 the far end is at x, y - 100.
        const float ex = x + std::cos(-h) * fx + std::sin(-h) * fy;
        const float ey = y + std::sin(-h) * fx - std::cos(-h) * fy;
        // The far end stands at the far-end height, so a ramp's pier meets its track.
        if (!placed.Taken(ex, ey)) place(ex, ey, static_cast<float>(HeightAtConnector(p, 1)), angle);
    }
}

void AddHelices(const LayoutDocument& doc, SceneData& scene, SceneBounds& bounds) {
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Helix& helix : doc.helices) {
        const HelixKit* kit = FindHelixKit(helix.variant);
        // An unknown variant falls back to the default kit, and the helix is dropped only if that
        // is not found either.
        if (!kit) kit = FindHelixKit(GetDefaultHelixKitId());
        if (!kit) continue;
        // Without its bottom piece a helix is treated as lying on level 1 with its base at height
        // 0.
        const Piece* bottom = doc.FindPiece(helix.bottomR1);
        if (OnHiddenLevel(doc, bottom ? bottom->level : 1)) continue;
        const CatalogEntry* inner = catalog.Find(kit->innerArticle);
        const CatalogEntry* outer = catalog.Find(kit->outerArticle);
        if (!inner || !outer) continue;
        // The helix instances name these articles only by key, and the layout may hold no ordinary
        // piece that has already caused the models to be built.
        EnsureArticleModel(scene, *inner);
        EnsureArticleModel(scene, *outer);

        HelixPlacement place;
        place.cx = static_cast<float>(helix.cx);
        place.cy = static_cast<float>(helix.cy);
        place.heading = static_cast<float>(helix.heading);
        // A step is a twelfth of a turn, 30 degrees. A kit of 2.5 turns and rise 90 has 30 steps
        // of 3 each; fewer than one step leaves dz at 0 and avoids dividing by zero.
        place.turns12 = static_cast<int>(kit->turns * 12);
        place.dz = place.turns12 < 1 ? 0.0f : static_cast<float>(kit->rise / place.turns12);
        place.base = bottom ? static_cast<float>(bottom->z) : 0.0f;
        const auto grade = [&](double R) {
            // The run is the length of a 30 degree arc. With R = 400 it is about 209.4, so a dz of
            // 3 gives about 0.82 degrees; the inner ring has a shorter run and so a steeper grade.
            // A run near 0 would break the division and counts as level.
            const double run = R * kPi / 6;
            return run > 0.001 ? static_cast<float>(std::asin(place.dz / run) * 180.0 / kPi) : 0.0f;
        };
        AddHelixCurveInstances(place, static_cast<float>(kit->r1), kit->innerArticle, grade(kit->r1), scene, bounds);
        AddHelixCurveInstances(place, static_cast<float>(kit->r2), kit->outerArticle, grade(kit->r2), scene, bounds);

        const float cosH = std::cos(Rad(helix.heading)), sinH = std::sin(Rad(helix.heading));
        const float top = place.base + static_cast<float>(kit->rise);
        // aDeg is an angle in the helix's own frame: the point is turned by the heading, moved to
        // the centre and mirrored into the 3D frame. turnDeg already includes the heading and is
        // negated for the same mirroring. Each post reaches the full rise of the helix, whatever
        // its place on the ring.
        const auto post = [&](double radius, double aDeg, double turnDeg) {
            const float R = static_cast<float>(radius);
            const float a = Rad(aDeg);
            const float px = place.cx + cosH * R * std::cos(a) - sinH * R * std::sin(a);
            const float py = -(place.cy + sinH * R * std::cos(a) + cosH * R * std::sin(a));
            AddHelixPost(scene.pierMesh, px, py, place.base, top, -Rad(turnDeg));
        };
        // Twelve posts stand on the outer ring, one every 30 degrees starting at -90, and a single
        // one on the inner ring at 90, opposite that start.
        for (int j = 0; j < 12; ++j) post(kit->r2, j * 30.0 - 90.0, j * 30.0 - 90.0 + helix.heading);
        post(kit->r1, 90.0, helix.heading + 90.0);
    }
}

void AddShapes(const LayoutDocument& doc, SceneData& scene) {
    scene.translucentShapes = ShapeMesh();
    scene.opaqueShapes = ShapeMesh();
    for (const Shape& shape : doc.shapes) {
        if (shape.vertices.size() < 3 || OnHiddenLevel(doc, shape.level)) continue;
        // For whole alpha values this drops 0 and 1, as 1 / 255 is about 0.0039 and 2 / 255 about
        // 0.0078. GroundHeight uses the same cut, so no pier stands on a shape that is not drawn.
        if (!(shape.a / 255.0 > 0.004)) continue;
        ShapeMesh& layer = shape.a >= 254 ? scene.opaqueShapes : scene.translucentShapes;
        const float r = shape.r / 255.0f, g = shape.g / 255.0f, b = shape.b / 255.0f, a = shape.a / 255.0f;
        const float bottom = DeckHeight(doc, shape.level);
        const float top = bottom + static_cast<float>(shape.height);

        std::vector<Point2f> outline;
        outline.reserve(shape.vertices.size());
        for (const Point2d& v : shape.vertices) outline.push_back({static_cast<float>(v.x), static_cast<float>(-v.y)});
        // Several shapes share one layer, so the triangle numbers, which count from the outline's
        // first point, are moved up by the vertices already there.
        const uint32_t base = layer.VertexCount();
        for (const Point2f& p : outline) layer.AddVertex({p.x, p.y, top}, {0, 0, 1}, r, g, b, a);
        for (const auto& t : TriangulatePolygon(outline))
            layer.indices.insert(layer.indices.end(), {base + t[0], base + t[1], base + t[2]});

        // Flat shapes end here with just their top face; higher ones also get a wall per edge.
        if (!(shape.height > 0.5)) continue;
        // (dy, -dx) points out of a counter-clockwise outline; clockwise ones
        // (the Rectangle command's, in this frame) take the opposite side.
        const float outward = ShoelaceSum(outline) < 0 ? -1.0f : 1.0f;
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            const Point2f& p = outline[i];
            // The remainder joins the last point back to the first and closes the wall.
            const Point2f& q = outline[(i + 1) % n];
            const float len = std::hypot(q.x - p.x, q.y - p.y);
            // Two equal neighbouring points give an edge of no length; dividing by 1 then leaves a
            // zero normal instead of a NaN.
            const float div = len < 1e-6f ? 1.0f : len;
            const Vec3 normal{outward * (q.y - p.y) / div, -outward * (q.x - p.x) / div, 0};
            // Walls get vertices of their own because their normals differ from the top's and
            // their colour is darkened to 0.7. In a counter-clockwise outline the edge (0, 0) to
            // (10, 0) gets the normal (0, -1, 0), away from the inside.
            const uint32_t w = layer.VertexCount();
            layer.AddVertex({p.x, p.y, bottom}, normal, 0.7f * r, 0.7f * g, 0.7f * b, a);
            layer.AddVertex({q.x, q.y, bottom}, normal, 0.7f * r, 0.7f * g, 0.7f * b, a);
            layer.AddVertex({q.x, q.y, top}, normal, 0.7f * r, 0.7f * g, 0.7f * b, a);
            layer.AddVertex({p.x, p.y, top}, normal, 0.7f * r, 0.7f * g, 0.7f * b, a);
            layer.indices.insert(layer.indices.end(), {w, w + 1, w + 2, w, w + 2, w + 3});
        }
    }
}

void AddScenery(const LayoutDocument& doc, SceneData& scene, SceneBounds& bounds) {
    const SceneryCatalog& catalog = GetSceneryCatalog();
    for (const SceneryItem& item : doc.sceneryItems) {
        const SceneryCatalogEntry* entry = catalog.Find(item.item);
        if (!entry || OnHiddenLevel(doc, item.level)) continue;
        // The unstretched model is built once per catalog item; scale and heading belong to the
        // instance, so copies of different size share it.
        if (!scene.sceneryModels.contains(item.item)) scene.sceneryModels.emplace(item.item, BuildSceneryModel(*entry));
        SceneryInstance inst;
        inst.key = item.item;
        inst.x = static_cast<float>(item.x);
        inst.y = static_cast<float>(-item.y);
        inst.z = DeckHeight(doc, item.level);
        inst.rotation = static_cast<float>(-item.heading);
        inst.scaleX = static_cast<float>(item.scalex);
        inst.scaleY = static_cast<float>(item.scaley);
        scene.sceneryInstances.push_back(inst);
        for (const Point2f& corner : SceneryFootprint(item, *entry)) bounds.Add(corner.x, corner.y);
    }
}

// Takes the highest shape top, level or piece, on hidden levels too, and adds 60 of headroom: a
// shape 50 high on a level at 100 gives 210, an empty layout 60.
float TopZ(const LayoutDocument& doc) {
    double top = 0.0;
    for (const Shape& s : doc.shapes) top = std::max(top, DeckHeight(doc, s.level) + s.height);
    for (const Level& l : doc.levels) top = std::max(top, l.height);
    for (const Piece& p : doc.pieces) top = std::max(top, p.z);
    return static_cast<float>(60.0 + top);
}

float ModelTop(const Mesh& mesh) {
    float top = 0.0f;
    // Positions are stored as x, y, z, so the heights sit at 2, 5, 8 and so on. The result is
    // never below 0.
    for (size_t i = 2; i < mesh.positions.size(); i += 3) top = std::max(top, mesh.positions[i]);
    return top;
}

void AddFramePoints(const LayoutDocument& doc, SceneData& scene) {
    std::vector<Vec3>& out = scene.framePoints;
    out.clear();
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& p : doc.pieces) {
        const CatalogEntry* entry = catalog.Find(p.article);
        if (!entry || OnHiddenLevel(doc, p.level)) continue;
        // Track points are lifted by 40 above the piece's height, so the frame leaves room above
        // the rails.
        const float z = static_cast<float>(p.z) + 40;
        if (!p.flex.empty()) {
            const double c = std::cos(p.heading * kPi / 180), s = std::sin(p.heading * kPi / 180);
            // Points along the whole path are used, since a bowed flex piece can reach well beyond
            // its ends. They come in the piece's own frame and are turned, moved and mirrored
            // here.
            for (const Point2d& q : p.SampleFlexPath(60))
                out.push_back({static_cast<float>(p.x + q.x * c - q.y * s), static_cast<float>(-(p.y + q.x * s + q.y * c)), z});
            continue;
        }
        for (const ConnectorPose& c : ConnectorWorldPoses(p, *entry))
            out.push_back({static_cast<float>(c.x), static_cast<float>(-c.y), z});
        out.push_back({static_cast<float>(p.x), static_cast<float>(-p.y), z});
    }
    for (const Shape& s : doc.shapes) {
        if (OnHiddenLevel(doc, s.level)) continue;
        const float deck = DeckHeight(doc, s.level);
        for (const Point2d& v : s.vertices) {
            out.push_back({static_cast<float>(v.x), static_cast<float>(-v.y), deck});
            out.push_back({static_cast<float>(v.x), static_cast<float>(-v.y), deck + static_cast<float>(s.height)});
        }
    }
    const SceneryCatalog& scenery = GetSceneryCatalog();
    for (const SceneryItem& item : doc.sceneryItems) {
        const float deck = DeckHeight(doc, item.level);
        out.push_back({static_cast<float>(item.x), static_cast<float>(-item.y), deck + 60});
        // The whole footprint up to the model's top.
        const SceneryCatalogEntry* entry = scenery.Find(item.item);
        // The model's height is read from the scene, so AddScenery must have run. An item without
        // a stored model contributes just the single point above.
        const auto model = scene.sceneryModels.find(item.item);
        if (!entry || model == scene.sceneryModels.end()) continue;
        const float top = deck + ModelTop(model->second);
        for (const Point2f& corner : SceneryFootprint(item, *entry)) {
            out.push_back({corner.x, corner.y, deck});
            out.push_back({corner.x, corner.y, top});
        }
    }
    for (const Point2d& v : doc.baseboard) out.push_back({static_cast<float>(v.x), static_cast<float>(-v.y), 0});
    for (const Level& l : doc.levels) {
        if (!l.visible) continue;
        for (const Point2d& v : l.outline)
            out.push_back({static_cast<float>(v.x), static_cast<float>(-v.y), static_cast<float>(l.height)});
    }
}

// Cells of the spacing itself: a spot closer than that on both axes lies in the
// same cell or in one of its eight neighbours. Cell numbers are clamped so that
// any float (a huge or non-finite one included) has one; clamped spots share
// the edge cells and are still compared exactly.
constexpr float kPierSpacing = 2.0f;
// 2 to the power 30 leaves room to step one cell either way in Taken without overflowing int32_t.
constexpr double kCellLimit = 1 << 30;

int32_t CellOf(float v) {
    // Rounding down rather than towards zero keeps the cells around 0 as wide as the rest: 5 falls
    // in cell 2 and -0.5 in cell -1.
    const double c = std::floor(static_cast<double>(v) / kPierSpacing);
    if (!(c > -kCellLimit)) return static_cast<int32_t>(-kCellLimit);  // NaN too
    return static_cast<int32_t>(std::min(c, kCellLimit));
}

uint64_t CellKey(int32_t cx, int32_t cy) {
    // Going through uint32_t first stops a negative cy from spreading its sign bits over the upper
    // half, which holds cx: (1, -1) becomes 0x00000001FFFFFFFF.
    return static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32 | static_cast<uint32_t>(cy);
}

}  // namespace

bool PierSpots::Taken(float x, float y) const {
    const int32_t cx = CellOf(x), cy = CellOf(y);
    // Near spots can fall on two sides of a cell border, as 3.9 (cell 1) and 4.1 (cell 2) do, so
    // the neighbours are searched too. Both axes must be closer than the spacing; spots exactly 2
    // apart are separate.
    for (int32_t i = cx - 1; i <= cx + 1; ++i)
        for (int32_t j = cy - 1; j <= cy + 1; ++j) {
            const auto cell = cells_.find(CellKey(i, j));
            if (cell == cells_.end()) continue;
            for (const auto& [qx, qy] : cell->second)
                if (std::fabs(qx - x) < kPierSpacing && std::fabs(qy - y) < kPierSpacing) return true;
        }
    return false;
}

void PierSpots::Add(float x, float y) { cells_[CellKey(CellOf(x), CellOf(y))].emplace_back(x, y); }

void SceneBounds::Add(float x, float y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    // Tells a real extent from the starting values; BuildScene leaves the old centre and distance
    // alone while this is false.
    found = true;
}

void AddHelixCurveInstances(const HelixPlacement& helix, float radius, const std::string& article, float grade,
                            SceneData& scene, SceneBounds& bounds) {
    const float cosH = std::cos(Rad(helix.heading)), sinH = std::sin(Rad(helix.heading));
    for (int i = 1; i <= helix.turns12; ++i) {
        // Step i is placed by its upper end: i = 1 lies at -120 degrees and height base + dz, and
        // i = 12 is back at the starting angle, one turn up.
        const double cDeg = -90.0 - 30.0 * i;
        const float c = Rad(cDeg);
        PieceInstance inst;
        inst.key = article;
        inst.x = helix.cx + cosH * radius * std::cos(c) - sinH * radius * std::sin(c);
        inst.y = -(helix.cy + sinH * radius * std::cos(c) + cosH * radius * std::sin(c));
        inst.z = helix.base + static_cast<float>(i) * helix.dz;
        // The heading is the tangent towards growing angles, which leads back to the step below.
        // The piece therefore descends from its connector 0, which the negative tilt expresses
        // without the reversed flag.
        inst.rotation = static_cast<float>(-(cDeg + 90.0 + helix.heading));
        inst.tilt = -grade;
        inst.reversed = false;
        scene.pieceInstances.push_back(inst);
        bounds.Add(inst.x, inst.y);
    }
}

void BuildScene(const LayoutDocument& doc, SceneData& scene) {
    scene.pieceInstances.clear();
    scene.pieceModels.clear();
    scene.sceneryInstances.clear();
    scene.sceneryModels.clear();
    SceneBounds bounds;

    AddPieces(doc, scene, bounds);
    // Helix instances start at this index and run to the end, as no step after AddHelices adds
    // piece instances.
    const size_t helixFirst = scene.pieceInstances.size();
    // AddPiers starts the pier mesh afresh, so it must come before AddHelices, which appends its
    // posts to the same mesh.
    AddPiers(doc, scene);
    AddHelices(doc, scene, bounds);
    AddShapes(doc, scene);
    AddScenery(doc, scene, bounds);

    if (bounds.found) {
        scene.sceneCentreX = (bounds.minX + bounds.maxX) / 2;
        scene.sceneCentreY = (bounds.minY + bounds.maxY) / 2;
        // A larger side of 1000 gives a distance of 1800; small scenes are viewed from at least
        // 400.
        scene.distance = std::max(400.0f, 1.8f * std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY));
    }
    scene.minX = bounds.minX;
    scene.maxX = bounds.maxX;
    scene.minY = bounds.minY;
    scene.maxY = bounds.maxY;
    scene.hasBounds = bounds.found;
    scene.topZ = TopZ(doc);

    // This clears the point list first, so the helix points must be added after it.
    AddFramePoints(doc, scene);
    // Helix rings, which no piece record describes, frame the picture too.
    for (size_t i = helixFirst; i < scene.pieceInstances.size(); ++i) {
        const PieceInstance& inst = scene.pieceInstances[i];
        // Lifted by 40 like the points of ordinary pieces.
        scene.framePoints.push_back({inst.x, inst.y, inst.z + 40});
    }
    BuildBaseboardMesh(doc, scene.baseboardMesh);
    BuildTunnelMesh(doc, scene.tunnelMesh);
}
