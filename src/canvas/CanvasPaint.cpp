/*
 * Paints the canvas from kept pictures, so that most of the work is copying rather than drawing.
 * Normally the plan is brought up to date in one bitmap, copied with the rulers into a second, and
 * shown. While a selection moves, a base picture without the moving records is drawn once, and
 * each frame adds those records and the rulers on top. Tool read-outs and ghosts go straight onto
 * the window's buffer last and are not kept. The validity flags and the remembered view tie these
 * steps together, so whoever changes a picture must also set the flags that depend on it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "model/LayoutDocument.h"
#include "canvas/CanvasHits.h"
#include "canvas/CanvasPanel.h"
#include "canvas/CanvasRulers.h"
#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "render2d/LengthText.h"
#include "render2d/PlanPrimitives.h"
#include "tools/BridgeProfiles.h"

namespace {

// In pixels, for both rulers; the overlays are not kept clear of this band.
constexpr int kRulerWidth = 20;
// How far the left ruler's figures can reach: a dozen characters of 7 points.
constexpr int kRulerZoneWidth = 140;

wxFont OverlayFont(int pointSize) {
    return wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_DEFAULT).Bold());
}

wxPen Pen(unsigned char r, unsigned char g, unsigned char b, int width = 1, wxPenStyle style = wxPENSTYLE_SOLID) {
    return wxPen(wxColour(r, g, b), width, style);
}

// The yellow ring over a connector that a snap will join.
void DrawSnapRing(wxDC& dc, const wxPoint& at) {
    dc.SetBrush(wxBrush(wxColour(255, 220, 0)));
    dc.SetPen(Pen(180, 120, 0, 2));
    dc.DrawCircle(at, 8);
}

void DrawTargetConnectorRing(wxDC& dc, const LayoutDocument& doc, int32_t pieceId, int connector,
                             const ViewTransform& view) {
    // A snap can name a piece that is no longer there or has no catalog entry; then nothing is
    // drawn.
    const Piece* target = doc.FindPiece(pieceId);
    const CatalogEntry* entry = target ? GetTrackCatalog().Find(target->article) : nullptr;
    if (!entry) return;
    const ConnectorPose pose = target->ConnectorWorldPose(*entry, connector);
    DrawSnapRing(dc, view.ToPixel(Point2d{pose.x, pose.y}));
}

// A read-out in a rounded box sized to the text plus padding.
void DrawTextBox(wxDC& dc, const wxString& text, const wxPoint& boxAt, const wxSize& padding, const wxPoint& textAt,
                 const wxBrush& brush, const wxPen& pen, const wxColour& textColour) {
    // Measured in the font the DC holds now, so callers must set their font before the call or the
    // box will not fit the text.
    const wxSize extent = dc.GetTextExtent(text);
    dc.SetBrush(brush);
    dc.SetPen(pen);
    dc.DrawRoundedRectangle(boxAt.x, boxAt.y, extent.GetWidth() + padding.GetWidth(),
                            extent.GetHeight() + padding.GetHeight(), 3);
    dc.SetTextForeground(textColour);
    dc.DrawText(text, textAt);
}

// Carries a pose given relative to a block into the plan: the point is turned and shifted with the
// block, and the headings add up, so a piece at 15 in a block at 90 ends up at 105.
Pose BlockPose(const Pose& block, double x, double y, double heading) {
    const Point2d p = block.LocalToWorld(Point2d{x, y});
    return Pose{p.x, p.y, block.heading + heading};
}

}  // namespace

// The paint DC is made before the size test, because wxWidgets expects one in each paint handler
// even when nothing is drawn. An empty window returns early, as no bitmap of that size can be
// made.
void CanvasPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0) return;
    if (movingPaint_) {
        // The base lasts for the whole drag unless it is marked invalid or the window changes
        // size; only the frame is composed for each paint.
        if (!dragBaseValid_ || dragBase_.GetSize() != size) DrawDragBase(size);
        DrawDragFrame(size);
        dc.DrawBitmap(dragFrame_, 0, 0);
    } else {
        // Must come before UpdateScreen, which copies from the plan and relies on the list of
        // stale areas filled here.
        if (!planValid_ || plan_.GetSize() != size) UpdatePlan(size);
        UpdateScreen(size);
        dc.DrawBitmap(screen_, 0, 0);
    }
    DrawOverlays(dc);
}

// Copies the plan to the screen picture and puts the rulers over it. If size, view and units are
// unchanged, only the stale rectangles are copied; otherwise everything is.
void CanvasPanel::UpdateScreen(const wxSize& size) {
    const ViewTransform view = View();
    const int32_t units = Doc().units;
    const bool same = screenValid_ && screen_.IsOk() && screen_.GetSize() == size && screenView_.scale == view.scale &&
                      screenView_.offsetX == view.offsetX && screenView_.offsetY == view.offsetY &&
                      screenUnits_ == units;
    if (same && screenStale_.empty()) return;
    if (!screen_.IsOk() || screen_.GetSize() != size) screen_.Create(size);
    wxMemoryDC from(plan_);
    wxMemoryDC to(screen_);
    // The rulers' bands with the ends of their ticks, and the left ruler's
    // figures where they run out over the plan.
    const wxRect top(0, 0, size.GetWidth(), std::min(size.GetHeight(), kRulerWidth + 2));
    const wxRect left(0, 0, std::min(size.GetWidth(), kRulerZoneWidth), size.GetHeight());
    // With units or view changed the ruler figures change too, so the rulers are always drawn
    // again after a whole copy.
    bool rulers = !same;
    if (!same) {
        to.Blit(0, 0, size.GetWidth(), size.GetHeight(), &from, 0, 0);
    } else {
        for (const wxRect& rect : screenStale_) {
            to.Blit(rect.x, rect.y, rect.width, rect.height, &from, rect.x, rect.y);
            // A stale area away from both bands leaves the rulers alone: one starting at x = 300,
            // y = 200 touches neither the top 22 pixels nor the left 140.
            rulers = rulers || rect.Intersects(top) || rect.Intersects(left);
        }
        // The rulers are drawn again over the plan they cover, as a whole paint draws them.
        if (rulers)
            for (const wxRect& rect : {top, left}) to.Blit(rect.x, rect.y, rect.width, rect.height, &from, rect.x, rect.y);
    }
    if (rulers) DrawRulers(to);
    // Cleared only now that the areas are copied. The view and units kept below are what the next
    // call compares with.
    screenStale_.clear();
    screenValid_ = true;
    screenView_ = view;
    screenUnits_ = units;
}

// Brings the plan picture up to date by the cheapest way that works: redraw the changed area,
// shift the picture, or draw it whole. A change of zoom or size always means a whole drawing.
void CanvasPanel::UpdatePlan(const wxSize& size) {
    const bool sameFrame = planPictureOk_ && !wholePlanWanted_ && plan_.IsOk() && plan_.GetSize() == size &&
                           planView_.scale == zoom;
    PlanArea changed = PlanArea::None(size);
    // Compared in the view the picture was drawn with and not the current one, so the changed
    // areas fit the pixels as they stand. A false result means the difference cannot be handled by
    // area.
    if (!sameFrame || !drawnPlan_.Compare(Doc(), renderer, planView_, changed)) {
        DrawPlanLayer(size);
        return;
    }
    if (!changed.Empty()) {
        RedrawPlanArea(plan_, Doc(), planView_, changed);
        // These rectangles are in the old view. If a shift follows, it marks the whole screen
        // picture invalid, so they are never copied to the wrong place.
        for (const wxRect& rect : changed.Rects()) screenStale_.push_back(rect);
        lastPartialPixels_ = changed.Pixels();
        ++planDraws_;
    }
    // Done after the changed areas are redrawn, so that the shift carries a picture that already
    // matches the document.
    if ((planView_.offsetX != offsetX || planView_.offsetY != offsetY) && !ShiftPlan(size)) {
        DrawPlanLayer(size);
        return;
    }
    planValid_ = true;
}

// Redraws the given area of a picture in place. The view must be the one the rest of the picture
// was drawn with, or the area will not line up with its surroundings.
void CanvasPanel::RedrawPlanArea(wxBitmap& picture, const LayoutDocument& doc, const ViewTransform& view,
                                 const PlanArea& area) {
    // Drawn on a picture of the full size, not clipped, and only the area
    // copied: the toolkit cuts a path at a clip slightly otherwise than at the
    // picture's edge, which would leave odd pixels along the area's border.
    const wxSize size = picture.GetSize();
    // Same size as the picture, so a rectangle has the same coordinates in both. What the scratch
    // picture holds outside the area is old and is not copied.
    if (!planScratch_.IsOk() || planScratch_.GetSize() != size) planScratch_.Create(size);
    wxMemoryDC scratch(planScratch_);
    renderer.DrawLayoutPlan(scratch, doc, view, size, area);
    wxMemoryDC to(picture);
    for (const wxRect& rect : area.Rects()) to.Blit(rect.x, rect.y, rect.width, rect.height, &scratch, rect.x, rect.y);
}

// Draws the plan from nothing and resets the bookkeeping that goes with it. This is the fallback
// whenever an area redraw or a shift cannot be used.
void CanvasPanel::DrawPlanLayer(const wxSize& size) {
    if (!plan_.IsOk() || plan_.GetSize() != size) plan_.Create(size);
    wxMemoryDC dc(plan_);
    renderer.DrawLayoutPlan(dc, Doc(), View(), size);
    // Releases the bitmap from the DC, since wxWidgets allows a bitmap in only one memory DC at a
    // time.
    dc.SelectObject(wxNullBitmap);
    planView_ = View();
    // Keeps what was drawn and in which view, which later comparisons start from. The screen
    // picture is marked invalid because all of it may differ.
    drawnPlan_.Remember(Doc(), renderer, planView_);
    screenValid_ = false;
    planValid_ = true;
    planPictureOk_ = true;
    wholePlanWanted_ = false;
    ++planDraws_;
    ++wholePlanDraws_;
}

// Reuses the plan picture after a pan by copying it to its new place and drawing only the
// uncovered strips. Returns false, with nothing changed, when the pan is not exact in pixels or
// leaves no old picture in sight: an offset change of 12.0 can be shifted, 12.5 cannot.
bool CanvasPanel::ShiftPlan(const wxSize& size) {
    const double dx = offsetX - planView_.offsetX;
    const double dy = offsetY - planView_.offsetY;
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    // Only a whole-pixel shift of the same scale keeps the picture exact.
    if (!plan_.IsOk() || plan_.GetSize() != size || zoom != planView_.scale || dx != std::round(dx) ||
        dy != std::round(dy) || std::fabs(dx) >= w || std::fabs(dy) >= h)
        return false;
    const int sx = static_cast<int>(dx);
    const int sy = static_cast<int>(dy);
    // The shift goes into a second bitmap, as copying a picture onto an overlapping part of itself
    // could overwrite pixels before they are read.
    if (!planBack_.IsOk() || planBack_.GetSize() != size) planBack_.Create(size);
    {
        // The inner block ends both DCs here, so that RedrawPlanArea can select the back picture
        // into its own DC.
        wxMemoryDC from(plan_);
        wxMemoryDC to(planBack_);
        to.Blit(sx, sy, w, h, &from, 0, 0);
    }
    // The strips the shift uncovered: a column the full height, a row the full width.
    PlanArea strips = PlanArea::None(size);
    // With a width of 800, a shift of 30 uncovers x = 0 to 29 and a shift of -30 uncovers 770 to
    // 799. The rows below follow the same rule.
    if (sx != 0) strips.Add(wxRect(sx > 0 ? 0 : w + sx, 0, std::abs(sx), h));
    if (sy != 0) strips.Add(wxRect(0, sy > 0 ? 0 : h + sy, w, std::abs(sy)));
    if (!strips.Empty()) RedrawPlanArea(planBack_, Doc(), View(), strips);
    // The shifted picture becomes the plan, and the old one serves as the target of the next
    // shift.
    std::swap(plan_, planBack_);
    screenValid_ = false;
    planView_ = View();
    planValid_ = true;
    planPictureOk_ = true;
    return true;
}

namespace {

// Copies the document's settings and levels, and no records, into a scratch document.
void CopySettings(const LayoutDocument& from, LayoutDocument& to) {
    to.levels = from.levels;
    to.activeLevel = from.activeLevel;
    to.baseboard = from.baseboard;
    to.showBaseboard = from.showBaseboard;
    to.snapToConnectors = from.snapToConnectors;
    to.showGrid = from.showGrid;
    to.showLabels = from.showLabels;
    to.showRails = from.showRails;
    to.units = from.units;
    to.gridSpacing = from.gridSpacing;
    to.tunnels = from.tunnels;
}

}  // namespace

// Decides for both DrawDragBase and DrawMovingRecords which side a piece belongs to. Both must use
// this same test, or a piece would be drawn twice or not at all.
bool CanvasPanel::IsMovingPiece(const LayoutDocument& doc, const Piece& piece) const {
    if (piece.selected) return true;
    // Flex track joined to the selection is refitted while it moves.
    if (!piece.IsFlex()) return false;
    for (const Joint& joint : piece.joints)
        if (const Piece* other = joint.target >= 0 ? doc.FindPiece(joint.target) : nullptr; other && other->selected)
            return true;
    return false;
}

// Draws all that stays put during a drag. Labels, measurements and grade runs are part of this
// picture, so they are not drawn again for each frame.
void CanvasPanel::DrawDragBase(const wxSize& size) {
    const LayoutDocument& doc = Doc();
    LayoutDocument& base = *scratch_;
    // The scratch document is shared with DrawMovingRecords, so it is emptied before use. It is
    // emptied again at the end, which frees the copied records.
    base = LayoutDocument{};
    CopySettings(doc, base);
    base.labels = doc.labels;
    base.measurements = doc.measurements;
    base.gradeRuns = doc.gradeRuns;
    // A helix counts as moving as soon as one of its pieces does, so its own drawing leaves the
    // base together with them.
    std::unordered_set<int32_t> movingHelices;
    for (const Piece& piece : doc.pieces) {
        if (IsMovingPiece(doc, piece)) {
            if (piece.helix != -1) movingHelices.insert(piece.helix);
        } else {
            base.pieces.push_back(piece);
        }
    }
    for (const SceneryItem& item : doc.sceneryItems)
        if (!item.selected) base.sceneryItems.push_back(item);
    for (const Shape& shape : doc.shapes)
        if (!shape.selected) base.shapes.push_back(shape);
    for (const Helix& helix : doc.helices)
        if (!movingHelices.contains(helix.id)) base.helices.push_back(helix);
    if (!dragBase_.IsOk() || dragBase_.GetSize() != size) dragBase_.Create(size);
    // The kept picture less what moves: the pixels of the moving records, and
    // of any other record the drag changed (joints it cut), drawn again
    // without them. A comparison on a copy leaves what the kept picture shows
    // as it was, for the drop.
    bool fromKept = false;
    // The kept picture serves only if it was drawn at this size, scale and offset; otherwise the
    // base is drawn whole further down.
    const ViewTransform view = View();
    if (planPictureOk_ && !wholePlanWanted_ && plan_.IsOk() && plan_.GetSize() == size &&
        planView_.scale == view.scale && planView_.offsetX == view.offsetX && planView_.offsetY == view.offsetY) {
        DrawnPlan seen = drawnPlan_;
        PlanArea area = PlanArea::None(size);
        if (seen.Compare(base, renderer, view, area)) {
            {
                // Both DCs end with this block, so the base bitmap is free when RedrawPlanArea
                // selects it.
                wxMemoryDC from(plan_);
                wxMemoryDC to(dragBase_);
                to.Blit(0, 0, size.GetWidth(), size.GetHeight(), &from, 0, 0);
            }
            // The area covers what differs between the kept plan and the base document, so the
            // moving records vanish and whatever lay under them appears.
            if (!area.Empty()) RedrawPlanArea(dragBase_, base, view, area);
            fromKept = true;
        }
    }
    // Also reached when the comparison fails, so a valid base comes out of either path.
    if (!fromKept) {
        wxMemoryDC dc(dragBase_);
        renderer.DrawLayoutPlan(dc, base, view, size);
    }
    base = LayoutDocument{};
    // The renderer has just worked on the scratch document, so it is pointed back at the live one.
    renderer.document = &doc;
    dragBaseValid_ = true;
    ++dragBaseDraws_;
}

void CanvasPanel::DrawDragFrame(const wxSize& size) {
    // Drawn in memory and shown whole: drawn on the window, every outline
    // would go to the display server on its own, at several times the cost.
    if (!dragFrame_.IsOk() || dragFrame_.GetSize() != size) dragFrame_.Create(size);
    wxMemoryDC from(dragBase_);
    wxMemoryDC to(dragFrame_);
    // The copy of the base wipes the moving records of the previous frame. The rulers come last,
    // so that moving pieces pass beneath them.
    to.Blit(0, 0, size.GetWidth(), size.GetHeight(), &from, 0, 0);
    DrawMovingRecords(to, size);
    DrawRulers(to);
}

// The counterpart of DrawDragBase: fills the scratch document with only the moving records and
// draws them over what the DC already holds.
void CanvasPanel::DrawMovingRecords(wxDC& dc, const wxSize& size) {
    const LayoutDocument& doc = Doc();
    LayoutDocument& moving = *scratch_;
    // Starts from an empty document with the live settings, so levels, labels and rails look the
    // same as in the base.
    moving = LayoutDocument{};
    CopySettings(doc, moving);
    std::unordered_set<int32_t> movingHelices;
    for (const Piece& piece : doc.pieces) {
        if (!IsMovingPiece(doc, piece)) continue;
        moving.pieces.push_back(piece);
        if (piece.helix != -1) movingHelices.insert(piece.helix);
    }
    for (const SceneryItem& item : doc.sceneryItems)
        if (item.selected) moving.sceneryItems.push_back(item);
    for (const Shape& shape : doc.shapes)
        if (shape.selected) moving.shapes.push_back(shape);
    for (const Helix& helix : doc.helices)
        if (movingHelices.contains(helix.id)) moving.helices.push_back(helix);
    renderer.DrawPlanRecords(dc, moving, View(), size);
    renderer.document = &doc;
}

// Only asks for a repaint; the paint itself notices that the pictures have the wrong size. Skip
// lets other handlers see the event as well.
void CanvasPanel::OnSize(wxSizeEvent& event) {
    Refresh();
    event.Skip();
}

// Draws both rulers over whatever the DC holds. It takes its extent from the window and not from
// the DC, so the target has to be as large as the client area.
void CanvasPanel::DrawRulers(wxDC& dc) {
    const wxSize size = GetClientSize();
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    const int32_t units = Doc().units;

    dc.SetBrush(wxBrush(wxColour(240, 240, 240)));
    dc.SetPen(Pen(180, 180, 180));
    dc.DrawRectangle(0, 0, w, kRulerWidth);
    dc.DrawRectangle(0, 0, kRulerWidth, h);
    // The corner is drawn last to cover the place where the two bands cross.
    dc.DrawRectangle(0, 0, kRulerWidth, kRulerWidth);

    const double g = RulerStep(units, zoom) * UnitFactor(units);
    // Made on first use and kept, since the rulers are drawn again for each frame of a drag.
    if (!rulerFont_.IsOk()) rulerFont_ = wxFont(wxFontInfo(7).Family(wxFONTFAMILY_DEFAULT));
    dc.SetFont(rulerFont_);
    dc.SetTextForeground(wxColour(80, 80, 80));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(Pen(140, 140, 140));
    for (const RulerTick& tick : RulerTicks(offsetX, zoom, g, w)) {
        // Ticks at pixel 19 or less would fall in the corner square, so both rulers leave them
        // out.
        if (tick.pixel <= kRulerWidth - 1) continue;
        dc.DrawLine(tick.pixel, 14, tick.pixel, kRulerWidth);
        DrawPlainText(dc, RulerLabel(units, tick.mm), tick.pixel + 2, 2);
    }
    for (const RulerTick& tick : RulerTicks(offsetY, zoom, g, h)) {
        if (tick.pixel <= kRulerWidth - 1) continue;
        dc.DrawLine(14, tick.pixel, kRulerWidth, tick.pixel);
        DrawPlainText(dc, RulerLabel(units, tick.mm), 1, tick.pixel + 1);
    }

    // Marks in red where the plan's zero point falls on each ruler, unless it is hidden by the
    // corner or lies beyond the window.
    dc.SetPen(Pen(200, 80, 80));
    const int originX = ClampedPixel(offsetX);
    const int originY = ClampedPixel(offsetY);
    if (originX > kRulerWidth - 1 && originX < w) dc.DrawLine(originX, 0, originX, kRulerWidth);
    if (originY > kRulerWidth - 1 && originY < h) dc.DrawLine(0, originY, kRulerWidth, originY);
}

// Draws nothing if the item or its catalog entry cannot be found.
void CanvasPanel::DrawSceneryHandles(wxDC& dc, int32_t itemId) {
    const SceneryItem* item = Doc().FindSceneryItem(itemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    if (!entry) return;
    dc.SetPen(Pen(40, 90, 200));
    dc.SetBrush(*wxWHITE_BRUSH);
    const ViewTransform view = View();
    for (int i = 0; i < 8; ++i) {
        const wxPoint at = view.ToPixel(ResizeHandlePos(*item, *entry, i));
        // Even handles are squares of 9 pixels centred on the point, and odd ones are small
        // circles, so the two kinds can be told apart.
        if (i % 2 == 0)
            dc.DrawRectangle(at.x - 4, at.y - 4, 9, 9);
        else
            dc.DrawCircle(at, 3);
    }
}

// Called with each paint through DrawOverlays, so the text returns by itself after something else
// has used the field.
void CanvasPanel::DrawGradeRunStatus() {
    const LayoutDocument& doc = Doc();
    // A running tool's prompt (measure, polygon, baseboard, the elevation picks,
    // a bridge waiting for its click) holds the field until the tool ends; the
    // paint that follows its end brings the grade-run text back.
    const bool toolPrompting = doc.tool != kToolNone || elevationPick != 0 || GetPendingBridge().pending;
    if (!doc.gradeRuns.empty() && !toolPrompting) Host().SetStatusText(GradeRunStatusText(doc.gradeRuns), 0);
}

// Draws what belongs to the running tool, in window pixels and over the rulers. Each part depends
// on its own state flag and several can show at once; later ones lie on top.
void CanvasPanel::DrawOverlays(wxDC& dc) {
    LayoutDocument& doc = Doc();
    const ViewTransform view = View();
    const TrackCatalog& catalog = GetTrackCatalog();
    const SceneryCatalog& sceneryCatalog = GetSceneryCatalog();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    // A negative id means that no item can be resized at the moment.
    const int32_t resizable = GetResizableItemId();
    if (resizable >= 0) DrawSceneryHandles(dc, resizable);
    DrawGradeRunStatus();

    if (rubberBanding) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(Pen(0, 120, 215, 1, wxPENSTYLE_DOT));
        // The band may be dragged in any direction, so the corner is taken by minimum and the size
        // by absolute value: from (200, 80) to (150, 120) gives a box at (150, 80) of 50 by 40.
        dc.DrawRectangle(std::min(bandStart.x, bandEnd.x), std::min(bandStart.y, bandEnd.y),
                         std::abs(bandEnd.x - bandStart.x), std::abs(bandEnd.y - bandStart.y));
    }
    if ((doc.tool == kToolDrawShape || doc.tool == kToolDrawBaseboard) && drawingPolygon)
        DrawPolygonInProgress(dc);
    if (measuring) DrawMeasurementInProgress(dc);
    if (elevationPick == 2) DrawElevationRun(dc);
    // Shows the connector the drop would join to. The selection itself stays under the pointer
    // until then.
    if (movingSelection && dragSnap.found)
        DrawTargetConnectorRing(dc, doc, dragSnap.targetPiece, dragSnap.targetConnector, view);

    if (placingPiece) {
        if (const CatalogEntry* entry = catalog.Find(ghostArticle)) {
            Pose pose{ghostX, ghostY, ghostHeading};
            // A snap replaces the pointer's pose as a whole, so the ghost appears where the piece
            // would sit and not where the pointer is.
            if (ghostSnap.found) {
                pose = Pose{ghostSnap.x, ghostSnap.y, ghostSnap.heading};
                DrawTargetConnectorRing(dc, doc, ghostSnap.targetPiece, ghostSnap.targetConnector, view);
            }
            renderer.DrawPieceGhost(dc, *entry, pose, view);
        }
    }
    if (placingScenery) {
        if (const SceneryCatalogEntry* entry = sceneryCatalog.Find(ghostSceneryId))
            renderer.DrawSceneryGhost(dc, *entry, Pose{sceneryGhostX, sceneryGhostY, sceneryGhostHeading}, view);
    }
    if (placingBlock) {
        // The block's pieces and scenery are stored relative to the block, so each is carried
        // through BlockPose before it is drawn.
        const Pose block{blockGhostX, blockGhostY, blockGhostHeading};
        for (const Piece& piece : blockPieces)
            if (const CatalogEntry* entry = catalog.Find(piece.article))
                renderer.DrawPieceGhost(dc, *entry, BlockPose(block, piece.x, piece.y, piece.heading), view);
        for (const SceneryItem& item : blockScenery)
            if (const SceneryCatalogEntry* entry = sceneryCatalog.Find(item.item))
                renderer.DrawSceneryGhost(dc, *entry, BlockPose(block, item.x, item.y, item.heading), view);
    }
    if (placingHelix) DrawHelixGhost(dc);
    if (rotating) DrawRotationReadout(dc);
}

// Shows the edges set so far, a dashed edge to the pointer with its length, and a dot at each
// corner. With no point set yet nothing is drawn.
void CanvasPanel::DrawPolygonInProgress(wxDC& dc) {
    const ViewTransform view = View();
    std::vector<wxPoint> pixels;
    for (const Point2d& p : polygonPoints) pixels.push_back(view.ToPixel(p));

    dc.SetPen(Pen(40, 80, 200, 2));
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < pixels.size(); ++i) dc.DrawLine(pixels[i], pixels[i + 1]);

    const Point2d cursor{polygonCursorX, polygonCursorY};
    if (!pixels.empty()) {
        const Point2d& last = polygonPoints.back();
        // Near the start the dashed edge jumps to the first point, so the length shown is that of
        // the closing edge and not the distance to the pointer.
        const Point2d& rubberEnd = polygonNearStart ? polygonPoints.front() : cursor;
        if (polygonNearStart)
            dc.SetPen(Pen(40, 150, 60, 2, wxPENSTYLE_LONG_DASH));
        else
            dc.SetPen(Pen(40, 80, 200, 1, wxPENSTYLE_LONG_DASH));
        dc.DrawLine(pixels.back(), view.ToPixel(rubberEnd));

        dc.SetFont(OverlayFont(10));
        const wxString text = LengthText(std::hypot(rubberEnd.x - last.x, rubberEnd.y - last.y), Doc().units);
        // The box goes with the pointer even when the edge has jumped to the start. It sits above
        // and to the right, lifted by the text height.
        const wxPoint c = view.ToPixel(cursor);
        const int h = dc.GetTextExtent(text).GetHeight();
        DrawTextBox(dc, text, wxPoint(c.x + 10, c.y - h - 8), wxSize(8, 4), wxPoint(c.x + 14, c.y - h - 6),
                    wxBrush(wxColour(255, 255, 255, 200)), Pen(200, 200, 200), wxColour(20, 20, 60));
    }

    // The dots come after the lines so that they cover the line ends. The first is larger and
    // green, as it is the one that closes the shape.
    dc.SetPen(Pen(20, 20, 20));
    for (size_t i = 0; i < pixels.size(); ++i) {
        dc.SetBrush(i == 0 ? wxBrush(wxColour(40, 150, 60)) : wxBrush(wxColour(40, 80, 200)));
        dc.DrawCircle(pixels[i], i == 0 ? 6 : 4);
    }

    if (polygonNearStart && !pixels.empty()) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(Pen(40, 150, 60, 3));
        dc.DrawCircle(pixels.front(), 12);
        dc.SetFont(OverlayFont(10));
        dc.SetTextForeground(wxColour(40, 150, 60));
        dc.DrawText("Close", pixels.front().x + 16, pixels.front().y - 8);
    }
}

// The length is taken from plan coordinates and not from pixels, so zoom and pixel rounding do not
// affect it.
void CanvasPanel::DrawMeasurementInProgress(wxDC& dc) {
    const ViewTransform view = View();
    const wxPoint s = view.ToPixel(Point2d{measureStartX, measureStartY});
    const wxPoint e = view.ToPixel(Point2d{measureEndX, measureEndY});
    dc.SetPen(Pen(40, 80, 200, 2, wxPENSTYLE_LONG_DASH));
    dc.DrawLine(s, e);
    dc.SetBrush(wxBrush(wxColour(40, 80, 200)));
    dc.SetPen(Pen(40, 80, 200));
    dc.DrawCircle(s, 4);
    dc.DrawCircle(e, 4);

    dc.SetFont(OverlayFont(10));
    const wxString text =
        LengthText(std::hypot(measureEndX - measureStartX, measureEndY - measureStartY), Doc().units);
    const int h = dc.GetTextExtent(text).GetHeight();
    DrawTextBox(dc, text, wxPoint(e.x + 8, e.y - h / 2 - 2), wxSize(10, 4), wxPoint(e.x + 13, e.y - h / 2),
                wxBrush(wxColour(255, 248, 220, 235)), Pen(40, 80, 200), wxColour(20, 20, 20));
}

// Shows a straight run from the picked start along its heading. The pointer sets only how far it
// goes, not where it points.
void CanvasPanel::DrawElevationRun(wxDC& dc) {
    const ViewTransform view = View();
    const double a = elevationStart.heading * std::numbers::pi / 180.0;
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    // Projects the pointer onto the heading and keeps at least 10. From (0, 0) at heading 0, a
    // pointer at (120, 40) gives 120, and one behind the start at (-50, 0) gives 10.
    const double d =
        std::max((elevationCursorX - elevationStart.x) * ux + (elevationCursorY - elevationStart.y) * uy, 10.0);
    const wxPoint s = view.ToPixel(Point2d{elevationStart.x, elevationStart.y});
    const wxPoint e = view.ToPixel(Point2d{elevationStart.x + d * ux, elevationStart.y + d * uy});

    dc.SetBrush(wxBrush(wxColour(255, 220, 0)));
    dc.SetPen(Pen(180, 120, 0, 2));
    dc.DrawCircle(s, 8);

    const double length = std::hypot(e.x - s.x, e.y - s.y);
    // Zoomed far out, both ends can fall on the same pixel, and the division below would then be
    // by zero.
    if (length > 1.0) {
        const double dx = (e.x - s.x) / length;
        const double dy = (e.y - s.y) / length;
        // The arrow takes half the run on screen but at most 30 pixels, so it stays short on long
        // runs.
        const double m = std::min(length / 2.0, 30.0);
        // Gives a point t pixels along the run and side pixels across it. For a run to the right
        // from (0, 0) with m = 30, the head has its tip at (30, 0) and its back corners at (20, 6)
        // and (20, -6).
        auto along = [&](double t, double side) {
            return wxPoint(static_cast<int>(s.x + t * dx - side * dy), static_cast<int>(s.y + t * dy + side * dx));
        };
        dc.SetPen(Pen(220, 80, 40, 3));
        dc.DrawLine(along(4.0, 0.0), along(m, 0.0));
        const wxPoint head[3] = {along(m, 0.0), along(m - 10.0, 6.0), along(m - 10.0, -6.0)};
        dc.SetBrush(wxBrush(wxColour(220, 80, 40)));
        dc.SetPen(Pen(220, 80, 40));
        dc.DrawPolygon(3, head);
    }

    dc.SetPen(Pen(220, 80, 40, 2, wxPENSTYLE_LONG_DASH));
    dc.DrawLine(s, e);
    dc.SetBrush(wxBrush(wxColour(220, 80, 40)));
    dc.SetPen(Pen(220, 80, 40));
    dc.DrawCircle(e, 5);

    dc.SetFont(OverlayFont(10));
    const wxString text = LengthText(d, Doc().units);
    const int h = dc.GetTextExtent(text).GetHeight();
    DrawTextBox(dc, text, wxPoint(e.x + 8, e.y - h / 2 - 2), wxSize(10, 4), wxPoint(e.x + 13, e.y - h / 2),
                wxBrush(wxColour(255, 240, 220, 235)), Pen(220, 80, 40), wxColour(20, 20, 20));
}

// Falls back to the default kit if the chosen one is unknown, and draws nothing if that is missing
// too.
void CanvasPanel::DrawHelixGhost(wxDC& dc) {
    const HelixKit* kit = FindHelixKit(ghostHelixKit);
    if (!kit) kit = FindHelixKit(GetDefaultHelixKitId());
    if (!kit) return;
    const wxPoint c = View().ToPixel(Point2d{helixGhostX, helixGhostY});
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(Pen(0, 150, 200, 2, wxPENSTYLE_LONG_DASH));
    // The kit's radii are plan lengths, so they are scaled by the zoom: 300 at a zoom of 0.5
    // becomes 150 pixels. The cross below keeps its size at any zoom.
    dc.DrawCircle(c, static_cast<int>(zoom * kit->r1));
    dc.DrawCircle(c, static_cast<int>(zoom * kit->r2));
    dc.DrawLine(c.x - 8, c.y, c.x + 8, c.y);
    dc.DrawLine(c.x, c.y - 8, c.x, c.y + 8);
}

// Marks the centre of rotation and writes the angle beside it. A snapped angle is shown by a
// larger green disc and green text, so it can be told from a free one.
void CanvasPanel::DrawRotationReadout(wxDC& dc) {
    const wxPoint c = View().ToPixel(Point2d{rotateCentreX, rotateCentreY});
    if (rotateSnapped) {
        dc.SetBrush(wxBrush(wxColour(0, 220, 80, 180)));
        dc.SetPen(Pen(0, 160, 60, 2));
        dc.DrawCircle(c, 16);
    } else {
        dc.SetBrush(wxBrush(wxColour(255, 180, 0, 160)));
        dc.SetPen(Pen(180, 120, 0, 2));
        dc.DrawCircle(c, 8);
    }
    dc.SetFont(OverlayFont(11));
    const wxString text = wxString::Format("%.1f deg", rotateAngle);
    // Half the text height is taken off so that the box is centred on the disc; the font must
    // already be set for this measurement.
    const int h = dc.GetTextExtent(text).GetHeight();
    DrawTextBox(dc, text, wxPoint(c.x + 10, c.y - h / 2 - 3), wxSize(8, 6), wxPoint(c.x + 14, c.y - h / 2),
                wxBrush(wxColour(30, 30, 30, 200)), *wxTRANSPARENT_PEN,
                rotateSnapped ? wxColour(0, 255, 100) : *wxWHITE);
}
