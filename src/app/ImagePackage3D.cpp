#include "app/ImagePackage3D.h"

#include "app/View3DStandIn.h"

// The stand-in 3D window has no GL canvas, so there is nothing to render through.
bool RenderPackage3DImage(View3DFrame&, wxImage&, wxString& error) {
    error = "The 3D view could not start OpenGL.";
    return false;
}
