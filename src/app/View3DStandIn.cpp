/*
 * Opens the window from its own constructor, floating above its parent; the document argument is
 * left unused.
 */
#include "app/View3DStandIn.h"

View3DFrame::View3DFrame(wxWindow* parent, LayoutDocument*)
    : wxFrame(parent, wxID_ANY, "3D View - Sorvane", wxDefaultPosition, wxSize(1000, 700),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    CreateStatusBar(1);
    SetStatusText("Left drag: rotate  |  Right drag: pan  |  Scroll: zoom  |  R: reset view");
    Show();
}
