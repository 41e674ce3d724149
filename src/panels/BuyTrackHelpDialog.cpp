/*
 * Builds the modal-style help window as one vertical column of picture, text, link and button, and
 * returns it without showing it. The window size is fixed, so the text is fitted to the width
 * instead of the window to the text.
 */
#include "panels/BuyTrackHelpDialog.h"

#include <string>
#include <string_view>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "panels/TextReflow.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// Used both for the sizer border and for the width the text is broken to; the two have to agree or
// lines get cut.
constexpr int kTextBorder = 12;

}  // namespace

wxDialog* CreateBuyTrackHelpDialog(wxWindow* parent, bool playful, PictureSource picture) {
    auto* dialog = new wxDialog(parent, wxID_ANY, "Buy Track - How it works", wxDefaultPosition, wxSize(480, 840),
                                wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
    dialog->Centre(wxBOTH);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (playful) {
        const wxImage image = DecodePicture(picture(), 450, 510);
        // A picture that cannot be decoded is left out and the rest of the dialog still appears.
        if (image.IsOk())
            column->Add(new wxStaticBitmap(dialog, wxID_ANY, wxBitmap(image)), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL,
                        6);
    }
    auto* text = new wxStaticText(dialog, wxID_ANY,
                                  "Buy all required track and accessories securely and\nconveniently online from "
                                  "Halvick.\n\nClick Buy Track and you will be taken to the Halvick website with all "
                                  "required track waiting\nin the shopping cart for you to review and check out.",
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // The larger font has to be set before the reflow, because GetTextExtent measures with the
    // control's current font.
    wxFont font = dialog->GetFont();
    font.SetPointSize(font.GetPointSize() + 1);
    text->SetFont(font);
    // The dialog's width is fixed and the longer lines do not fit it at every
    // font size: break them here, or the label is too short for its last line.
    // What a broken line leaves over moves on into the paragraph's next line
    // rather than standing alone.
    const int width = dialog->GetClientSize().GetWidth() - 2 * kTextBorder;
    // The callback tells whether a candidate line fits. The view need not end in a null byte, so
    // its length is passed along. A client width of 470 leaves 446 for text.
    const std::string flowed = ReflowLines(text->GetLabel().utf8_string(), [text, width](std::string_view line) {
        return text->GetTextExtent(wxString::FromUTF8(line.data(), line.size())).GetWidth() <= width;
    });
    text->SetLabel(wxString::FromUTF8(flowed));
    column->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kTextBorder);

    const WebAddresses& addresses = GetWebAddresses();
    auto* link = new wxHyperlinkCtrl(dialog, wxID_ANY, addresses.shopHostName, addresses.shopHome);
    // Handling the event without Skip keeps the control from also opening the address in the
    // browser by itself.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { OpenWebAddress(event.GetURL()); });
    column->Add(link, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 8);

    // wxID_OK lets wxDialog close itself on a click, so no handler is bound.
    auto* gotIt = new wxButton(dialog, wxID_OK, "Got it!");
    gotIt->SetBackgroundColour(wxColour(20, 110, 20));
    gotIt->SetForegroundColour(*wxWHITE);
    column->Add(gotIt, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 10);
    dialog->SetSizer(column);
    dialog->Layout();
    return dialog;
}
