#pragma once

#include <wx/cmndata.h>

// Gives the print data the desktop's default paper: GTK's default page set-up,
// which follows the locale's paper (A4, US Letter, ...). A paper the toolkit
// has no id for is kept by its size.
void UseDesktopPaper(wxPrintData& data);
