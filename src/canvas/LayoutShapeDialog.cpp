/*
 * Lets the user pick a baseboard shape and turns the entered sizes or vertices into an outline in
 * millimetres. The selected kind decides which fields BuildRows creates, and BuildOutline later
 * reads back whichever of them exist. The results stay in outlinePoints and freeFormRequested;
 * Apply writes only the last used kind and sizes to the document, which may be null. Fields show
 * values in the display unit, while the outline and the remembered sizes are in millimetres.
 */
#include "canvas/LayoutShapeDialog.h"

#include <array>

#include <wx/button.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "canvas/ShapeDialogRules.h"
#include "model/LayoutDocument.h"
#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

namespace {

constexpr int kDialogWidth = 420;

}  // namespace

LayoutShapeDialog::LayoutShapeDialog(wxWindow* parent, const std::vector<Point2d>& outline, int32_t unit_,
                                     LayoutDocument* document)
    : wxDialog(parent, wxID_ANY, "Layout Baseboard", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      outlinePoints(outline),
      unit(unit_),
      layoutDoc(document) {
    auto* main = new wxBoxSizer(wxVERTICAL);

    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    choiceRow->Add(new wxStaticText(this, wxID_ANY, "Shape:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    wxArrayString kinds;
    // The index of the selected entry is used directly as the shape kind, so these names must
    // stand in the order of the kShape constants.
    for (const char* name : kBaseboardKindNames) kinds.Add(name);
    shapeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kinds, 0, wxDefaultValidator,
                               "shapeChoice");
    choiceRow->Add(shapeChoice, 1);
    main->Add(choiceRow, 0, wxEXPAND | wxALL, 10);
    main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    rowsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    rowsSizer = new wxBoxSizer(wxVERTICAL);
    rowsPanel->SetSizer(rowsSizer);
    main->Add(rowsPanel, 1, wxEXPAND | wxALL, 10);

    main->Add(new wxStaticText(this, wxID_ANY, wxString::Format("All dimensions in %s.", UnitShortName(unit))), 0,
              wxLEFT | wxBOTTOM, 10);
    main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* apply = new wxButton(this, wxID_OK, "Apply");
    buttons->Add(apply, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    main->Add(buttons, 0, wxEXPAND | wxALL, 10);

    const int32_t remembered = layoutDoc ? layoutDoc->lastShapeKind : kShapeRectangle;
    // A remembered kind outside the known range selects the first entry instead of an invalid
    // index.
    shapeChoice->SetSelection(remembered >= kShapeRectangle && remembered <= kShapeClear ? remembered : 0);

    SetSizerAndFit(main);
    SetSize(kDialogWidth, GetSize().GetHeight());
    CentreOnParent(wxBOTH);

    // The handler does not skip the event, so the dialog's built-in handling of wxID_OK does not
    // run as well and OnApply alone closes it.
    apply->Bind(wxEVT_BUTTON, &LayoutShapeDialog::OnApply, this);
    shapeChoice->Bind(wxEVT_CHOICE, &LayoutShapeDialog::OnShapeChoice, this);
    // Setting the selection in code sends no choice event, so the first rows need this direct
    // call.
    BuildRows();
}

LayoutShapeDialog::~LayoutShapeDialog() = default;

void LayoutShapeDialog::OnShapeChoice(wxCommandEvent&) {
    BuildRows();
}

void LayoutShapeDialog::BuildRows() {
    // Passing true also destroys the old controls. The field pointers must be cleared right after,
    // because BuildOutline and Apply take a non-null pointer to mean that the field exists.
    rowsSizer->Clear(true);
    vertexText = nullptr;
    spinW1 = spinH1 = spinW2 = spinH2 = nullptr;

    const int32_t kind = shapeChoice->GetSelection();
    const wxString unitName = UnitShortName(unit);
    if (const BaseboardKindSpec* spec = ParametricKindSpec(kind)) {
        rowsSizer->Add(new wxStaticText(rowsPanel, wxID_ANY, spec->help), 0, wxBOTTOM, 8);
        // Sizes typed for the previous kind went with their controls; each change of kind starts
        // again from these initial values.
        const std::vector<int> values = InitialDimensions(layoutDoc, kind, unit);
        wxSpinCtrl** fields[] = {&spinW1, &spinH1, &spinW2, &spinH2};
        static const char* const kNames[] = {"spinW1", "spinH1", "spinW2", "spinH2"};
        // The order of the rows fixes their meaning: row 0 fills spinW1, row 1 spinH1 and so on. A
        // kind may have at most four rows, and values must hold an entry for each.
        for (size_t row = 0; row < spec->rows.size(); ++row) {
            *fields[row] = AddDimensionRow(rowsPanel, rowsSizer, spec->rows[row].label, values[row], unitName);
            (*fields[row])->SetName(kNames[row]);
        }
    } else if (kind == kShapeCustomPolygon) {
        rowsSizer->Add(new wxStaticText(rowsPanel, wxID_ANY,
                                        "Enter polygon vertices as  x,y  pairs, one per line.\n"
                                        "Values are in the unit selected above.\n"
                                        "Example (mm):  0,0  /  2400,0  /  2400,1200  /  0,1200"));
        // Starts from the outline the dialog currently holds, so an existing baseboard can be
        // edited as text.
        vertexText = new wxTextCtrl(rowsPanel, wxID_ANY, wxString::FromUTF8(VertexListText(outlinePoints, unit)),
                                    wxDefaultPosition, wxSize(300, 120), wxTE_MULTILINE | wxHSCROLL,
                                    wxDefaultValidator, "vertexText");
        rowsSizer->Add(vertexText, 0, wxEXPAND | wxBOTTOM, 4);
    } else if (kind == kShapeFreeForm) {
        rowsSizer->Add(new wxStaticText(rowsPanel, wxID_ANY,
                                        "Click OK and then click vertices on the canvas to outline the baseboard.\n"
                                        "Close the shape by clicking near the first vertex or pressing Enter.\n"
                                        "Backspace removes the last vertex; Escape cancels."));
    } else {
        rowsSizer->Add(new wxStaticText(rowsPanel, wxID_ANY, "Remove the baseboard outline from the canvas."));
    }
    // The number and height of the rows differ between kinds, so the panel is laid out anew and
    // the dialog resized to it.
    rowsPanel->Layout();
    Fit();
}

// The returned control belongs to its parent window and lives only until the next BuildRows, so
// callers must not delete it.
wxSpinCtrl* LayoutShapeDialog::AddDimensionRow(wxWindow* parent, wxSizer* sizer, const wxString& label, int value,
                                               const wxString& unitName) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(parent, wxID_ANY, label);
    // A common minimum width lines up the spin fields of rows whose labels differ in length.
    text->SetMinSize(wxSize(160, -1));
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The limits of 1 and 99000 apply to the number in the display unit, not to millimetres.
    auto* spin = new SpinField(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(90, -1),
                               wxSP_ARROW_KEYS, 1, 99000, value);
    SetWidthAtLeastNatural(spin, 90);
    row->Add(spin, 0, wxRIGHT, 4);
    row->Add(new wxStaticText(parent, wxID_ANY, unitName), 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxBOTTOM, 6);
    return spin;
}

// Reads the controls afresh at each call and changes nothing. Apply does not call it for the
// free-form kind, whose outline is drawn on the canvas.
std::vector<Point2d> LayoutShapeDialog::BuildOutline() const {
    const int32_t kind = shapeChoice->GetSelection();
    if (kind == kShapeCustomPolygon)
        return vertexText ? ParseVertexList(std::string(vertexText->GetValue().utf8_str()), unit)
                          : std::vector<Point2d>{};
    std::array<double, 4> sizes{};
    const wxSpinCtrl* spins[] = {spinW1, spinH1, spinW2, spinH2};
    // Fields the kind does not have stay 0: with two rows the sizes are the two entered values
    // followed by 0 and 0.
    for (size_t i = 0; i < sizes.size(); ++i)
        if (spins[i]) sizes[i] = DisplayUnitToMm(TypedSpinValue(spins[i]), unit);
    return BuildBaseboardOutline(kind, sizes);
}

void LayoutShapeDialog::OnApply(wxCommandEvent&) {
    // Has to run before EndModal, so that the results are ready when ShowModal returns to the
    // caller.
    Apply();
    EndModal(wxID_OK);
}

void LayoutShapeDialog::Apply() {
    const int32_t kind = shapeChoice->GetSelection();
    if (kind == kShapeFreeForm) {
        // The outline is left as it was; the flag tells the caller to start drawing on the canvas
        // instead.
        freeFormRequested = true;
        if (layoutDoc) layoutDoc->lastShapeKind = kShapeFreeForm;
    } else {
        outlinePoints = BuildOutline();
        if (layoutDoc) {
            layoutDoc->lastShapeKind = kind;
            double* remembered[] = {&layoutDoc->lastShapeW1, &layoutDoc->lastShapeH1, &layoutDoc->lastShapeW2,
                                    &layoutDoc->lastShapeH2};
            const wxSpinCtrl* spins[] = {spinW1, spinH1, spinW2, spinH2};
            // Sizes without a field in this kind keep their remembered values, so using a shape
            // with two sizes does not erase the other two. Storing millimetres keeps them valid if
            // the display unit changes.
            for (size_t i = 0; i < 4; ++i)
                if (spins[i]) *remembered[i] = DisplayUnitToMm(TypedSpinValue(spins[i]), unit);
        }
    }
}
