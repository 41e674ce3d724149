/*
 * Puts new track, scenery, helixes and copied blocks on the canvas. A Begin method stores what is
 * to be placed, sets its mode flag and a starting position, and EnterPlacementMode then takes
 * focus and pointer; CancelPlacement undoes this for whichever mode is running. While a track
 * piece is the ghost, UpdateGhostPosition follows the mouse and looks for a connector to snap to.
 * PlaceFromPalette starts such a ghost when no piece is selected, and otherwise attaches the new
 * piece straight to a selected one, joining both sides by id.
 */
#include "canvas/CanvasHits.h"
#include "canvas/CanvasEditor.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"
#include "canvas/DropRules.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"

namespace {

// Where every ghost appears until the mouse moves over the canvas.
const wxPoint kPlacementStartPixel(300, 200);

}  // namespace

// The start is kept as a pixel and converted at each call, so the ghost appears at the same spot
// on screen rather than at a fixed layout position.
Point2d CanvasEditor::PlacementStart() const {
    return ScreenToWorld(kPlacementStartPixel);
}

// Common last step of the Begin methods. The pointer captured here stays captured until it is
// released, which CancelPlacement does.
void CanvasEditor::EnterPlacementMode() {
    window_.TakeFocus();
    window_.CapturePointer();
    window_.RepaintOverlay();
}

// An article the catalog lacks is dropped before any state changes, so a mode already running is
// left as it was.
void CanvasEditor::BeginPiecePlacement(const std::string& article) {
    if (article.empty() || !GetTrackCatalog().Find(article)) return;
    placingPiece = true;
    ghostArticle = article;
    const Point2d start = PlacementStart();
    ghostX = start.x;
    ghostY = start.y;
    ghostHeading = 0.0;
    EnterPlacementMode();
}

void CanvasEditor::BeginSceneryPlacement(const std::string& sceneryId) {
    if (sceneryId.empty() || !GetSceneryCatalog().Find(sceneryId)) return;
    placingScenery = true;
    placingPiece = false;
    placingHelix = false;
    ghostSceneryId = sceneryId;
    const Point2d start = PlacementStart();
    sceneryGhostX = start.x;
    sceneryGhostY = start.y;
    sceneryGhostHeading = 0.0;
    EnterPlacementMode();
}

// The kit id is tested only for being empty, without a catalog lookup, and the ghost gets a
// position but no heading.
void CanvasEditor::BeginHelixPlacement(const std::string& kitId) {
    if (kitId.empty()) return;
    placingHelix = true;
    placingPiece = false;
    placingScenery = false;
    ghostHelixKit = kitId;
    const Point2d start = PlacementStart();
    helixGhostX = start.x;
    helixGhostY = start.y;
    EnterPlacementMode();
}

// Either list may be empty but not both. The lists are taken by value and moved into the members,
// so the block no longer depends on the caller's selection or clipboard.
void CanvasEditor::BeginBlockPlacement(std::vector<Piece> pieces, std::vector<SceneryItem> items) {
    if (pieces.empty() && items.empty()) return;
    placingBlock = true;
    placingPiece = false;
    placingScenery = false;
    placingHelix = false;
    blockPieces = std::move(pieces);
    blockScenery = std::move(items);
    blockGhostHeading = 0.0;
    const Point2d start = PlacementStart();
    blockGhostX = start.x;
    blockGhostY = start.y;
    EnterPlacementMode();
}

// The position is stored before the catalog lookup, so it follows the mouse even when the article
// is unknown and no snapping can be worked out.
void CanvasEditor::UpdateGhostPosition(const wxPoint& mouse) {
    const Point2d at = ScreenToWorld(mouse);
    ghostX = at.x;
    ghostY = at.y;
    const TrackCatalog& catalog = GetTrackCatalog();
    const CatalogEntry* entry = catalog.Find(ghostArticle);
    if (!entry) return;
    const LayoutDocument& doc = Doc();
    // Clearing the target matters here: one found before snapping was switched off would otherwise
    // stay in force.
    if (!doc.snapToConnectors) {
        ghostSnap = SnapTarget{};
        return;
    }
    // Pieces on hidden levels are left out, so the ghost cannot snap to something the user does
    // not see. The pointers refer into the document and serve this one search.
    std::vector<const Piece*> visible;
    visible.reserve(doc.pieces.size());
    for (const Piece& piece : doc.pieces)
        if (IsLevelVisible(doc, piece.level)) visible.push_back(&piece);
    ghostSnap = FindSnapTarget(*entry, Pose{ghostX, ghostY, ghostHeading}, visible, catalog);
}

void CanvasEditor::CancelPlacement() {
    window_.ReleasePointer();
    placingPiece = false;
    placingScenery = false;
    placingHelix = false;
    placingBlock = false;
    blockPieces.clear();
    blockScenery.clear();
    ghostHelixKit.clear();
    ghostSnap = SnapTarget{};
    window_.RepaintOverlay();
}

// Nothing is added if a lookup fails, the target has no connector to extend or the track systems
// differ. Those checks come before AddPiece, so the piece list is untouched on these paths.
void CanvasEditor::PlaceFromPalette(const std::string& article) {
    LayoutDocument& doc = Doc();
    const std::vector<Piece*> selected = doc.SelectedPieces();
    if (selected.empty()) {
        BeginPiecePlacement(article);
        return;
    }
    // With several pieces selected the highest id wins: of 4, 9 and 7 it is piece 9.
    Piece* target = *std::max_element(selected.begin(), selected.end(),
                                      [](const Piece* a, const Piece* b) { return a->id < b->id; });
    const TrackCatalog& catalog = GetTrackCatalog();
    const CatalogEntry* targetEntry = catalog.Find(target->article);
    const CatalogEntry* entry = catalog.Find(article);
    if (!targetEntry || !entry) return;

    // Gives the target one joint slot per catalog connector before its joints are examined or
    // written by connector index.
    target->joints.resize(targetEntry->connectors.size(), Joint{});
    const int d = ExtendConnector(*target, *targetEntry);
    if (d < 0) return;
    const int k = MeetingConnector(d, *entry);
    if (!ConfirmSystemsMeet(entry->ConnectorSystem(k), targetEntry->ConnectorSystem(d))) return;

    // The pose is derived backwards from the joint: connector k of the new piece is put on
    // connector d of the target, and the piece's own position follows from that.
    Piece piece = StandInPiece(*entry, PoseForConnector(*entry, k, target->ConnectorWorldPose(*targetEntry, d)));
    piece.level = target->level;
    piece.z = target->z;
    // Kept as an id because adding a piece may move the records, after which the target pointer
    // must not be used.
    const int32_t targetId = target->id;
    const int32_t n = doc.AddPiece(std::move(piece));
    if (JoinNewPiece(n, k, targetId, d)) {
        // Selecting the new piece makes it the target of the next palette click, so repeated
        // clicks build a chain.
        doc.ClearSelection();
        doc.FindPiece(n)->selected = true;
        InheritGradeOnJoin(*doc.FindPiece(n), targetId, d, k);
    }
    host_.RefreshProperties();

    // If a second piece was added, it becomes the selected end of the chain instead of the first.
    if (const int32_t copy = AddPairCopy(n, *entry); copy >= 0) {
        doc.ClearSelection();
        doc.FindPiece(copy)->selected = true;
        host_.RefreshProperties();
    }
    host_.MarkModified();
    ShowPieceCount();
    window_.RepaintPlan();
}

bool CanvasEditor::ConfirmSystemsMeet(int32_t newSystem, int32_t otherSystem) {
    if (newSystem == otherSystem) return true;
    window_.ShowMessage("Incompatible Track Systems", wxString::FromUTF8(IncompatibleSystemsMessage(newSystem, otherSystem)),
                        BoxIcon::Warning, BoxParent::MainWindow);
    return false;
}

// A joint is recorded on both pieces. Both are looked up before either is written, so a missing
// piece cannot leave a one-sided joint.
bool CanvasEditor::JoinNewPiece(int32_t newId, int newConnector, int32_t targetId, int targetConnector) {
    LayoutDocument& doc = Doc();
    Piece* added = doc.FindPiece(newId);
    Piece* target = doc.FindPiece(targetId);
    if (!added || !target) return false;
    SetJoint(*added, newConnector, targetId, targetConnector);
    SetJoint(*target, targetConnector, newId, newConnector);
    return true;
}

// Adds a second piece for entries sold as a pair, with its connector 0 on connector 1 of the
// first. Returns -1 when the entry is no pair, has fewer than two connectors or connector 1 is
// already taken.
int32_t CanvasEditor::AddPairCopy(int32_t pieceId, const CatalogEntry& entry) {
    LayoutDocument& doc = Doc();
    const Piece* first = doc.FindPiece(pieceId);
    if (!first || !entry.pair || entry.ConnectorCount() < 2 || first->JointAt(1).target >= 0) return -1;
    Piece copy = StandInPiece(entry, PoseForConnector(entry, 0, first->ConnectorWorldPose(entry, 1)));
    copy.level = first->level;
    // The copy belongs to the same user action and shares its undo snapshot, so one
    // Undo takes back both pieces.
    const int32_t copyId = copy.id = doc.nextId++;
    // Growing the list may move its records, so the first piece is not read through its pointer
    // after this; the join finds both by id.
    doc.pieces.push_back(std::move(copy));
    if (JoinNewPiece(copyId, 0, pieceId, 1)) InheritGradeOnJoin(*doc.FindPiece(copyId), pieceId, 1, 0);
    return copyId;
}

void CanvasEditor::ShowPieceCount() {
    host_.SetStatusText(wxString::Format("Pieces: %zu", Doc().pieces.size()), 1);
}
