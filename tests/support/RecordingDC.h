#pragma once

#include <string>
#include <vector>

#include <wx/dc.h>

// One drawing call with the context's state at the time of the call.
struct RecordedCall {
    std::string op;  // "Polygon", "Lines", "Line", "Ellipse", "EllipticArc", "Rectangle", "Text", ...
    std::vector<wxPoint> points;  // vertices; for Line its two ends
    wxRect rect;                  // Ellipse, EllipticArc, Rectangle
    double startAngle = 0.0;      // EllipticArc
    double endAngle = 0.0;
    wxString text;

    bool penOk = false;
    wxColour penColour;
    int penWidth = 0;
    wxPenStyle penStyle = wxPENSTYLE_INVALID;
    bool brushOk = false;
    wxColour brushColour;
    wxBrushStyle brushStyle = wxBRUSHSTYLE_INVALID;
    int fontPointSize = 0;  // 0 when the context has no valid font
    wxFontWeight fontWeight = wxFONTWEIGHT_NORMAL;
    wxColour textForeground;
    int backgroundMode = 0;
    wxPolygonFillMode fillMode = wxODDEVEN_RULE;

    // The centre and radius of a circle drawn through wxDC::DrawCircle.
    wxPoint CircleCentre() const { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    int CircleRadius() const { return rect.width / 2; }
};

// A drawing context that draws nothing and records every call. It needs neither
// a display nor a started toolkit. Text extents are made up from the font size:
// each character is (point size * 3 / 5) wide (at least 1), a line is
// (point size * 4 / 3) high.
class RecordingDC : public wxDC {
public:
    explicit RecordingDC(wxSize size = wxSize(1400, 900));

    const std::vector<RecordedCall>& Calls() const;
    // Calls of one operation, in order.
    std::vector<RecordedCall> CallsOf(const std::string& op) const;
    void ClearCalls();
};
