// The least a window of the main window's shape costs the toolkit: a frame of
// the same size with a menu bar, a text-only tool bar, a three-field status
// bar and, in two splitters, a palette-like panel (a choice, a text and a
// notebook of a scrolled page and three lists), a plain drawing panel and a
// properties-like panel of a few boxes, choices and texts. It reads no file,
// draws no plan and has no catalog. Timed by startup_bench beside the real
// program, it tells how much of the start is the toolkit's and how much ours:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/startup_bench --start-only
//       --program build/bench/frame_floor --reference-program build/src/app/sorvane

#include <wx/wx.h>

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/statline.h>

namespace {

// Starts a wxWidgets program with one frame, built completely in the frame's constructor before it
// is shown, so the cost of creating, laying out and first painting the controls falls into the
// start. The app object creates the frame, and the frame adds its menus, tool bar, splitter panels
// and status bar in turn, then fits itself to the display. The controls get fixed sample texts and
// no event handlers; the one handler bound here paints the drawing panel white.
class DrawingPanel : public wxPanel {
public:
    explicit DrawingPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS) {
        // wxAutoBufferedPaintDC requires this style, and it must be set before the first paint. It
        // also turns off the separate background erase, so the handler has to fill the whole panel
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            // Draws through a buffer only where the platform does not already double-buffer its
            // windows.
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
        });
    }
};

class FloorFrame : public wxFrame {
public:
    FloorFrame() : wxFrame(nullptr, wxID_ANY, "Floor", wxDefaultPosition, wxSize(1400, 900)) {
        BuildMenus();
        BuildToolBar();
        BuildPanels();
        // The status bar must exist before the SetStatusText calls, whose field numbers 0 to 2
        // match its three fields.
        CreateStatusBar(3);
        SetStatusText("Ready", 0);
        SetStatusText("Pieces: 0", 1);
        SetStatusText("x: 0  y: 0 mm", 2);
        const int index = wxDisplay::GetFromWindow(this);
        // GetFromWindow may find no display for the window; display 0 then stands in, as
        // wxNOT_FOUND is no valid index.
        const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
        const wxRect area = display.GetClientArea();
        // Shrinks the frame to the display's client area, then centres it there. With a client
        // area of 1280x1024 at the origin, 1400x900 becomes 1280x900, placed at left 0 and top
        // (1024 - 900) / 2 = 62.
        const int width = std::min(GetSize().GetWidth(), area.GetWidth());
        const int height = std::min(GetSize().GetHeight(), area.GetHeight());
        SetSize(wxRect(area.GetLeft() + (area.GetWidth() - width) / 2,
                       area.GetTop() + (area.GetHeight() - height) / 2, width, height));
    }

private:
    void BuildMenus() {
        auto* bar = new wxMenuBar;
        const char* titles[] = {"&File", "&Edit", "&View", "&Layout", "&Help"};
        // Ids run on across the menus, 6000 to 6029 for five menus of six items, so no two items
        // share one.
        int id = 6000;
        for (const char* title : titles) {
            auto* menu = new wxMenu;
            for (int i = 0; i < 6; ++i)
                menu->Append(id++, wxString::Format("Item &%d", i));
            bar->Append(menu, title);
        }
        SetMenuBar(bar);
    }

    void BuildToolBar() {
        wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS);
        // AddTool takes a bitmap argument even though wxTB_NOICONS shows only the labels, so an
        // empty bundle is passed.
        const wxBitmapBundle none;
        const char* labels[] = {"Undo", "Redo", "Levels", "3D View", "Fit", "Hide Labels",
                                "Tunnel", "Measure", "Polygon", "Rectangle", "Elevation"};
        int id = 7000;
        for (const char* label : labels)
            bar->AddTool(id++, label, none);
        // Tools added to the bar take effect only once Realize is called, so it follows the loop.
        bar->Realize();
    }

    // Nests the splitters: the outer one holds the left panel and the inner splitter, which holds
    // the drawing and right panels. Each pane is created as a child of the splitter that will show
    // it, as the Split calls require.
    void BuildPanels() {
        auto* root = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        const long splitStyle = wxSP_3D | wxSP_LIVE_UPDATE | wxNO_BORDER;
        auto* outer = new wxSplitterWindow(root, wxID_ANY, wxDefaultPosition, wxDefaultSize, splitStyle);
        // Gravity 0 gives all extra width to the right-hand pane and the inner splitter's gravity
        // 1 gives it to its left-hand one. Together they let the drawing panel take up a resize
        // while both side panels keep their width.
        outer->SetSashGravity(0.0);
        wxPanel* left = BuildLeft(outer);
        auto* inner = new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, splitStyle);
        inner->SetSashGravity(1.0);
        auto* drawing = new DrawingPanel(inner);
        wxPanel* right = BuildRight(inner);
        // A negative sash position counts from the right edge, so the right panel starts about 280
        // pixels wide.
        inner->SplitVertically(drawing, right, -280);
        inner->SetMinimumPaneSize(200);
        outer->SplitVertically(left, inner, 235);
        // A minimum above zero also keeps the user from closing a pane by dragging the sash to the
        // edge.
        outer->SetMinimumPaneSize(150);
        sizer->Add(outer, 1, wxEXPAND);
        root->SetSizer(sizer);
        root->Layout();
    }

    static wxPanel* BuildLeft(wxWindow* parent) {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* choice = new wxChoice(panel, wxID_ANY);
        for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six"})
            choice->Append(text);
        choice->SetSelection(0);
        sizer->Add(choice, 0, wxEXPAND | wxALL, 4);
        sizer->Add(new wxStaticText(panel, wxID_ANY, "Double-click to place."), 0,
                   wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
        auto* notebook = new wxNotebook(panel, wxID_ANY);
        auto* page = new wxScrolledWindow(notebook, wxID_ANY);
        // A horizontal step of 0 turns off sideways scrolling. The vertical step of 10 pixels
        // divides the 2000-pixel page into 200 scroll units.
        page->SetScrollRate(0, 10);
        page->SetVirtualSize(200, 2000);
        notebook->AddPage(page, "Track");
        for (const char* title : {"Library", "Scenery", "Signals"}) {
            // A notebook page must be a child of the notebook, so the lists take it as parent, not
            // the panel.
            auto* list = new wxListBox(notebook, wxID_ANY);
            for (int i = 0; i < 20; ++i)
                list->Append(wxString::Format("%s %d", title, i));
            notebook->AddPage(list, title);
        }
        // Proportion 1 gives the notebook all the height that the choice and the text leave over.
        sizer->Add(notebook, 1, wxEXPAND | wxALL, 4);
        panel->SetSizer(sizer);
        return panel;
    }

    static wxPanel* BuildRight(wxWindow* parent) {
        auto* panel = new wxPanel(parent, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "Add Label");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // Controls inside a wxStaticBoxSizer take its static box as parent, not the panel around
        // it.
        row->Add(new wxTextCtrl(box->GetStaticBox(), wxID_ANY), 1, wxRIGHT, 4);
        row->Add(new wxButton(box->GetStaticBox(), wxID_ANY, "OK", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
        box->Add(row, 0, wxEXPAND | wxALL, 4);
        sizer->Add(box, 0, wxEXPAND | wxALL, 4);
        sizer->Add(new wxStaticLine(panel, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        sizer->Add(new wxStaticText(panel, wxID_ANY, "No selection"), 0, wxEXPAND | wxALL, 6);
        auto* level = new wxChoice(panel, wxID_ANY);
        level->Append("Level 1");
        sizer->Add(level, 0, wxEXPAND | wxALL, 6);
        auto* colours = new wxStaticBoxSizer(wxHORIZONTAL, panel, "Color");
        auto* colour = new wxChoice(colours->GetStaticBox(), wxID_ANY);
        for (const char* text : {"Grey", "Red", "Green", "Blue"})
            colour->Append(text);
        colour->SetSelection(0);
        colours->Add(colour, 1, wxALL, 4);
        colours->Add(new wxButton(colours->GetStaticBox(), wxID_ANY, "Apply", wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT));
        sizer->Add(colours, 0, wxEXPAND | wxALL, 4);
        for (const char* text : {"Height: -", "Grade: -", "Pieces: 0"})
            sizer->Add(new wxStaticText(panel, wxID_ANY, text), 0, wxALL, 6);
        panel->SetSizer(sizer);
        return panel;
    }
};

class FloorApp : public wxApp {
public:
    // The frame is made with new because wxWidgets deletes top-level windows itself after they
    // close. Returning true lets the event loop start; false would end the program here.
    bool OnInit() override {
        (new FloorFrame)->Show();
        return true;
    }
};

}  // namespace

// Defines the program's entry point, so it stays outside the unnamed namespace.
wxIMPLEMENT_APP(FloorApp);
