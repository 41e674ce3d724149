/*
 * Builds the welcome dialog, paints its picture and closes it. The constructor decodes the bitmaps
 * once and stores a paint function; each paint event of the panel then runs through DrawPicture to
 * PaintPicture, so nothing is decoded while painting. The button, Return and Escape all end the
 * modal loop that ShowSplashDialog starts.
 */
#include "app/SplashDialog.h"

#include <wx/dcclient.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/SharedHandlers.h"
#include "app/Preferences.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

constexpr int kPictureWidth = 900;
constexpr int kPictureHeight = 600;

// Takes the font by value, so the caller's font keeps its size: a 9 point font comes back as 10
// point.
wxFont Enlarged(wxFont font, bool bold) {
    font.SetPointSize(font.GetPointSize() + 1);
    if (bold)
        font.MakeBold();
    return font;
}

}  // namespace

SplashDialog::SplashDialog(wxWindow* parent, PictureSource splashPicture, PictureSource smallPicture)
    : wxDialog(parent, wxID_ANY, "Sorvane") {
    const wxImage splash = DecodePicture(splashPicture(), kPictureWidth, kPictureHeight);
    if (splash.IsOk())
        splashBitmap_ = wxBitmap(splash);
    wxBitmap small;
    // Outside playful mode the small bitmap stays invalid, and PaintPicture then leaves the corner
    // empty.
    if (GetPreferences().playful) {
        const wxImage image = DecodePicture(smallPicture(), 120, 160);
        if (image.IsOk())
            small = wxBitmap(image);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    picturePanel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(kPictureWidth, kPictureHeight),
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    picturePanel_->SetMinSize(wxSize(kPictureWidth, kPictureHeight));
    // The small bitmap is captured by value because the local one ends with the constructor, while
    // the splash is read from the member through this. It has to be set before the panel first
    // paints, since calling an empty std::function throws.
    drawPicture_ = [this, small](wxDC& dc) { PaintPicture(dc, splashBitmap_, small); };
    picturePanel_->Bind(wxEVT_PAINT, &SplashDialog::OnPicturePaint, this);
    column->Add(picturePanel_, 0, wxEXPAND);

    auto* byline = new wxBoxSizer(wxVERTICAL);
    auto* by = new wxStaticText(this, wxID_ANY, "Sorvane by", wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL);
    by->SetFont(Enlarged(GetFont(), false));
    byline->Add(by, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 6);
    const wxString maker = GetWebAddresses().makerSite;
    auto* link = new wxHyperlinkCtrl(this, wxID_ANY, "Halvick", maker, wxDefaultPosition, wxDefaultSize,
                                     wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU | wxNO_BORDER);
    link->SetFont(Enlarged(link->GetFont(), true));
    // The event is not skipped, so it counts as handled and the control does not also launch the
    // browser itself.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { OpenWebAddress(event.GetURL()); });
    byline->Add(link, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
    column->Add(byline, 0, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    button_ = new wxButton(this, wxID_OK, "  Done Staring  ");
    button_->SetFont(Enlarged(button_->GetFont(), true));
    button_->SetMinSize(wxSize(280, 40));
    row->AddStretchSpacer();
    row->Add(button_, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 8);
    row->AddStretchSpacer();
    column->Add(row, 0, wxEXPAND);

    SetSizerAndFit(column);
    Centre();
    button_->Bind(wxEVT_BUTTON, EndModalOK);
    // The dialog sees the keys first whichever child has the focus.
    Bind(wxEVT_CHAR_HOOK, &SplashDialog::OnKeyDown, this);
    SetFocus();
}

void SplashDialog::PaintPicture(wxDC& dc, const wxBitmap& splash, const wxBitmap& small) {
    if (splash.IsOk()) {
        dc.DrawBitmap(splash, 0, 0, false);
    } else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(30, 40, 60)));
        dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
        dc.SetTextForeground(*wxWHITE);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetFont(wxFontInfo(20).Family(wxFONTFAMILY_DEFAULT).Bold());
        dc.DrawText("Sorvane", 20, 20);
        dc.SetFont(wxFontInfo(13).Family(wxFONTFAMILY_DEFAULT));
        dc.DrawText("by Halvick", 20, 60);
    }
    // Placed by its bottom-right corner, 10 pixels in from the edges of the 900 by 600 panel: a
    // bitmap of 120 by 160 is drawn at (770, 430).
    if (small.IsOk())
        dc.DrawBitmap(small, 890 - small.GetWidth(), 590 - small.GetHeight(), false);
}

void SplashDialog::OnPicturePaint(wxPaintEvent&) {
    // A paint handler must create a wxPaintDC even if it draws nothing; on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(picturePanel_);
    DrawPicture(dc);
}

void SplashDialog::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_ESCAPE) {
        EndModal(wxID_OK);
        return;
    }
    // Other keys go on to normal handling, so Tab still moves the focus.
    event.Skip();
}

void ShowSplashDialog(wxWindow* parent) {
    SplashDialog splash(parent);
    splash.ShowModal();
}
