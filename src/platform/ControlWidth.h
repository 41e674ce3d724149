#pragma once

#include <algorithm>

#include <wx/window.h>

// Gives a control the width a dialog asks for, or the width the toolkit needs
// to draw it whole when that is more: a GTK spin control narrower than its
// natural width cuts off its buttons (and GTK reports a critical error).
inline void SetWidthAtLeastNatural(wxWindow* control, int width) {
    const int natural = control->GetBestSize().GetWidth();
    control->SetMinSize(wxSize(std::max(width, natural), control->GetMinSize().GetHeight()));
}
