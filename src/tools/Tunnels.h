#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/TunnelRecords.h"

// Automatic and manual tunnels: the portal search over joined track, the
// automatic pass over raised shapes and the Tunnel tool's decision. Plain
// functions over the document; the main window shows messages and redraws.

inline constexpr const char* kTunnelPortalItem = "tunnel_portal_single";

// A shape with at least 3 vertices and a height above its level.
bool IsRaisedShape(const Shape& shape);
// Room between the piece and the shape's top; 0 when the piece is more than 1 mm
// below the shape's base, or when the room is 1 mm or less.
double TunnelHeadroom(const LayoutDocument& doc, const Piece& piece, const Shape& shape);
// Headroom the automatic pass needs for track of a system.
double TunnelClearance(int32_t trackSystem);
// Midpoint between the world positions of connectors 0 and 1.
Point2d TunnelProbePoint(const Piece& piece, const CatalogEntry& entry);

using PieceIndex = std::unordered_map<int32_t, const Piece*>;
PieceIndex IndexPiecesById(const std::vector<Piece>& pieces);

// The context the two walks of one search share.
struct TunnelSearch {
    const PieceIndex& index;
    const TrackCatalog& catalog;
    std::set<int32_t> covered;
    Point2d probe;
    const Shape* shape = nullptr;
    const LayoutDocument& doc;
};

// Appends the piece's centre line in world coordinates from one connector to the
// other; a flex piece is its path sampled every 12 mm.
void PieceCentreLine(const Piece& piece, const CatalogEntry& entry, int from, int to, std::vector<Point2d>& out);

// The piece beyond a connector and the connector it is entered through: by its
// joint, by a joint of another piece pointing here, else by a free connector
// lying on this one. False, with both -1, when none.
bool NextPieceThroughJoint(const std::vector<Piece>& pieces, const PieceIndex& index, const Piece& piece,
                           int connector, int32_t& nextId, int32_t& nextConnector);

// Walks from a piece, entered through a connector, to where the track leaves
// the search's shape; true with the portal filled when it does within 512 pieces.
bool FindTunnelEntry(TunnelSearch& search, int32_t pieceId, int enterConnector, TunnelPortal& portal);

// Finds the raised shape the listed pieces lie deepest under and the two
// portals of the track through it. Changes nothing.
PortalPlacement ComputeTunnelPortals(const LayoutDocument& doc, const std::vector<int32_t>& pieceIds);
PortalPlacement ComputeTunnelPortals(const LayoutDocument& doc, const std::vector<int32_t>& pieceIds,
                                     const PieceIndex& index);

// What the Tunnel tool can do with the selected pieces.
TunnelQuery FindSelectedTunnel(const LayoutDocument& doc);

// A portal scenery item taking the next document id; not yet appended.
SceneryItem MakeTunnelPortal(LayoutDocument& doc, const TunnelPortal& portal);

// Appends the portals and a tunnel record for a successful search.
void AddTunnelFromPlacement(LayoutDocument& doc, const PortalPlacement& placement, bool automatic);

// Throws away every automatic tunnel with its portals and computes them again
// from the raised shapes. Takes no undo snapshot. True when a redraw is due:
// automatic tunnels existed before or the number of tunnels changed.
bool RebuildAutomaticTunnels(LayoutDocument& doc);

// What pressing the Tunnel tool did.
enum class TunnelToolOutcome {
    kNothing,  // not usable, or nothing changed
    kRefused,  // message to show; the document and undo stack are as before
    kRemoved,  // a manual tunnel was removed
    kPlaced,   // a manual tunnel was placed
};
struct TunnelToolResult {
    TunnelToolOutcome outcome = TunnelToolOutcome::kNothing;
    std::string message;
};

// The Tunnel tool: removes a manual tunnel, refuses an automatic one, or places
// a manual tunnel over the selection (one undo step).
TunnelToolResult ApplyTunnelTool(LayoutDocument& doc);

inline constexpr const char* kTunnelAutomaticRefusal =
    "This tunnel is created automatically from the raised shape over it, so it cannot be removed on its "
    "own.\n\nLower that shape below the tunnel height for its scale, or move it off the track, and the "
    "portals will disappear.";
