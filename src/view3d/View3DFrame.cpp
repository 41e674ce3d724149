/*
 * Builds a window whose single canvas fills it through the sizer and shows it as the last step of
 * construction; a rebuild hands the document to the canvas first and then asks for a repaint.
 */
#include "view3d/View3DFrame.h"

#include <wx/sizer.h>

#include "view3d/TrackGLCanvas.h"

View3DFrame::View3DFrame(wxWindow* parent, const LayoutDocument* document)
    : wxFrame(parent, wxID_ANY, "3D View - Sorvane", wxDefaultPosition, wxSize(1000, 700),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    CreateStatusBar(1);
    SetStatusText("Left drag: rotate  |  Right drag: pan  |  Scroll: zoom  |  R: reset view");
    canvas = new TrackGLCanvas(this, document);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    SetSizer(sizer);
    Show();
}

void View3DFrame::RebuildScene(const LayoutDocument& document) {
    canvas->BuildScene(document);
    canvas->Refresh();
}
