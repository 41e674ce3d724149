#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "canvas/TrackSystemNames.h"
#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Point2d.h"
#include "model/Snapping.h"
#include "render2d/PlanRenderer.h"
#include "render2d/ViewTransform.h"

class LayoutDocument;
class MainFrame;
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

// The 2D editor of the layout. It owns no document data: every read and edit
// goes to the main window's document, and every id is looked up on each use.
class CanvasPanel : public wxPanel {
public:
    CanvasPanel(wxWindow* parent, MainFrame* frame);
    ~CanvasPanel() override;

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

    // Painting.
    void DrawRulers(wxDC& dc);
    void DrawSceneryHandles(wxDC& dc, int32_t itemId);
    // Everything drawn over the kept plan: handles, band, tools in progress,
    // snap rings, ghosts and the rotation read-out.
    void DrawOverlays(wxDC& dc);
    // Every repaint through Refresh draws the plan again: the layout, the view
    // or the size may have changed.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Repaints only the overlays over the kept plan (ghosts, band, pointer feedback).
    void RefreshOverlay();
    // How often a paint had to draw the plan itself rather than reuse it.
    unsigned PlanDrawCount() const { return planDraws_; }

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

    MainFrame* frame = nullptr;
    PlanRenderer renderer;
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
    wxTimer* flashTimer = nullptr;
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

private:
    LayoutDocument& Doc() const;
    // Sets the view transform and repaints.
    void SetView(const ViewTransform& view);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void SkipEvent(wxMouseEvent& event);

    void CaptureMouseOnce();
    void ReleaseMouseIfHeld();
    void StartPan(const wxPoint& p);
    void EndPan();

    // The plan and the rulers into plan_.
    void DrawPlanLayer(const wxSize& size);
    void DrawGradeRunStatus();
    void DrawPolygonInProgress(wxDC& dc);
    void DrawMeasurementInProgress(wxDC& dc);
    void DrawElevationRun(wxDC& dc);
    void DrawHelixGhost(wxDC& dc);
    void DrawRotationReadout(wxDC& dc);

    Point2d PlacementStart() const;
    // Starts a placement mode: keyboard focus, mouse capture, repaint.
    void EnterPlacementMode();
    // False, after the "Incompatible Track Systems" box, when the two differ.
    bool ConfirmSystemsMeet(int32_t newSystem, int32_t otherSystem);
    // Joins a new piece to a placed one both ways; false when either is gone.
    bool JoinNewPiece(int32_t newId, int newConnector, int32_t targetId, int targetConnector);
    // The second piece of an article sold as a pair, hung on connector 1 of the
    // first when that is open; its id, or -1 when none was added.
    int32_t AddPairCopy(int32_t pieceId, const CatalogEntry& entry);
    void ShowPieceCount();

    wxBitmap plan_;  // the drawn plan and rulers, kept while only overlays change
    bool planValid_ = false;
    unsigned planDraws_ = 0;

    wxDECLARE_EVENT_TABLE();
};
