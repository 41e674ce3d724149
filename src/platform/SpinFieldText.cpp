/*
 * Reads spin fields from their text rather than their last accepted value. Both TypedSpinValue
 * overloads go through Typed, which picks the value to fall back on.
 */
#include "platform/SpinFieldText.h"

#include <algorithm>
#include <cmath>

#include <wx/math.h>

namespace {

template <class Spin>
double Typed(const Spin* spin) {
    if (const auto* keeping = dynamic_cast<const KeepingSpinField<Spin>*>(spin)) return keeping->TextValue();
    return SpinTextValue(spin->GetTextValue(), spin->GetValue(), spin->GetMin(), spin->GetMax());
}

}  // namespace

std::optional<double> ReadSpinText(const wxString& text) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty()) return std::nullopt;
    double value = 0.0;
    // C notation is tried first, so "2.5" reads the same in any locale; "2,5" needs a locale with
    // a decimal comma.
    if (!trimmed.ToCDouble(&value) && !trimmed.ToDouble(&value)) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double SpinTextValue(const wxString& text, double kept, double min, double max) {
    const std::optional<double> typed = ReadSpinText(text);
    // With a range of 1 to 100, "250" gives 100, while "abc" gives kept, unclamped.
    return typed ? std::clamp(*typed, min, max) : kept;
}

int TypedSpinValue(const wxSpinCtrl* spin) {
    return wxRound(Typed(spin));
}

double TypedSpinValue(const wxSpinCtrlDouble* spin) {
    return Typed(spin);
}

void CommitTypedValue(DecimalSpinField* spin) {
    const double typed = spin->TextValue();
    // Done even when the value is unchanged, so an emptied field shows its number again. SetValue
    // sends no event, hence the one sent below.
    spin->SetValue(typed);
    if (typed == spin->KeptValue()) return;
    spin->SetKeptValue(typed);
    wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), typed);
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
}
