/*
 * Builds the main window and routes its commands. The constructor makes the menus, tool bar,
 * panels and status bar in turn, fits the frame to its display, then prepares the print data and
 * takes the unit from the preferences. Menu items and tools with the same id reach one handler
 * through the event table. The document is a member and exists before the builders run, so the
 * menus can take their check marks from it. The icons and the experience dialog wait for the event
 * loop through CallAfter.
 */
#include "app/MainFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "app/CommandIds.h"
#include "app/ExperienceDialog.h"
#include "app/LegacyUserFiles.h"
#include "app/MainFrameLog.h"
#include "app/Preferences.h"
#include "panels/PropertiesPanel.h"
#include "platform/DesktopPaper.h"
#include "canvas/CanvasPanel.h"
#include "panels/PalettePanel.h"
#include "resources/Pictures.h"

// Commands whose work lives in parts of the program not built yet have no
// entry here; their menu items and tools are in place and do nothing.
// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_NEW, MainFrame::OnNewLayout)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpenLayout)
    EVT_MENU(kIdImportLayout, MainFrame::OnImportLayout)
    EVT_MENU(kIdExportLayout, MainFrame::OnExportLayout)
    EVT_MENU(wxID_SAVE, MainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs)
    EVT_MENU(kIdSaveLibraryBlock, MainFrame::OnSaveLibraryBlock)
    EVT_MENU(wxID_CLOSE, MainFrame::OnNewLayout)
    EVT_MENU(wxID_PAGE_SETUP, MainFrame::OnPageSetup)
    EVT_MENU(wxID_PRINT, MainFrame::OnPrint)
    EVT_MENU(wxID_PREVIEW, MainFrame::OnPrintPreview)
    EVT_MENU(kIdCreateAIImagePackage, MainFrame::OnCreateAIImagePackage)
    EVT_MENU(kId3DView, MainFrame::On3DView)
    EVT_MENU(kIdUndo, MainFrame::OnUndo)
    EVT_MENU(kIdRedo, MainFrame::OnRedo)
    EVT_MENU(kIdSelectAll, MainFrame::OnSelectAll)
    EVT_MENU(kIdZoomIn, MainFrame::OnZoomIn)
    EVT_MENU(kIdZoomOut, MainFrame::OnZoomOut)
    EVT_MENU(kIdZoomToFit, MainFrame::OnZoomToFit)
    EVT_MENU(kIdShowGrid, MainFrame::OnShowGrid)
    EVT_MENU(kIdSnap, MainFrame::OnSnap)
    EVT_MENU(kIdToggleLabels, MainFrame::OnToggleLabels)
    EVT_MENU(kIdShowRails, MainFrame::OnShowRails)
    EVT_MENU(kIdMeasure, MainFrame::OnMeasure)
    EVT_MENU(kIdPolygon, MainFrame::OnPolygon)
    EVT_MENU(kIdRectangle, MainFrame::OnRectangle)
    EVT_MENU(kIdLayoutShape, MainFrame::OnLayoutShape)
    EVT_MENU(kIdLayoutWizard, MainFrame::OnLayoutWizard)
    EVT_MENU(kIdBridgeWizard, MainFrame::OnBridgeWizard)
    EVT_MENU(kIdElevation, MainFrame::OnElevation)
    EVT_MENU(kIdTunnel, MainFrame::OnTunnel)
    EVT_MENU(kIdDelete, MainFrame::OnDelete)
    EVT_MENU(kIdUnitsMm, MainFrame::OnUnits)
    EVT_MENU(kIdUnitsCm, MainFrame::OnUnits)
    EVT_MENU(kIdUnitsIn, MainFrame::OnUnits)
    EVT_MENU(kIdOptions, MainFrame::OnOptions)
    EVT_MENU(kIdHelp, MainFrame::OnHelp)
    EVT_MENU(kIdLayoutWizardHelp, MainFrame::OnLayoutWizardHelp)
    EVT_MENU(kIdLevels, MainFrame::OnLevels)
    EVT_UPDATE_UI(wxID_ANY, MainFrame::OnUpdateUI)
    EVT_MENU_HIGHLIGHT_ALL(MainFrame::OnMenuHighlight)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU(wxID_EXIT, MainFrame::OnQuit)
wxEND_EVENT_TABLE();
// clang-format on

wxRect FitToWorkArea(const wxSize& wanted, const wxRect& workArea) {
    // Taking the smaller value in each direction keeps the spare room below from going negative,
    // so the frame does not start left of or above the work area.
    const int width = std::min(wanted.GetWidth(), workArea.GetWidth());
    const int height = std::min(wanted.GetHeight(), workArea.GetHeight());
    // For 1400 x 900 on a work area of 1920 x 1053 at (0, 27), the frame lands at x = 520 / 2 =
    // 260 and y = 27 + 153 / 2 = 103. The area's own corner is added because it need not be at
    // zero, as on a second display.
    return wxRect(workArea.GetLeft() + (workArea.GetWidth() - width) / 2,
                  workArea.GetTop() + (workArea.GetHeight() - height) / 2, width, height);
}

MainFrame::MainFrame() : wxFrame(nullptr, wxID_ANY, kProductTitle, wxDefaultPosition, wxSize(1400, 900)) {
    // The letters A to F follow the order of construction, so the last one in the log tells how
    // far a start came.
    WriteMainFrameLog("A: wxFrame base constructed");
    // The icon the install puts in the desktop's theme, so the window and its
    // launcher match. Decoding it and handing it to the desktop takes a few
    // milliseconds that need not hold up the window's first picture: it is set
    // at the event loop's first turn, which comes after that picture.
    CallAfter([this] { SetIcons(ProgramIcons()); });
    // Has to come before the unit check further down, which goes through GetMenuBar() and would
    // find null without it.
    BuildMenus();
    WriteMainFrameLog("B: MenuBar done");
    BuildToolBar();
    WriteMainFrameLog("C: ToolBar done");
    BuildPanels();
    WriteMainFrameLog("D: Panels done");

    // Created after the panels, so code run from BuildPanels has no status fields to write to yet.
    // The texts below need the bar to exist.
    CreateStatusBar(3);
    SetStatusText("Ready", 0);
    SetStatusText("Pieces: 0", 1);
    SetStatusText("x: 0  y: 0 mm", 2);
    WriteMainFrameLog("E: StatusBar done");

    FitToScreen();
    WriteMainFrameLog("F: MainFrame constructor complete");

    printData = std::make_unique<wxPrintData>();
    printData->SetOrientation(wxLANDSCAPE);
    // The desktop's paper until the user chooses another in Page Setup: US
    // Letter on an A4 desktop prints a page that does not fit the paper.
    UseDesktopPaper(*printData);
    // Takes a copy of the print data, so orientation and paper must be set before this line; a
    // later change to printData does not reach it by itself.
    pageSetupData = std::make_unique<wxPageSetupDialogData>(*printData);
    // Margins are in millimetres: 15 on all four sides, together with the next line.
    pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
    pageSetupData->SetMarginBottomRight(wxPoint(15, 15));

    LoadPreferencesWithFallback();
    const Preferences& prefs = GetPreferences();
    document.units = prefs.units;
    // The unit number is added to the first id, so the three unit ids must be consecutive and in
    // the order of the unit values; 0 checks Millimetres. Checking an item from code sends no
    // command, which is why the document's unit is set separately above.
    GetMenuBar()->Check(kIdUnitsMm + prefs.units, true);

    // Deferred because the constructor is still running; the dialog comes once the event loop
    // turns.
    if (!prefs.asked)
        CallAfter([this] { ShowExperienceDialogLater(this); });

    // The tools' states (Undo and Redo off with nothing to undo, ...) are
    // otherwise first set at the event loop's first idle, after the window's
    // first picture: the tool bar would be drawn twice, and briefly wrong.
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// Leaving out Skip() is what stops the toolkit's own handling of the event.
void MainFrame::OnMenuHighlight(wxMenuEvent&) {
    // The menus have no help texts, but the toolkit would show its stock ones
    // ("Create new document", ...) for the stock items: a highlighted item
    // leaves status field 0 as it is. The tool bar's help is not a menu's.
}

void MainFrame::FitToScreen() {
    // A window that is on no display gives wxNOT_FOUND, and display 0 is used instead.
    const int index = wxDisplay::GetFromWindow(this);
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    // The client area leaves out task bars and docks. The rectangle sets the position as well as
    // the size.
    SetSize(FitToWorkArea(GetSize(), display.GetClientArea()));
}

// In each text the part after the tab is the keyboard shortcut and the ampersand marks the menu
// letter. The menus pass to the bar, and the bar to the frame, so nothing is deleted here.
void MainFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, "&New Layout\tCtrl+N");
    file->Append(wxID_OPEN, "&Open Layout...\tCtrl+O");
    file->AppendSeparator();
    file->Append(wxID_SAVE, "&Save\tCtrl+S");
    file->Append(wxID_SAVEAS, "Save &As...\tCtrl+Shift+S");
    file->AppendSeparator();
    file->Append(kIdImportLayout, "&Import Layout...");
    file->Append(kIdExportLayout, "&Export Layout...");
    file->AppendSeparator();
    // Bound to the same handler as New Layout in the event table.
    file->Append(wxID_CLOSE, "&Close Layout\tCtrl+W");
    file->AppendSeparator();
    file->Append(wxID_PAGE_SETUP, "Page Set&up...");
    file->Append(wxID_PREVIEW, "Print Pre&view...");
    file->Append(wxID_PRINT, "&Print...\tCtrl+P");
    file->AppendSeparator();
    file->Append(kIdCreateAIImagePackage, "Create AI &Image Package");
    file->AppendSeparator();
    file->Append(kIdSaveLibraryBlock, "Save as &Library Block...");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit");

    auto* edit = new wxMenu;
    edit->Append(kIdUndo, "&Undo\tCtrl+Z");
    edit->Append(kIdRedo, "&Redo\tCtrl+Y");
    edit->AppendSeparator();
    edit->Append(kIdDelete, "&Delete\tDel");
    edit->Append(kIdSelectAll, "Select &All\tCtrl+A");

    auto* view = new wxMenu;
    view->Append(kIdZoomIn, "Zoom &In\t+");
    view->Append(kIdZoomOut, "Zoom &Out\t-");
    view->Append(kIdZoomToFit, "Zoom to &Fit\tCtrl+0");
    view->AppendSeparator();
    view->AppendCheckItem(kIdShowGrid, "Show &Grid\tCtrl+G");
    view->AppendCheckItem(kIdSnap, "&Snap\tCtrl+Shift+G");
    view->AppendCheckItem(kIdShowRails, "Show &Rails");

    auto* units = new wxMenu;
    // Neighbouring radio items form one group in which checking one clears the others, so no other
    // item may go between these three.
    units->AppendRadioItem(kIdUnitsMm, "Millimetres (mm)");
    units->AppendRadioItem(kIdUnitsCm, "Centimetres (cm)");
    units->AppendRadioItem(kIdUnitsIn, "Inches (in)");
    // Only a starting mark; the constructor checks the preferred unit once the preferences are
    // loaded.
    units->Check(kIdUnitsMm, true);
    auto* layout = new wxMenu;
    layout->AppendSubMenu(units, "Units of Measure");
    layout->AppendSeparator();
    layout->Append(kIdLayoutShape, "Layout &Shape...");
    layout->Append(kIdLayoutWizard, "Layout &Wizard (Experimental)...");
    layout->Append(kIdBridgeWizard, "&Bridge Wizard (Experimental)...");

    auto* help = new wxMenu;
    help->Append(kIdHelp, "&Help\tF1");
    help->Append(kIdLayoutWizardHelp, "Layout &Wizard Help");
    help->AppendSeparator();
    help->Append(kIdOptions, "&Options...");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(view, "&View");
    bar->Append(layout, "&Layout");
    bar->Append(help, "&Help");
    SetMenuBar(bar);

    // The bar looks an id up through its menus, so these checks have to follow the appending of
    // View.
    bar->Check(kIdShowGrid, document.showGrid);
    bar->Check(kIdSnap, document.snapToConnectors);
    bar->Check(kIdShowRails, document.showRails);
}

// A tool sends the same kind of event as a menu item, so Undo, Redo and Fit need no event table
// entries of their own beside those of the menus.
void MainFrame::BuildToolBar() {
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS);
    // The bar shows text only, and this empty bundle fills the picture argument that AddTool
    // requires.
    const wxBitmapBundle none;
    bar->AddTool(kIdUndo, "Undo", none);
    bar->AddTool(kIdRedo, "Redo", none);
    bar->AddSeparator();
    bar->AddTool(kIdLevels, "Levels", none, "Manage layout levels (decks): height, color, and shape");
    bar->AddSeparator();
    bar->AddTool(kId3DView, "3D View", none);
    bar->AddSeparator();
    bar->AddTool(kIdZoomToFit, "Fit", none);
    bar->AddSeparator();
    // A check tool stays pressed until it is clicked again or released from code; the plain tools
    // act once per click.
    bar->AddTool(kIdToggleLabels, "Hide Labels", none, "Toggle track labels and join dots", wxITEM_CHECK);
    bar->AddSeparator();
    bar->AddTool(kIdTunnel, "Tunnel", none,
                 "Place tunnel portals on the selected chain (or remove if already in a tunnel)");
    bar->EnableTool(kIdTunnel, false);
    bar->AddTool(kIdMeasure, "Measure", none,
                 "Measuring tape: click two points on the canvas to lay down a length annotation", wxITEM_CHECK);
    bar->AddTool(kIdPolygon, "Polygon", none, "Draw a free-form polygon (access hatch, river, mountain, etc.)",
                 wxITEM_CHECK);
    // This longer form gives a short tip and a separate long help text. In the shorter calls the
    // text after the picture is the tip itself.
    bar->AddTool(kIdRectangle, "Rectangle", none, none, wxITEM_NORMAL, "Rectangle",
                 "Place a rectangle of an exact size -- easier than drawing one by hand");
    bar->AddTool(kIdElevation, "Elevation", none, none, wxITEM_NORMAL, "Elevation",
                 "Open the Elevation Wizard to set up track grades and inclines");
    bar->AddSeparator();
    // Lays the tools out and must follow the last addition, or tools added later do not appear.
    bar->Realize();
}

// Nests the windows as root, outer splitter with palette and inner splitter, then canvas and
// properties in the inner one. Each pane must be created as a child of the splitter that will hold
// it.
void MainFrame::BuildPanels() {
    WriteMainFrameLog("BuildPanels: start");
    auto* root = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    WriteMainFrameLog("BuildPanels: root panel created");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);

    const long splitStyle = wxSP_3D | wxSP_LIVE_UPDATE | wxNO_BORDER;
    auto* outer = new wxSplitterWindow(root, wxID_ANY, wxDefaultPosition, wxDefaultSize, splitStyle, "splitter");
    // A wider window goes to the right-hand side, and there to the canvas.
    outer->SetSashGravity(0.0);
    // The first panel made: while its constructor runs, canvas and properties are still null, and
    // so is what PlanCanvas() returns.
    palette = new PalettePanel(outer, this);
    palette->SetMinSize(wxSize(150, -1));
    WriteMainFrameLog("BuildPanels: palette created");

    auto* inner = new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, splitStyle, "splitter");
    // At 1.0 the left pane takes the whole change in width, so the properties panel keeps its own.
    inner->SetSashGravity(1.0);
    WriteMainFrameLog("BuildPanels: splitter created");
    canvas = new CanvasPanel(inner, *this);
    WriteMainFrameLog("BuildPanels: canvas created");
    properties = new PropertiesPanel(inner, this);
    WriteMainFrameLog("BuildPanels: properties created");

    // A negative position counts from the right edge, so the properties panel gets 280 pixels.
    // With 235 for the palette, a width of 1400 leaves about 885 for the canvas, less sashes and
    // borders.
    inner->SplitVertically(canvas, properties, -280);
    // A minimum above zero also keeps the user from closing a pane by dragging the sash to the
    // edge.
    inner->SetMinimumPaneSize(200);
    WriteMainFrameLog("BuildPanels: split done");
    outer->SplitVertically(palette, inner, 235);
    outer->SetMinimumPaneSize(150);
    WriteMainFrameLog("BuildPanels: adding to sizer");

    sizer->Add(outer, 1, wxEXPAND);
    WriteMainFrameLog("BuildPanels: outerSplit added");
    root->SetSizer(sizer);
    WriteMainFrameLog("BuildPanels: sizer set");
    root->Layout();
    WriteMainFrameLog("BuildPanels: layout done");

    // Comes before the two refreshes below, so library blocks copied now can be listed at this
    // same start.
    MigrateLegacyUserFiles();
    palette->RefreshPalette();
    palette->RefreshLibraryList();
    // Replaces the bare product title given to the frame at its creation.
    UpdateTitle();
    WriteMainFrameLog("BuildPanels: palette populated");
}
