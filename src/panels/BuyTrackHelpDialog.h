#pragma once

#include <wx/dialog.h>

#include "resources/Pictures.h"

// "Buy Track - How it works": the Buy Track picture in the playful mode, the
// explanation, the shop's hyperlink and "Got it!".
wxDialog* CreateBuyTrackHelpDialog(wxWindow* parent, bool playful, PictureSource picture = BuyTrackPicture);
