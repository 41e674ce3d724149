/*
 * Turns a placement ghost into records of the document when it is dropped. Each drop first
 * releases the pointer, then checks that the ghost still has something to place; a refused drop
 * ends the placement mode. A dropped piece is stored first and only then joined, graded and given
 * its turntable stubs, because those steps find it by its id. Host and window are told last, when
 * the document is complete.
 */
#include "canvas/CanvasHits.h"
#include "canvas/CanvasEditor.h"
#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"
#include "canvas/CanvasView.h"
#include "canvas/DropRules.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "tools/GradeRules.h"

void CanvasEditor::InheritGradeOnJoin(Piece& joined, int32_t neighbourId, int neighbourConnector, int ownConnector) {
    // The host's selection display is refreshed only when the grade rule reports true.
    if (ApplyGradeOnJoin(Doc(), joined, neighbourId, neighbourConnector, ownConnector))
        host_.UpdateSelection();
}

void CanvasEditor::DropPiece() {
    window_.ReleasePointer();
    LayoutDocument& doc = Doc();
    const TrackCatalog& catalog = GetTrackCatalog();
    const CatalogEntry* entry = catalog.Find(ghostArticle);
    if (!entry) {
        CancelPlacement();
        return;
    }
    const bool snapped = ghostSnap.found;
    const Pose ghost{ghostX, ghostY, ghostHeading};
    // Tests the pose that will really be used: the snap's when there is one, else the free
    // ghost's.
    if (!IsFinitePose(snapped ? Pose{ghostSnap.x, ghostSnap.y, ghostSnap.heading} : ghost)) {
        CancelPlacement();
        return;
    }
    // Asked before anything is added, so a refusal leaves the document as it was.
    if (!snapped && doc.snapToConnectors) {
        const TrackSystemMismatch mismatch = CheckTrackSystemsAtJoints(*entry, ghost, doc.pieces, catalog);
        if (mismatch.mismatch && !ConfirmSystemsMeet(mismatch.newSystem, mismatch.otherSystem)) {
            CancelPlacement();
            return;
        }
    }

    Piece piece = StandInPiece(*entry, snapped ? Pose{ghostSnap.x, ghostSnap.y, ghostSnap.heading} : ghost);
    doc.EnsureDefaultLevel();
    // Looked up by id and possibly null, in which case a snapped piece goes on the active level.
    // The pointer is not used after AddPiece, since adding a record may move the others in memory;
    // the new piece is likewise fetched by its id each time.
    const Piece* neighbour = snapped ? doc.FindPiece(ghostSnap.targetPiece) : nullptr;
    if (neighbour) {
        piece.level = neighbour->level;
        piece.z = neighbour->z;
    } else {
        piece.level = snapped ? doc.activeLevel : PlacementLevelId(doc);
        piece.z = DeckHeight(doc, piece.level);
    }
    const int32_t n = doc.AddPiece(std::move(piece));

    // The stubs are not added yet, so a count of 1 means this piece is alone in the layout.
    if (entry->system == kMarklinZ && doc.pieces.size() == 1) SetActualSizeView();
    if (snapped && JoinNewPiece(n, ghostSnap.ownConnector, ghostSnap.targetPiece, ghostSnap.targetConnector))
        InheritGradeOnJoin(*doc.FindPiece(n), ghostSnap.targetPiece, ghostSnap.targetConnector,
                           ghostSnap.ownConnector);
    // The stubs share the turntable's undo step.
    for (Piece& stub : MakeTurntableStubs(doc, *doc.FindPiece(n))) doc.pieces.push_back(std::move(stub));

    placingPiece = false;
    ghostSnap = SnapTarget{};
    AddPairCopy(n, *entry);

    host_.MarkModified();
    ShowPieceCount();
    // Cleared after the stubs and the pair copy are in, so that only the dropped piece ends up
    // selected.
    doc.ClearSelection();
    doc.FindPiece(n)->selected = true;
    host_.RefreshProperties();
    window_.RepaintPlan();
}

void CanvasEditor::DropScenery() {
    window_.ReleasePointer();
    const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(ghostSceneryId);
    if (!entry) {
        placingScenery = false;
        window_.RepaintOverlay();
        return;
    }
    if (!IsFinitePose(Pose{sceneryGhostX, sceneryGhostY, sceneryGhostHeading})) {
        placingScenery = false;
        window_.RepaintOverlay();
        return;
    }
    LayoutDocument& doc = Doc();
    SceneryItem item;
    item.item = ghostSceneryId;
    item.x = sceneryGhostX;
    item.y = sceneryGhostY;
    item.heading = sceneryGhostHeading;
    AlignRoundhouse(doc.sceneryItems, item, entry->depth);
    doc.EnsureDefaultLevel();
    item.level = PlacementLevelId(doc);

    doc.ClearSelection();
    // Must come before the id is taken and the item stored, so that undoing removes the item.
    doc.PushUndo();
    item.id = doc.nextId++;
    item.selected = true;
    doc.sceneryItems.push_back(std::move(item));

    placingScenery = false;
    host_.MarkModified();
    ShowPieceCount();
    window_.RepaintPlan();
}

void CanvasEditor::DropBlock() {
    window_.ReleasePointer();
    placingBlock = false;
    if (blockPieces.empty() && blockScenery.empty()) {
        window_.RepaintOverlay();
        return;
    }
    const bool added = AddBlock(Doc(), blockPieces, blockScenery, Pose{blockGhostX, blockGhostY, blockGhostHeading});
    // Emptied even when AddBlock gives false, so a later drop cannot place the same block again.
    blockPieces.clear();
    blockScenery.clear();
    if (!added) {
        window_.RepaintOverlay();
        return;
    }
    host_.MarkModified();
    ShowPieceCount();
    host_.RefreshProperties();
    window_.RepaintPlan();
}
