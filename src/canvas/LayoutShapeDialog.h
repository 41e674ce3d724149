#pragma once

#include <cstdint>
#include <vector>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "model/Point2d.h"

class LayoutDocument;

// The modal "Layout Baseboard" dialog of the Layout Shape command: a baseboard
// kind, its sizes in the display unit or a typed vertex list, free-form drawing
// or no baseboard. Apply computes the outline and remembers the kind and sizes
// in the document; the command then sets the outline or starts the drawing.
// Controls carry window names ("shapeChoice", "vertexText", "spinW1" to "spinH2")
// so tests can find them.
class LayoutShapeDialog : public wxDialog {
public:
    LayoutShapeDialog(wxWindow* parent, const std::vector<Point2d>& outline, int32_t unit, LayoutDocument* document);
    ~LayoutShapeDialog() override;

    wxChoice* shapeChoice = nullptr;
    wxPanel* rowsPanel = nullptr;
    wxBoxSizer* rowsSizer = nullptr;
    wxTextCtrl* vertexText = nullptr;
    wxSpinCtrl* spinW1 = nullptr;
    wxSpinCtrl* spinH1 = nullptr;
    wxSpinCtrl* spinW2 = nullptr;
    wxSpinCtrl* spinH2 = nullptr;
    std::vector<Point2d> outlinePoints;
    int32_t unit;
    LayoutDocument* layoutDoc;
    bool freeFormRequested = false;

    // Rebuilds the rows for the chosen kind.
    void OnShapeChoice(wxCommandEvent& event);
    // Apply, then the dialog ends with wxID_OK.
    void OnApply(wxCommandEvent& event);
    // What Apply does before the dialog ends: the outline, or the free-form
    // request, and the remembered kind and sizes.
    void Apply();
    // A row of label, spin control (whole display units) and unit name.
    wxSpinCtrl* AddDimensionRow(wxWindow* parent, wxSizer* sizer, const wxString& label, int value,
                                const wxString& unitName);
    // The outline in mm for the chosen kind and the values in the controls.
    std::vector<Point2d> BuildOutline() const;

private:
    void BuildRows();
};
