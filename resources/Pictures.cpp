/*
 * Turns embedded JPEG and PNG bytes into wxWidgets images and the program's icon bundle. All
 * decoding goes through one helper that returns an invalid image on failure, so callers must test
 * IsOk before use.
 */
#include "resources/Pictures.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

// A picture that does not decode is left out silently.
wxImage Decode(PictureBytes bytes, wxBitmapType type) {
    wxImage image;
    if (!bytes.data || bytes.size == 0)
        return image;
    // Handlers are registered on first use, and wxImage then owns them.
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(type == wxBITMAP_TYPE_PNG ? static_cast<wxImageHandler*>(new wxPNGHandler)
                                                      : static_cast<wxImageHandler*>(new wxJPEGHandler));
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data, bytes.size);
    if (!image.LoadFile(in, type))
        return wxImage();
    return image;
}

}  // namespace

wxImage DecodePicture(PictureBytes bytes) {
    return Decode(bytes, wxBITMAP_TYPE_JPEG);
}

wxImage DecodePicture(PictureBytes bytes, int width, int height) {
    wxImage image = DecodePicture(bytes);
    // Rescale needs a valid image; a failed decode is returned as it is.
    if (image.IsOk())
        image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    return image;
}

wxIconBundle ProgramIcons() {
    wxIconBundle icons;
    for (PictureBytes png : ProgramIconPictures()) {
        const wxImage image = Decode(png, wxBITMAP_TYPE_PNG);
        // One bad size is skipped, so the others still reach the bundle.
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    return icons;
}
