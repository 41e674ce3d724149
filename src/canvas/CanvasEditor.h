#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "canvas/CanvasHost.h"
#include "canvas/CanvasWindow.h"
#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Point2d.h"
#include "model/Snapping.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;
struct SceneryCatalogEntry;

// A position and heading remembered at the start of a move or a turn.
struct PoseOrigin {
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
};

struct HelixOrigin {
    int32_t helixId = -1;
    double cx = 0.0;
    double cy = 0.0;
};

// One mouse event as the editing core sees it: the pixel position, the
// modifiers and buttons the event carries, and the two states read from the
// toolkit (the middle button's global state, Space held).
struct PointerRecord {
    wxPoint position{0, 0};
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool leftDown = false;
    bool middleDown = false;  // by the event or the toolkit's global mouse state
    bool rightDown = false;
    bool spaceHeld = false;
    int wheelRotation = 0;
    bool wheelHorizontal = false;
};

struct KeyRecord {
    int code = 0;
};

// Key codes the canvas acts on.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 127;
inline constexpr int kKeyPadEnter = 370;

// Tool-bar tools a canvas tool releases when it ends.
inline constexpr int kMeasureToolId = 2014;
inline constexpr int kPolygonToolId = 2015;

// Reads a typed number (surrounding blanks allowed); false for anything else,
// NaN and infinity included.
bool ReadFiniteNumber(const wxString& text, double& value);

// The items of the menu on a right-clicked piece, from the selection after the
// click: Autofill Gap and Fill with Flex Track for two pieces (when the tools
// can), End Grade for one graded piece that was clicked, and always Copy.
std::vector<CanvasMenuItem> PieceMenuItems(size_t selectedPieces, bool clickedGraded, bool autofillSolves,
                                           bool flexFits);

// The 2D editor of the layout without its window: it is fed pointer and key
// records and changes the host's document. It owns no document data: every
// id refers to a record of the host's document and is looked up on each use.
// Handlers return false where the window should pass the event on.
class CanvasEditor {
public:
    CanvasEditor(CanvasHost& host, CanvasWindow& window);
    virtual ~CanvasEditor() = default;
    CanvasEditor(const CanvasEditor&) = delete;
    CanvasEditor& operator=(const CanvasEditor&) = delete;

    // View.
    ViewTransform View() const { return ViewTransform{zoom, offsetX, offsetY}; }
    // Layout millimetres under a canvas pixel.
    Point2d ScreenToWorld(const wxPoint& p) const;
    void ResetView();
    void SetActualSizeView();
    void ZoomAboutCentre(double factor);
    void ZoomToFit();
    void SetShowGrid(bool show);

    // Hit tests: a record id (or handle index) under a canvas pixel, -1 for none.
    int32_t HitTestPiece(const wxPoint& p) const;
    int32_t HitTestHelix(const wxPoint& p) const;
    int32_t HitTestScenery(const wxPoint& p) const;
    int32_t GetResizableItemId() const;
    Point2d GetResizeHandlePos(const SceneryItem& item, const SceneryCatalogEntry& entry, int handle) const;
    int HitTestResizeHandle(const wxPoint& p, int32_t itemId) const;
    int32_t HitTestLabel(const wxPoint& p) const;
    // part: 0 none, 1 the line, 2 the length text.
    int32_t HitTestMeasurement(const wxPoint& p, int* part = nullptr) const;
    int32_t HitTestShape(const wxPoint& p) const;

    // Placement modes: the palette's entry points.
    void BeginPiecePlacement(const std::string& article);
    void BeginHelixPlacement(const std::string& kitId);
    void BeginSceneryPlacement(const std::string& sceneryId);
    void BeginBlockPlacement(std::vector<Piece> pieces, std::vector<SceneryItem> items);
    void PlaceFromPalette(const std::string& article);
    void UpdateGhostPosition(const wxPoint& mouse);
    void CancelPlacement();
    bool IsPlacing() const { return placingPiece || placingScenery || placingHelix || placingBlock; }

    // Drops of the placement ghosts.
    void DropPiece();
    void DropScenery();
    void DropBlock();
    // Height and grade for a piece just joined to a neighbour.
    void InheritGradeOnJoin(Piece& joined, int32_t neighbourId, int neighbourConnector, int ownConnector);

    // The Elevation Wizard hands its picks to the canvas (mode 1 Set Grade, 2 Set Target Height).
    void BeginElevationPick(int mode);
    // Handlers of the track tools' context-menu items: Autofill Gap... (6001),
    // End Grade (6002) and Fill with Flex Track (6003).
    void OnAutofillGap();
    void OnEndGrade(int32_t pieceId);
    void OnFillWithFlex();

    // Selection helpers.
    int32_t HitTestLevelOutline(const wxPoint& p) const;
    // Refits flex track joined at both ends to a moved or turned neighbour;
    // committing cuts loose what no longer fits.
    void RefitFlexTracks(bool commit);

    // The canvas's own clipboard.
    void CopySelection();
    void Paste(const wxPoint& p);
    void OnCopy() { CopySelection(); }
    void OnCopyShape(int32_t shapeId);
    void OnPaste(const wxPoint& p) { Paste(p); }
    // The keys Ctrl+C and Ctrl+V while the canvas has the keyboard focus: Copy
    // as the context menu's Copy does (a selected shape included), and Paste at
    // the pointer when it is over the canvas, else at the canvas's centre.
    void OnCopyKey();
    void OnPasteKey(const std::optional<wxPoint>& pointer);
    bool ClipboardEmpty() const { return clipPieces.empty() && clipScenery.empty() && !clipHasShape; }

    // Deleting, with the helix and tunnel guard shared with rotation.
    void OnDeleteKey() { DeleteSelection(); }
    void DeleteSelection();
    // True when nothing selected is locked; otherwise shows why and gives false.
    bool CheckLocks(const char* verb, const char* pastParticiple);
    // One rotation step of the selection (Alt + right button).
    void RotateSelection(bool clockwise);

    // Input.
    void OnLeftDown(const PointerRecord& event);
    bool OnLeftDClick(const PointerRecord& event);
    bool OnLeftUp(const PointerRecord& event);
    void OnRightDown(const PointerRecord& event);
    void OnRightUp(const PointerRecord& event);
    bool OnMotion(const PointerRecord& event);
    void OnMiddleDown(const PointerRecord& event);
    void OnMiddleUp(const PointerRecord& event);
    bool OnMouseWheel(const PointerRecord& event);
    bool OnKeyDown(const KeyRecord& event);
    // The window lost the pointer (to a modal box, say): every grab and drag
    // ends as its release would end it.
    void OnPointerLost();
    // The flash timer of a snapped rotation fired.
    void OnFlashTimer();

    double zoom = 0.4;
    double offsetX = 60.0;
    double offsetY = 60.0;

    bool placingPiece = false;
    std::string ghostArticle;
    double ghostX = 0.0, ghostY = 0.0, ghostHeading = 0.0;
    SnapTarget ghostSnap;
    bool placingScenery = false;
    std::string ghostSceneryId;
    double sceneryGhostX = 0.0, sceneryGhostY = 0.0, sceneryGhostHeading = 0.0;
    bool placingHelix = false;
    std::string ghostHelixKit;
    double helixGhostX = 0.0, helixGhostY = 0.0;
    bool placingBlock = false;
    std::vector<Piece> blockPieces;
    std::vector<SceneryItem> blockScenery;
    double blockGhostX = 0.0, blockGhostY = 0.0, blockGhostHeading = 0.0;

    bool panning = false;
    bool spacePanning = false;
    bool skipNextLeftDown = false;
    wxPoint panStart{0, 0};
    double panStartOffsetX = 0.0, panStartOffsetY = 0.0;
    bool movingSelection = false;
    bool movePending = false;
    wxPoint pressPoint{0, 0};
    bool draggingLabel = false;
    int32_t dragLabelId = -1;
    double labelGrabDX = 0.0, labelGrabDY = 0.0;
    double moveAnchorX = 0.0, moveAnchorY = 0.0;
    std::vector<PoseOrigin> moveOrigins;
    std::vector<HelixOrigin> helixOrigins;
    SnapTarget dragSnap;
    int32_t dragSnapPieceId = -1;
    std::vector<Piece> clipPieces;
    std::vector<SceneryItem> clipScenery;
    Shape clipShape;
    bool clipHasShape = false;
    bool rubberBanding = false;
    wxPoint bandStart{0, 0}, bandEnd{0, 0};
    bool draggingLevelOutline = false;
    int32_t dragLevelId = -1;
    double levelDragStartX = 0.0, levelDragStartY = 0.0;
    std::vector<Point2d> levelOutlineOrigin;
    bool measuring = false;
    double measureStartX = 0.0, measureStartY = 0.0;
    double measureEndX = 0.0, measureEndY = 0.0;
    int32_t draggingMeasurement = 0;
    int32_t dragMeasurementId = -1;
    double measureDragStartX = 0.0, measureDragStartY = 0.0;
    double measurementOrigin[6] = {0, 0, 0, 0, 0, 0};
    bool drawingPolygon = false;
    std::vector<Point2d> polygonPoints;
    double polygonCursorX = 0.0, polygonCursorY = 0.0;
    bool polygonNearStart = false;
    bool draggingShape = false;
    int32_t dragShapeId = -1;
    double shapeDragStartX = 0.0, shapeDragStartY = 0.0;
    std::vector<Point2d> shapeOrigin;
    bool rotating = false;
    wxPoint rotatePress{0, 0};
    double rotateCentreX = 0.0, rotateCentreY = 0.0;
    double rotateStartAngle = 0.0;
    std::vector<PoseOrigin> rotateOrigins;
    std::vector<std::vector<Point2d>> rotateShapeOrigins;
    double rotateAngle = 0.0;
    bool rotateSnapped = false;
    int32_t rotateHelixId = -1;
    double rotateHelixHeading = 0.0;
    bool resizingScenery = false;
    int32_t resizeItemId = -1;
    int32_t resizeHandle = -1;
    double resizeAnchorX = 0.0, resizeAnchorY = 0.0;
    double resizeStartScaleX = 1.0, resizeStartScaleY = 1.0;
    double resizeStartX = 0.0, resizeStartY = 0.0, resizeStartHeading = 0.0;
    int32_t elevationPick = 0;
    int32_t elevationMode = 0;
    int32_t elevationPieceId = -1;
    int32_t elevationEnd = -1;
    ConnectorPose elevationStart;
    double elevationCursorX = 0.0, elevationCursorY = 0.0;

    // The graded-track move question was answered Yes: not asked again while
    // the program runs.
    inline static bool gradedMoveWarned = false;

protected:
    LayoutDocument& Doc() const { return host_.Document(); }
    CanvasHost& Host() const { return host_; }
    CanvasWindow& Window() const { return window_; }
    // Sets the view transform and repaints.
    void SetView(const ViewTransform& view);

private:
    void StartPan(const wxPoint& p);
    void EndPan();
    Point2d PlacementStart() const;
    // Starts a placement mode: keyboard focus, pointer capture, repaint.
    void EnterPlacementMode();
    // False, after the "Incompatible Track Systems" box, when the two differ.
    bool ConfirmSystemsMeet(int32_t newSystem, int32_t otherSystem);
    // Joins a new piece to a placed one both ways; false when either is gone.
    bool JoinNewPiece(int32_t newId, int newConnector, int32_t targetId, int targetConnector);
    // The second piece of an article sold as a pair, hung on connector 1 of the
    // first when that is open; its id, or -1 when none was added.
    int32_t AddPairCopy(int32_t pieceId, const CatalogEntry& entry);
    void ShowPieceCount();

    // Left-button branches.
    void PressElevationEnd(const wxPoint& p, const Point2d& at);
    void PressElevationRunEnd(const Point2d& at);
    void PressMeasure(const Point2d& at);
    void PressPolygon(const Point2d& at);
    void GrabMeasurement(int32_t id, int part, const Point2d& at);
    void GrabShape(int32_t id, const Point2d& at);
    void GrabResizeHandle(int32_t itemId, int handle);
    void GrabLabel(int32_t id, const Point2d& at);
    void GrabLevelOutline(int32_t levelId, const Point2d& at);
    void PressPiece(int32_t id, const PointerRecord& event);
    void SelectPath(int32_t pressedId);
    void PressScenery(int32_t id, const PointerRecord& event);
    void PressEmpty(const PointerRecord& event);
    void FinishPolygon();
    void ResetPolygon();
    void EmptyClipboard();

    // Drags.
    // The release of every grab and drag; a lost pointer ends a band without selecting.
    bool EndPointerGrab(bool lost);
    void ResizeStep(const Point2d& at);
    void SelectInBand();

    // Moving the selection.
    void RecordMoveOrigins(const Point2d& anchor);
    void RecordPoseOrigins(std::vector<PoseOrigin>& origins);
    // False when a guard or the graded question stopped the move.
    bool StartMoveFromPiece();
    void MoveStep(const Point2d& at);
    void DropSelection();

    // Free rotation.
    void StartFreeRotation(const wxPoint& p);
    void FreeRotationStep(const wxPoint& p);
    void EndFreeRotation();
    // Degrees of a pixel about the rotation centre's whole pixel.
    double AngleAboutRotationCentre(const wxPoint& p) const;

    // Right button.
    void ShowPieceMenu(int32_t pieceId, const wxPoint& p);
    // Keys and wheel.
    void TurnSelectionByWheel(int rotation, bool fine);
    bool ConfirmGradedDelete();

    size_t rotatePieceOrigins_ = 0;  // pieces among rotateOrigins

    CanvasHost& host_;
    CanvasWindow& window_;
};
