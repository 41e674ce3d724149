/*
 * Builds the two help dialogs from the section lists, as a column of text controls inside a
 * scrolled pane. Each builder derives its fonts and wrap widths from one base size, makes the
 * pane, appends a heading and a paragraph per section, and then lays out the dialog. The dialogs
 * are returned unshown. The main help also adds a picture and the maker links, and it treats two
 * sections specially by their headings.
 */
#include "app/HelpDialogs.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/HelpTexts.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// The fonts of one dialog together with the base point size they were made from, which also sets
// the wrap width.
struct HelpFonts {
    int base;
    wxFont heading;
    wxFont text;
    wxFont columns;  // the sections laid out in columns with blanks
};

// Takes only the size from the GUI font, not its face. With a base of 10 the headings are 11 point
// bold and the two text fonts 10 point.
HelpFonts MakeFonts(const wxFont& guiFont) {
    const int base = HelpBaseFontSize(guiFont);
    return {base, wxFontInfo(base + 1).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold(),
            wxFontInfo(base).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL),
            wxFontInfo(base).Family(wxFONTFAMILY_TELETYPE).Style(wxFONTSTYLE_NORMAL)};
}

// Returns the pane and, through the reference, the column its contents go into; the pane owns that
// sizer. The horizontal scroll rate of 0 leaves only vertical scrolling, in steps of 12 pixels, so
// the text has to be wrapped to fit the width.
wxScrolledWindow* MakePane(wxDialog* dialog, wxBoxSizer*& column) {
    auto* pane = new wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxNO_BORDER);
    pane->SetBackgroundColour(dialog->GetBackgroundColour());
    pane->SetScrollRate(0, 12);
    column = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(column);
    return pane;
}

// The order matters: wrapping measures the text in the current font, and the best size is right
// only after wrapping. The control does not resize itself with its label, so its size is set by
// hand, and the minimum size keeps the sizer from squeezing the paragraph.
void AddParagraph(wxScrolledWindow* pane, const wxFont& font, int wrapWidth, wxSizer* column, const wxString& text) {
    auto* paragraph =
        new wxStaticText(pane, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    paragraph->SetFont(font);
    paragraph->SetLabel(text);
    paragraph->Wrap(wrapWidth);
    paragraph->SetSize(paragraph->GetBestSize());
    paragraph->SetMinSize(paragraph->GetBestSize());
    column->Add(paragraph, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
}

void AddMakerLink(wxScrolledWindow* pane, const wxFont& font, wxSizer* column) {
    auto* link = new wxHyperlinkCtrl(pane, wxID_ANY, "Halvick", GetWebAddresses().makerSite, wxDefaultPosition,
                                     wxDefaultSize, wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU | wxNO_BORDER);
    link->SetFont(font);
    // Handling the event without Skip keeps the control from opening the address itself as well,
    // so it goes through OpenWebAddress only.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { OpenWebAddress(event.GetURL()); });
    column->Add(link, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
}

}  // namespace

// An invalid font counts as size 0 and so gives 10. A 9 point font also gives 10, a 12 point font
// stays at 12.
int HelpBaseFontSize(const wxFont& guiFont) {
    return std::max(10, guiFont.IsOk() ? guiFont.GetPointSize() : 0);
}

// Does not wrap, so headings must be short. The unnamed size parameter keeps the signature the
// same as that of the paragraph functions.
void AddHelpHeading(wxScrolledWindow* pane, const wxFont& font, int, wxSizer* column, const wxString& text) {
    auto* heading = new wxStaticText(pane, wxID_ANY, text);
    heading->SetFont(font);
    column->Add(heading, 0, wxLEFT | wxTOP, 8);
}

// The wrap width in pixels grows with the font: base 10 gives 490. With the picture's 368 pixels
// and the margins beside it, that fits the dialog's start width of 925.
void AddHelpParagraph(wxScrolledWindow* pane, const wxFont& font, int baseSize, wxSizer* column,
                      const wxString& text) {
    AddParagraph(pane, font, 49 * baseSize, column, text);
}

// Wraps wider than the main help because no picture stands beside the text: base 10 gives 560
// pixels in a dialog 620 wide.
void AddWizardHelpParagraph(wxScrolledWindow* pane, const wxFont& font, int baseSize, wxSizer* column,
                            const wxString& text) {
    AddParagraph(pane, font, 56 * baseSize, column, text);
}

wxDialog* CreateHelpDialog(wxWindow* parent, const wxFont& guiFont, bool playful, PictureSource picture) {
    auto* dialog = new wxDialog(parent, wxID_ANY, "Sorvane v1.8 Help", wxDefaultPosition, wxSize(925, 700),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Centring before the contents exist works because the size is fixed above and Layout only
    // arranges what is inside.
    dialog->Centre();
    const HelpFonts fonts = MakeFonts(guiFont);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (playful) {
        // The picture source is called only in the playful mode. When its bytes do not decode, the
        // dialog opens with the text alone.
        const wxImage image = DecodePicture(picture(), 368, 660);
        if (image.IsOk())
            row->Add(new wxStaticBitmap(dialog, wxID_ANY, wxBitmap(image)), 0, wxALL, 8);
    }

    auto* right = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* column = nullptr;
    wxScrolledWindow* pane = MakePane(dialog, column);
    AddHelpHeading(pane, fonts.heading, fonts.base, column, "Welcome to Sorvane v1.8");
    // This sentence runs over three controls: these words, the maker's link and the paragraph
    // after it. Changing one part means reading all three together.
    AddHelpParagraph(pane, fonts.text, fonts.base, column, "Sorvane by");
    AddMakerLink(pane, fonts.text, column);
    AddHelpParagraph(pane, fonts.text, fonts.base, column,
                     "lets you design and plan your Marklin and TRIX model railway layouts. Supported systems: "
                     "Marklin and TRIX HO C-Track, Marklin HO K-Track, Marklin M-Track and Marklin Z Track.");
    for (const HelpSection& section : MainHelpSections()) {
        AddHelpHeading(pane, fonts.heading, fonts.base, column, wxString::FromUTF8(section.heading));
        // Blanks line up the columns of the key list only where every character
        // is as wide as the next.
        const bool columns = wxString::FromUTF8(section.heading) == "Keyboard Shortcuts";
        AddHelpParagraph(pane, columns ? fonts.columns : fonts.text, fonts.base, column,
                         wxString::FromUTF8(section.paragraph));
        // The section's own paragraph stops at "taken to the"; the link and the paragraph added
        // here finish the sentence.
        if (wxString::FromUTF8(section.heading) == "Piece Tally") {
            AddMakerLink(pane, fonts.text, column);
            AddHelpParagraph(pane, fonts.text, fonts.base, column,
                             "website in your browser where a shopping cart with your required track will be "
                             "waiting for you to review and check out.");
        }
    }
    // Sets the scrollable area from the column's size, so it has to run after the last control is
    // added.
    pane->FitInside();
    right->Add(pane, 1, wxEXPAND | wxALL, 4);
    right->Add(new wxButton(dialog, wxID_OK, "Close"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 8);
    row->Add(right, 1, wxEXPAND);
    dialog->SetSizer(row);
    dialog->Layout();
    return dialog;
}

wxDialog* CreateWizardHelpDialog(wxWindow* parent, const wxFont& guiFont) {
    auto* dialog = new wxDialog(parent, wxID_ANY, "Layout Wizard Help", wxDefaultPosition, wxSize(620, 640),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->Centre();
    const HelpFonts fonts = MakeFonts(guiFont);

    auto* column = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* paneColumn = nullptr;
    wxScrolledWindow* pane = MakePane(dialog, paneColumn);
    for (const HelpSection& section : WizardHelpSections()) {
        AddHelpHeading(pane, fonts.heading, fonts.base, paneColumn, wxString::FromUTF8(section.heading));
        AddWizardHelpParagraph(pane, fonts.text, fonts.base, paneColumn, wxString::FromUTF8(section.paragraph));
    }
    column->Add(pane, 1, wxEXPAND);
    // Without a label of its own the button gets the toolkit's stock text for wxID_OK.
    column->Add(new wxButton(dialog, wxID_OK), 0, wxALIGN_CENTRE | wxALL, 8);
    dialog->SetSizer(column);
    dialog->Layout();
    return dialog;
}
