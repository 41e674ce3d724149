#include "resources/Pictures.h"

#include <wx/log.h>
#include <wx/mstream.h>

wxImage DecodePicture(PictureBytes bytes) {
    wxImage image;
    if (!bytes.data || bytes.size == 0)
        return image;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    // A picture that does not decode is left out silently.
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data, bytes.size);
    if (!image.LoadFile(in, wxBITMAP_TYPE_JPEG))
        return wxImage();
    return image;
}

wxImage DecodePicture(PictureBytes bytes, int width, int height) {
    wxImage image = DecodePicture(bytes);
    if (image.IsOk())
        image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    return image;
}
