/*
 * Decides where and how dropped track, scenery and blocks enter a layout: which level and
 * connectors they use, how joints are written and which ids they get. A joint is stored on both
 * pieces it links, and a negative target means open, so code that joins two pieces has to write
 * both sides. New ids come from the document's nextId counter. AddBlock changes the document
 * itself, while MakeTurntableStubs only takes ids and joins the stubs to the turntable, leaving it
 * to the caller to add them.
 */
#include "canvas/DropRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "canvas/TrackSystemNames.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Snapping.h"
#include "render2d/PlanRenderer.h"

std::string TrackSystemName(int32_t system) {
    switch (system) {
        case kMarklinC: return "Marklin C-Track";
        case kMarklinK: return "Marklin K-Track";
        case kMarklinZ: return "Marklin Z-Track";
        case kTrixC: return "TRIX C-Track";
        case kMarklinGauge1: return "Marklin Gauge 1";
        case kMarklinM: return "Marklin M-Track";
        default: return "Unknown";
    }
}

std::string AdapterAdvice(int32_t systemA, int32_t systemB) {
    // Sorting the two systems makes the advice independent of which one is new. The pair holds
    // references to the parameters, so it must not outlive this call.
    const auto pair = std::minmax(systemA, systemB);
    if (pair == std::minmax<int32_t>(kMarklinC, kMarklinK))
        return "Use adapter track 24922 to connect C-Track to K-Track.";
    if (pair == std::minmax<int32_t>(kMarklinK, kMarklinM))
        return "Use adapter track 2291 to connect K-Track to M-Track.";
    if (pair == std::minmax<int32_t>(kMarklinC, kMarklinM))
        return "Use adapter track 24951 to connect C-Track to M-Track.";
    return "There is no adapter track for this combination.";
}

std::string IncompatibleSystemsMessage(int32_t newSystem, int32_t otherSystem) {
    return TrackSystemName(newSystem) + " cannot connect to " + TrackSystemName(otherSystem) +
           ".\n\nThese track systems are not compatible.\n" + AdapterAdvice(newSystem, otherSystem);
}

void SetJoint(Piece& piece, int connector, int32_t target, int32_t targetConnector) {
    // A negative connector is ignored, since it would become a huge index after the cast. Only
    // this piece's side of the joint is written.
    if (connector < 0) return;
    piece.EnsureJointCount(connector + 1);
    piece.joints[static_cast<size_t>(connector)] = Joint{target, targetConnector};
}

int32_t PlacementLevelId(const LayoutDocument& doc) {
    const Level* best = nullptr;
    double bestHeight = -1e9;
    for (const Level& level : doc.levels) {
        // The strict comparison keeps the first of several levels with equal height.
        if (level.visible && level.height > bestHeight) {
            best = &level;
            bestHeight = level.height;
        }
    }
    return best ? best->id : doc.activeLevel;
}

int ExtendConnector(const Piece& target, const CatalogEntry& entry) {
    const int count = entry.ConnectorCount();
    if (count >= 2 && target.JointAt(1).target < 0) return 1;
    for (int c = 0; c < count; ++c) {
        // Connector 1 was already found joined above. On a piece with four connectors where 1 and
        // 0 are joined, the result is 2.
        if (c == 1) continue;
        if (target.JointAt(c).target < 0) return c;
    }
    return -1;
}

int MeetingConnector(int d, const CatalogEntry& newEntry) {
    // A new piece with a single connector has no connector 1, so it meets every target connector
    // with its 0.
    return d == 0 && newEntry.ConnectorCount() >= 2 ? 1 : 0;
}

// Needs the turntable's final id, level and pose, because the stubs copy or derive theirs from
// them. The turntable's own joints are changed too, so a caller that drops the returned stubs
// would leave joints to pieces that do not exist.
std::vector<Piece> MakeTurntableStubs(LayoutDocument& doc, Piece& turntable) {
    const TrackCatalog& catalog = GetTrackCatalog();
    const CatalogEntry* stubEntry = catalog.Find(kTurntableStubArticle);
    const CatalogEntry* tableEntry = catalog.Find(kTurntableArticle);
    std::vector<Piece> stubs;
    if (turntable.article != kTurntableArticle || !stubEntry || !tableEntry) return stubs;
    for (int m : kTurntableStubConnectors) {
        // A spoke the drop has just joined to the layout keeps that joint.
        if (m >= tableEntry->ConnectorCount() || turntable.JointAt(m).target >= 0) continue;
        const ConnectorPose spoke = turntable.ConnectorWorldPose(*tableEntry, m);
        // The stub is posed backwards from the joint: its connector 0 is made to meet the spoke,
        // and its origin follows from that.
        Piece stub = StandInPiece(*stubEntry, PoseForConnector(*stubEntry, 0, spoke));
        stub.id = doc.nextId++;
        SetJoint(stub, 0, turntable.id, m);
        stub.level = turntable.level;
        stub.z = turntable.z;
        stub.grade = 0.0;
        stub.free = true;
        SetJoint(turntable, m, stub.id, 0);
        stubs.push_back(std::move(stub));
    }
    return stubs;
}

void AlignRoundhouse(const std::vector<SceneryItem>& placed, SceneryItem& item, double roundhouseDepth) {
    if (item.item != kRoundhouseItem) return;
    const SceneryItem* nearest = nullptr;
    double nearestDistance = 0.0;
    for (const SceneryItem& other : placed) {
        if (other.item != kTurntableItem) continue;
        const double d = std::hypot(other.x - item.x, other.y - item.y);
        if (!nearest || d < nearestDistance) {
            nearest = &other;
            nearestDistance = d;
        }
    }
    // A distance of exactly kRoundhouseReach already counts as out of reach.
    if (!nearest || nearestDistance >= kRoundhouseReach) return;
    // A heading of 50 is 4.17 steps, rounds to 4 and becomes 48.
    const double a = std::round(item.heading / kRoundhouseStep) * kRoundhouseStep;
    const double r = roundhouseDepth / 2.0 + kRoundhouseOffset;
    const double rad = a * std::numbers::pi / 180.0;
    item.heading = a;
    // The centre is set from the turntable, not from the drop point. With a depth of 300 r is 150
    // + 349.6 = 499.6, so at heading 0 the roundhouse lands at the turntable's x and 499.6 above
    // its y value.
    item.x = nearest->x - r * std::sin(rad);
    item.y = nearest->y + r * std::cos(rad);
}

std::vector<int32_t> MissingBlockLevels(const LayoutDocument& doc, const std::vector<Piece>& pieces,
                                        const std::vector<SceneryItem>& items) {
    // The set drops duplicate ids and yields them in ascending order.
    std::set<int32_t> used;
    for (const Piece& piece : pieces) used.insert(piece.level);
    for (const SceneryItem& item : items) used.insert(item.level);
    std::vector<int32_t> missing;
    for (int32_t id : used)
        if (!doc.FindLevel(id)) missing.push_back(id);
    return missing;
}

bool IsFinitePose(const Pose& pose) {
    return std::isfinite(pose.x) && std::isfinite(pose.y) && std::isfinite(pose.heading);
}

bool AddBlock(LayoutDocument& doc, const std::vector<Piece>& pieces, const std::vector<SceneryItem>& items,
              const Pose& at) {
    auto place = [&at](auto& record) {
        const Point2d p = at.LocalToWorld(Point2d{record.x, record.y});
        record.x = p.x;
        record.y = p.y;
        record.heading += at.heading;
        return IsFinitePose(Pose{record.x, record.y, record.heading});
    };
    // Turning or moving a far block can overflow a position: such a block is not
    // placed, so no number that cannot be saved enters the layout.
    std::vector<Piece> copies = pieces;
    std::vector<SceneryItem> itemCopies = items;
    for (Piece& piece : copies)
        if (!place(piece)) return false;
    for (SceneryItem& item : itemCopies)
        if (!place(item)) return false;

    // Levels are not in undo snapshots, so they are added before the step.
    for (int32_t id : MissingBlockLevels(doc, pieces, items)) {
        Level level;
        // The new level takes the id the block already uses, so the level fields of the copies
        // need no renumbering.
        level.id = id;
        level.name = "Level " + std::to_string(id);
        level.visible = true;
        level.height = 0.0;
        level.trackcolor = false;
        level.r = level.g = level.b = 180;
        doc.levels.push_back(level);
    }
    doc.PushUndo();
    doc.ClearSelection();

    std::map<int32_t, int32_t> newIds;
    // All new ids are handed out before any joint is rewritten, since a joint may point to a piece
    // later in the list. With nextId 40, pieces 5 and 9 become 40 and 41, and a joint from 5 to 9
    // then targets 41.
    for (Piece& piece : copies) {
        const int32_t newId = doc.nextId++;
        newIds.emplace(piece.id, newId);
        piece.id = newId;
        piece.selected = true;
    }
    for (Piece& piece : copies) {
        for (Joint& joint : piece.joints) {
            if (joint.target < 0) continue;
            const auto found = newIds.find(joint.target);
            // A joint to a piece the block does not hold would point at
            // whatever layout piece happens to carry that id.
            joint = found != newIds.end() ? Joint{found->second, joint.tconn} : Joint{};
        }
        doc.pieces.push_back(std::move(piece));
    }
    for (SceneryItem& item : itemCopies) {
        // Items draw from the same counter as pieces, so the ids given out here do not collide.
        item.id = doc.nextId++;
        item.selected = false;
        doc.sceneryItems.push_back(std::move(item));
    }
    return true;
}
