/*
 * Passes the request on to the 3D window's canvas at the fixed package width; a window without a
 * canvas gives an error text instead.
 */
#include "app/ImagePackage3D.h"

#include "app/ImagePackage.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

bool RenderPackage3DImage(View3DFrame& window, wxImage& image, wxString& error) {
    TrackGLCanvas* canvas = window.GetCanvas();
    if (!canvas) {
        error = "The 3D view could not start OpenGL.";
        return false;
    }
    // Height 0: the scene's proportions choose it.
    return canvas->RenderToImage(kPackage3DWidth, 0, image, error);
}
