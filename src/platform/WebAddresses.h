#pragma once

#include <wx/string.h>

// The web addresses the program opens, kept together as settings. Their
// defaults come from the build (the SORVANE_*_ADDRESS cache variables); all
// are https.
struct WebAddresses {
    wxString makerSite;     // the "Halvick" hyperlinks of the splash and the help
    wxString shopCartBase;  // the cart address is this, "/cart/" and the cart entries
    wxString shopHome;      // the hyperlink of the Buy Track explanation
    wxString shopHostName;  // that hyperlink's text
};

// The addresses in force; tests may change them and put DefaultWebAddresses() back.
WebAddresses& GetWebAddresses();
WebAddresses DefaultWebAddresses();
