/*
 * Fits one catalog piece into an 80 by 55 pixel popup and paints it under its article number. A
 * paint event goes through a buffered DC to DrawPreview, which gets scale and offset from
 * PiecePreviewView and hands the piece to the plan renderer. The entry pointer decides what is
 * drawn: while it is null, only the background appears.
 */
#include "panels/PiecePreviewPopup.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 55;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

wxBEGIN_EVENT_TABLE(PiecePreviewPopup, wxPopupWindow)
    EVT_PAINT(PiecePreviewPopup::OnPaint)
wxEND_EVENT_TABLE()

ViewTransform PiecePreviewView(const CatalogEntry& entry) {
    const double length = std::max(1.0, entry.length);
    double extent = 40.0;
    // A curve needs room for its sideways bow: radius 200 at 45 degrees bows about 58.6, times 2.5
    // an extent of about 146.
    if (entry.radius > 0.0)
        extent = std::max(std::abs((1.0 - std::cos(entry.angle * kPi / 180.0)) * entry.radius) * 2.5, 40.0);
    if (entry.ConnectorCount() >= 3)
        extent = std::max(extent, 60.0);
    // The tighter of height and length sets the scale: a straight of length 200 gets min(0.825,
    // 0.34) * 0.8 = 0.272, and its length then covers x 12.8 to 67.2, centred in the 80 pixels.
    const double scale = std::clamp(std::min(33.0 / extent, 68.0 / length) * 0.8, 0.05, 3.0);
    return ViewTransform{scale, 40.0 - scale * length * 0.5, 30.5};
}

PiecePreviewPopup::PiecePreviewPopup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE) {
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetSize(kWidth, kHeight);
    parent->Bind(wxEVT_KILL_FOCUS, &PiecePreviewPopup::OnKillFocus, this);
    parent->Bind(wxEVT_ACTIVATE, &PiecePreviewPopup::OnActivate, this);
}

void PiecePreviewPopup::HidePreview() {
    entry_ = nullptr;
    Hide();
}

void PiecePreviewPopup::DrawPreview(wxDC& dc) {
    dc.SetBackground(wxBrush(wxColour(255, 255, 240)));
    dc.Clear();
    if (!entry_)
        return;
    dc.SetPen(wxPen(wxColour(180, 180, 180), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, kWidth, kHeight);
    const wxString title = wxString::FromUTF8(entry_->article);
    dc.SetFont(wxFontInfo(7).Bold());
    dc.SetTextForeground(wxColour(60, 60, 60));
    dc.DrawText(title, (kWidth - dc.GetTextExtent(title).x) / 2, 2);
    renderer_.DrawTrackPiece(dc, StandInPiece(*entry_), *entry_, PiecePreviewView(*entry_), false, false, false);
}

void PiecePreviewPopup::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DrawPreview(dc);
}

void PiecePreviewPopup::OnKillFocus(wxFocusEvent& event) {
    HidePreview();
    event.Skip();
}

void PiecePreviewPopup::OnActivate(wxActivateEvent& event) {
    if (!event.GetActive())
        HidePreview();
    event.Skip();
}
