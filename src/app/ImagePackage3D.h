#pragma once

#include <wx/image.h>
#include <wx/string.h>

class View3DFrame;

// The 3D picture of the image package, rendered through the 3D window's canvas:
// kPackage3DWidth pixels wide, as high as the scene asks. The window must be
// shown and painted. False with `error` set when it cannot be drawn.
bool RenderPackage3DImage(View3DFrame& window, wxImage& image, wxString& error);
