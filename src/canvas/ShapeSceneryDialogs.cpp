// The Resize Scenery and Shape Properties dialogs that a double-click on the
// canvas opens. Each is a plain toolkit dialog built and shown inside its call;
// the rules it applies are in ShapeSceneryEditRules. Controls carry window names
// so tests find them.

#include <wx/bitmap.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "canvas/CanvasPanel.h"
#include "canvas/ShapeDialogRules.h"
#include "canvas/ShapeSceneryEditRules.h"
#include "catalog/SceneryCatalog.h"
#include "model/LayoutDocument.h"
#include "platform/ControlWidth.h"
#include "platform/SpinFieldText.h"

namespace {

// The label beside the field shows the size at the opening scale: a scale of 1.5 on 120 mm reads
// "(= 180 mm)". The field is returned so that the caller can link it to the other row and read it
// after the dialog ends.
DecimalSpinField* AddScaleRow(wxDialog* dialog, wxSizer* sizer, const wxString& label, const char* name,
                              double scale, double sizeMm) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The field runs from kMinSceneryScale to 10 in steps of 0.1, shown with one decimal.
    auto* spin = new DecimalSpinField(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                                      wxSP_ARROW_KEYS, kMinSceneryScale, 10.0, scale, 0.1, name);
    spin->SetDigits(1);
    SetWidthAtLeastNatural(spin, 80);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxStaticText(dialog, wxID_ANY, wxString::Format("(= %.0f mm)", sizeMm * scale)), 0,
             wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    return spin;
}

// A 16 x 16 picture of the colour, outlined in dark grey.
wxBitmap Swatch(const ColourPreset& preset) {
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(wxColour(preset.r, preset.g, preset.b)));
    dc.SetPen(wxPen(wxColour(70, 70, 70), 1));
    dc.DrawRectangle(0, 0, 16, 16);
    // The bitmap must be released from the memory DC before it is used elsewhere; this also
    // finishes the drawing.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Builds a read-only list whose entry 0 is "Custom...", so preset i sits at entry i + 1.
// MatchingPresetEntry returns numbers in this form, and the selection handlers subtract one to get
// back to the preset.
wxBitmapComboBox* PresetList(wxDialog* dialog, std::span<const ColourPreset> presets, int width, const char* name) {
    auto* list = new wxBitmapComboBox(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0,
                                      nullptr, wxCB_READONLY, wxDefaultValidator, name);
    list->Append("Custom...");
    for (const ColourPreset& preset : presets) list->Append(wxString::FromUTF8(preset.name), Swatch(preset));
    return list;
}

// Shows in each list the first preset of exactly that colour, else "Custom...".
void SelectMatchingPresets(wxBitmapComboBox* textures, wxBitmapComboBox* colours, const wxColour& colour) {
    // Setting a selection from code raises no combo box event, so the handlers can call this
    // without calling themselves again. Grass (120, 170, 110) selects entry 1 in the texture list
    // and, having no equal among the named colours, entry 0 in the other.
    const auto r = colour.Red(), g = colour.Green(), b = colour.Blue();
    textures->SetSelection(MatchingPresetEntry(TexturePresets(), r, g, b));
    colours->SetSelection(MatchingPresetEntry(NamedColours(), r, g, b));
}

}  // namespace

// Edits one item's two scale factors. The item and its catalog entry are both needed, the entry
// for the name and the unscaled size, so nothing opens if either is missing. The document stays
// untouched until the modal loop has ended and ApplyResizeResult gets the result code with both
// field values.
void CanvasPanel::ShowResizeSceneryDialog(int32_t itemId) {
    const SceneryItem* item = Doc().FindSceneryItem(itemId);
    const SceneryCatalogEntry* entry = item ? GetSceneryCatalog().Find(item->item) : nullptr;
    if (!entry) return;
    // The scales are copied before the dialog opens, and the item is later found again by id, so
    // its pointer is not used after the modal loop.
    const double scalex = item->scalex, scaley = item->scaley;

    wxDialog dialog(this, wxID_ANY, "Resize Scenery", wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8(entry->name));
    title->SetFont(title->GetFont().Bold());
    sizer->Add(title, 0, wxALL, 8);
    sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    // The current size is the catalog size times each scale: 200 x 100 mm at scales 1.5 and 2
    // reads 300 x 200 mm.
    sizer->Add(new wxStaticText(&dialog, wxID_ANY,
                                wxString::Format("Catalog size: %.0f x %.0f mm    Current: %.0f x %.0f mm", entry->width,
                                                 entry->depth, entry->width * scalex, entry->depth * scaley)),
               0, wxALL, 8);
    DecimalSpinField* width = AddScaleRow(&dialog, sizer, "Width scale:", "widthScale", scalex, entry->width);
    DecimalSpinField* depth = AddScaleRow(&dialog, sizer, "Depth scale:", "depthScale", scaley, entry->depth);
    auto* lock = new wxCheckBox(&dialog, wxID_ANY, "Lock aspect ratio", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "lockAspect");
    lock->SetValue(true);
    sizer->Add(lock, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* reset = new wxButton(&dialog, wxID_ANY, "Reset to Default", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "resetButton");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
    buttons->Add(reset, 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(cancel);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    // Each button ends the dialog with its own code, and without Skip the toolkit's default button
    // handling does not run as well. The code is copied into the lambda because the press comes
    // long after this loop has finished.
    for (const auto& [button, result] : {std::pair{ok, kResizeOk}, {reset, kResizeReset}, {cancel, kResizeCancel}})
        button->Bind(wxEVT_BUTTON, [&dialog, result = result](wxCommandEvent&) { dialog.EndModal(result); });
    ok->SetDefault();
    // The toolkit would turn the close box into a press of Cancel; closing the
    // window ends it with the toolkit's cancel result instead, which stores the spins.
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) { dialog.EndModal(wxID_CANCEL); });

    // The depth follows a changed width while the lock is on; the depth has no
    // rule of its own, and setting it raises no change event.
    const double ratio = AspectLockRatio(scalex, scaley);
    // The ratio is fixed by the opening scales, not by later edits. Opening at 2 and 1 gives a
    // ratio of 2, so a width of 3 sets the depth to 1.5. With the lock off the depth stays as it
    // is, and turning the lock on again changes nothing until the next width change.
    width->Bind(wxEVT_SPINCTRLDOUBLE, [=](wxSpinDoubleEvent& event) {
        if (lock->GetValue()) depth->SetValue(TypedSpinValue(width) / ratio);
        event.Skip();
    });
    dialog.SetSizerAndFit(sizer);

    // The result is one of the three button codes, or wxID_CANCEL from the close box.
    const int result = dialog.ShowModal();
    // A width typed but not yet taken by the field (Enter pressed OK at once)
    // counts as changed, so the lock holds for it too.
    if (result != kResizeCancel) CommitTypedValue(width);
    // A false return means Cancel or an item that no longer exists; the document is then neither
    // marked modified nor repainted. For Reset the two field values are passed but not used.
    if (!ApplyResizeResult(Doc(), itemId, result, TypedSpinValue(width), TypedSpinValue(depth))) return;
    Host().MarkModified();
    RepaintPlan();
}

// Fills the controls from the shape, lets them work on each other while the dialog is open, and
// writes to the document only after OK, through one ApplyShapeEdit call. An unknown id opens no
// dialog.
void CanvasPanel::ShowShapePropertiesDialog(int32_t shapeId) {
    const Shape* shape = nullptr;
    for (const Shape& s : Doc().shapes)
        if (s.id == shapeId) {
            shape = &s;
            break;
        }
    if (!shape) return;
    // The unit is read once, so the height is shown and later converted back with the same unit.
    const int32_t unit = Doc().units;

    wxDialog dialog(this, wxID_ANY, "Shape Properties");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto label = [&dialog](const wxString& text) { return new wxStaticText(&dialog, wxID_ANY, text); };

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(label("Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* name = new wxTextCtrl(&dialog, wxID_ANY, wxString::FromUTF8(shape->label), wxDefaultPosition,
                                wxSize(240, -1), 0, wxDefaultValidator, "shapeName");
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(nameRow, 0, wxEXPAND | wxALL, 10);

    auto* textureRow = new wxBoxSizer(wxHORIZONTAL);
    textureRow->Add(label("Texture:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    wxBitmapComboBox* textures = PresetList(&dialog, TexturePresets(), 180, "textureList");
    textureRow->Add(textures, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(textureRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(label("Color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The picker holds the colour that OK will store. The two lists merely set it or reflect it,
    // so a colour without a preset is kept as picked.
    auto* picker = new wxColourPickerCtrl(&dialog, wxID_ANY, wxColour(shape->r, shape->g, shape->b),
                                          wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator,
                                          "colourPicker");
    colourRow->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    wxBitmapComboBox* colours = PresetList(&dialog, NamedColours(), 140, "colourList");
    colourRow->Add(colours, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    colourRow->Add(label("Opacity %:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Opacity is edited as a whole percentage: an alpha of 128 opens as 50, and storing 50 gives
    // 128 again.
    auto* opacity = new SpinField(&dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(70, -1),
                                  wxSP_ARROW_KEYS, 0, 100, OpacityPercent(shape->a), "opacitySpin");
    SetWidthAtLeastNatural(opacity, 70);
    colourRow->Add(opacity, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(colourRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* heightRow = new wxBoxSizer(wxHORIZONTAL);
    heightRow->Add(label(wxString::Format("Height (above level deck, %s):", UnitShortName(unit))), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    const bool inches = unit == kUnitInches;
    // The limit of 5000 is in display units, so the greatest height in mm depends on the unit:
    // 5000 in millimetres, 50000 in centimetres and 127000 in inches.
    auto* height = new DecimalSpinField(&dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                        wxSP_ARROW_KEYS, 0.0, 5000.0, MmToDisplayUnit(shape->height, unit),
                                        inches ? 0.1 : 1.0, "heightSpin");
    height->SetDigits(inches ? 2 : 1);
    SetWidthAtLeastNatural(height, 110);
    heightRow->Add(height, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(heightRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* outline = new wxCheckBox(&dialog, wxID_ANY, "Show outline", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "outlineCheck");
    outline->SetValue(shape->outline);
    sizer->Add(outline, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    auto* dims = new wxCheckBox(&dialog, wxID_ANY, "Show dimensions", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "dimsCheck");
    dims->SetValue(shape->dims);
    sizer->Add(dims, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxALL, 4);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);

    // The lists only preset the colour: a shape stores no texture.
    textures->Bind(wxEVT_COMBOBOX, [=](wxCommandEvent&) {
        const int entry = textures->GetSelection();
        // Entry 0 is "Custom..." and -1 means no selection; both leave the colour and the name
        // alone.
        if (entry <= 0) return;
        const ColourPreset& preset = TexturePresets()[static_cast<size_t>(entry - 1)];
        const wxColour colour(preset.r, preset.g, preset.b);
        // Setting the picker from code does not raise its change event, so the lists have to be
        // matched explicitly below.
        picker->SetColour(colour);
        // A name is filled in only where the field is blank, so picking one texture after another
        // keeps the name of the first.
        name->ChangeValue(
            wxString::FromUTF8(NameAfterTexture(std::string(name->GetValue().utf8_str()), preset)));
        // The other list has to follow too: after Water (86, 140, 180) the colour list falls back
        // to "Custom...", as no named colour equals it.
        SelectMatchingPresets(textures, colours, colour);
    });
    colours->Bind(wxEVT_COMBOBOX, [=](wxCommandEvent&) {
        // Works like the texture handler but leaves the name untouched.
        const int entry = colours->GetSelection();
        if (entry <= 0) return;
        const ColourPreset& preset = NamedColours()[static_cast<size_t>(entry - 1)];
        const wxColour colour(preset.r, preset.g, preset.b);
        picker->SetColour(colour);
        SelectMatchingPresets(textures, colours, colour);
    });
    picker->Bind(wxEVT_COLOURPICKER_CHANGED,
                 [=](wxColourPickerEvent& event) { SelectMatchingPresets(textures, colours, event.GetColour()); });

    // The lists have no selection until this call, which needs both of them and the picker to
    // exist.
    SelectMatchingPresets(textures, colours, picker->GetColour());
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent(wxBOTH);
    // Leaving in any way other than OK discards the edits, since the handlers above touch controls
    // and not the shape.
    if (dialog.ShowModal() != wxID_OK) return;

    const wxColour colour = picker->GetColour();
    // The values are gathered while the dialog and its controls still exist; they are destroyed
    // when this method returns.
    ShapeEdit edit;
    edit.name = std::string(name->GetValue().utf8_str());
    edit.r = colour.Red();
    edit.g = colour.Green();
    edit.b = colour.Blue();
    edit.opacityPercent = TypedSpinValue(opacity);
    edit.height = TypedSpinValue(height);
    edit.outline = outline->GetValue();
    edit.dims = dims->GetValue();
    // The shape is looked up again by id, so the pointer from before the modal loop is not needed.
    // If it has gone, no view is refreshed and the document is not marked.
    if (!ApplyShapeEdit(Doc(), shapeId, edit, unit)) return;
    Host().MarkModified();
    Host().RefreshViews();
}
