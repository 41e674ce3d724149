#pragma once

#include <cstddef>
#include <vector>

#include <wx/iconbndl.h>
#include <wx/image.h>

// The program's built-in pictures: three JPEG pictures shown in the playful mode, and
// the program's icon.
struct PictureBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// Where a window takes a picture from; tests hand in bytes of their own.
using PictureSource = PictureBytes (*)();

// Landscape, 1536 x 1024: the splash screen.
PictureBytes SplashPicture();
// Portrait, 641 x 798: the Buy Track explanation and the splash's corner.
PictureBytes BuyTrackPicture();
// Portrait, 653 x 811: the help dialog.
PictureBytes HelpPicture();

// Decodes JPEG bytes; an invalid image (and no message) when they do not decode.
wxImage DecodePicture(PictureBytes bytes);
// Decodes and scales to the size with high quality; invalid when the bytes do not decode.
wxImage DecodePicture(PictureBytes bytes, int width, int height);

// The program's icon as PNG bytes, one per size from the smallest up: the very files
// the install puts in the desktop's icon theme.
std::vector<PictureBytes> ProgramIconPictures();
// The icon at every size, for the main window's title bar and the task switcher.
wxIconBundle ProgramIcons();
