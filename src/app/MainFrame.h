#pragma once

#include <memory>
#include <string>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include "app/PrintOptions.h"
#include "canvas/CanvasHost.h"
#include "model/LayoutDocument.h"
#include "panels/PanelHost.h"

class CanvasPanel;
class PalettePanel;
class PropertiesPanel;
class View3DFrame;
class wxImage;

inline constexpr const char* kProductTitle = "Sorvane v1.8 by Halvick";

// Status field 1: "Pieces: " and the document's piece count.
wxString PieceCountText(const LayoutDocument& document);

// The window title: the product title, " - " and the layout name (else the
// file name of the path without folder and extension), then " *" while unsaved.
wxString FormatWindowTitle(const wxString& layoutName, const wxString& currentPath, bool modified);

// Frame rectangle for a wanted size on a display's work area: the size shrunk
// to fit, centred (integer halves).
wxRect FitToWorkArea(const wxSize& wanted, const wxRect& workArea);

// The one top-level window: menus, text-only tool bar, three-field status bar
// and the palette, canvas and properties panels in two splitters. It holds the
// layout document and everything that belongs to the open layout.
class MainFrame : public wxFrame, public CanvasHost, public PanelHost {
public:
    MainFrame();

    bool tunnelRefreshPending = false;  // a deferred automatic-tunnel pass is queued
    bool tunnelRebuildRunning = false;  // an automatic-tunnel pass is running
    PalettePanel* palette = nullptr;
    CanvasPanel* canvas = nullptr;
    PropertiesPanel* properties = nullptr;
    LayoutDocument document;
    wxString currentPath;  // layout file last opened or saved; empty = none
    wxString layoutName;
    bool modified = false;
    View3DFrame* view3D = nullptr;  // the open 3D window; it owns itself
    std::unique_ptr<wxPrintData> printData;
    std::unique_ptr<wxPageSetupDialogData> pageSetupData;
    PrintOptions printOptions;  // for this session only

    // The canvas's host services.
    LayoutDocument& Document() override { return document; }
    // The toolkit paints the status bar at once on every new text; the same
    // text again (the piece count after a move) is not written.
    void SetStatusText(const wxString& text, int field = 0) override {
        if (GetStatusBar() && field < GetStatusBar()->GetFieldsCount() && GetStatusBar()->GetStatusText(field) == text)
            return;
        wxFrame::SetStatusText(text, field);
    }
    void UpdateSelection() override;
    void ReleaseTool(int toolId) override;

    // Ends every edit: unsaved flag, title, piece count, deferred tunnel pass.
    void MarkModified() override;
    void UpdateTitle();
    // Queues one automatic-tunnel pass, unless one is queued or running.
    void ScheduleTunnelRefresh();
    // Recomputes the automatic tunnels; sets tunnelRebuildRunning meanwhile.
    void RebuildAutoTunnels();
    void RefreshProperties() override;
    // Repaints the canvas and rebuilds an open 3D window.
    void RefreshViews() override;
    void RefreshPieceCount() override;
    // Hands a canvas pixel point, in layout millimetres, to the properties panel
    // as the place of the next Add Label (the canvas's Ctrl press on empty space).
    void SetPendingLabelPosition(int x, int y) override;

    // Places a pending Bridge Wizard bridge centred on a canvas pixel; false,
    // with nothing changed, when no bridge is pending.
    bool PlaceBridge(const wxPoint& canvasPoint) override;
    // Inserts a helix of a kit (empty or unknown id: the default kit) at a layout point.
    void InsertHelix(double cx, double cy, double heading, const std::string& kitId) override;

    // The rest of what the side panels use of the window.
    CanvasPanel* PlanCanvas() override { return canvas; }
    wxString LayoutsFolder() override;
    bool Playful() override;

    // True when the caller may go on: nothing unsaved, the user saved, or chose
    // to drop the changes. Cancel and a failed save give false.
    bool ConfirmSaveChanges();
    // Writes the layout, asking for a name first when askName is set or there
    // is no path yet; true when it was written.
    bool SaveLayout(bool askName);
    // Loads a layout file and brings the window in line with it; false, with
    // the open layout untouched, when the file does not read.
    bool OpenLayoutFile(const wxString& path);
    // Saves the selection as a block of the palette's track system; true when written.
    bool SaveLibraryBlock();

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildPanels();
    void FitToScreen();
    void RepaintCanvas();
    // What follows an undo or redo step: repaint, panels, unsaved mark, count.
    void ShowHistoryStep();
    void SetCanvasTool(int tool, int releasedToolId, bool pressed);
    void RunDeferredTunnelRefresh();
    void On3DViewClosed(wxCloseEvent& event);
    // The image package's 3D picture through the open 3D window, or a temporary
    // one that is closed again; false with the error text set.
    bool TakePackage3DImage(wxImage& image, wxString& error);

    void OnNewLayout(wxCommandEvent& event);
    void OnOpenLayout(wxCommandEvent& event);
    void OnImportLayout(wxCommandEvent& event);
    void OnExportLayout(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnSaveLibraryBlock(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnCreateAIImagePackage(wxCommandEvent& event);
    void On3DView(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnZoomToFit(wxCommandEvent& event);
    void OnShowGrid(wxCommandEvent& event);
    void OnSnap(wxCommandEvent& event);
    void OnToggleLabels(wxCommandEvent& event);
    void OnShowRails(wxCommandEvent& event);
    void OnMeasure(wxCommandEvent& event);
    void OnPolygon(wxCommandEvent& event);
    void OnRectangle(wxCommandEvent& event);
    void OnLayoutShape(wxCommandEvent& event);
    void OnLayoutWizard(wxCommandEvent& event);
    void OnBridgeWizard(wxCommandEvent& event);
    void OnElevation(wxCommandEvent& event);
    void OnUnits(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnLayoutWizardHelp(wxCommandEvent& event);
    void OnLevels(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnTunnel(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);

    bool imagePackageRunning = false;  // the image package command is under way

    wxDECLARE_EVENT_TABLE();
};
