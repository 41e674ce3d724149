#pragma once

#include <functional>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include "resources/Pictures.h"

// The modal welcome screen of the playful mode: the splash picture with the
// small picture in its corner (or a painted title when the picture does not
// decode), "Sorvane by" with the maker's hyperlink, and "Done Staring". Every
// way of closing it gives wxID_OK.
class SplashDialog : public wxDialog {
public:
    explicit SplashDialog(wxWindow* parent, PictureSource splashPicture = SplashPicture,
                          PictureSource smallPicture = BuyTrackPicture);

    wxPanel* PicturePanel() const { return picturePanel_; }
    wxButton* DoneButton() const { return button_; }

    // Draws what the picture panel shows onto any surface.
    void DrawPicture(wxDC& dc) const { drawPicture_(dc); }

    // The panel's content: the splash bitmap (or the painted title), then the
    // small bitmap with its bottom-right corner at (890, 590).
    static void PaintPicture(wxDC& dc, const wxBitmap& splash, const wxBitmap& small);

private:
    void OnPicturePaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxBitmap splashBitmap_;
    // Holds the paint handler's copy of the small bitmap.
    std::function<void(wxDC&)> drawPicture_;
    wxPanel* picturePanel_ = nullptr;
    wxButton* button_ = nullptr;
};

// Shows the splash modally over parent.
void ShowSplashDialog(wxWindow* parent);
