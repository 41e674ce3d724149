#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/string.h>

// What a spin field's typed text stands for. GTK reads an emptied field, or
// one holding letters, as 0 clamped to the range minimum, whether a dialog
// reads the field or the field loses the focus: OK would then store a 1 mm
// baseboard side or an invisible shape. Here an empty or unreadable text
// keeps the value the field had before the edit.

// The number a typed text holds (blanks around it allowed, in the C or the
// user's notation); none for an empty text, letters, or NaN and infinity.
std::optional<double> ReadSpinText(const wxString& text);

// The value of a field showing text whose value before the edit was kept:
// the typed number within [min, max], or kept when the text holds none.
double SpinTextValue(const wxString& text, double kept, double min, double max);

// A spin field that keeps its value when its text is emptied or unreadable:
// wherever the toolkit takes the text as the value (the focus leaving, an
// arrow, Enter) it takes the value the field had when the edit began (when
// it took the focus, or at its last step). Built like the toolkit's own.
template <class Base>
class KeepingSpinField : public Base {
public:
    template <class... Args>
    explicit KeepingSpinField(Args&&... args) : Base(std::forward<Args>(args)...) {
        kept_ = Base::GetValue();
        // An edit begins when the field takes the focus and ends at a step.
        this->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            kept_ = TextValue();
            event.Skip();
        });
        const auto stepped = [this](wxCommandEvent& event) {
            kept_ = TextValue();
            event.Skip();
        };
        if constexpr (std::is_same_v<Base, wxSpinCtrlDouble>)
            this->Bind(wxEVT_SPINCTRLDOUBLE, stepped);
        else
            this->Bind(wxEVT_SPINCTRL, stepped);
    }

    // The value before the edit.
    double KeptValue() const { return kept_; }
    void SetKeptValue(double value) { kept_ = value; }
    // The value the text stands for, a number typed but not yet taken included.
    double TextValue() const {
        return SpinTextValue(Base::GetTextValue(), kept_, Base::GetMin(), Base::GetMax());
    }

#ifdef __WXGTK__
    typename Base::GTKInputResult GTKInput(double* value) const override {
        if (ReadSpinText(Base::GetTextValue())) return Base::GTKInput(value);
        *value = kept_;
        return Base::GTKInput_Converted;
    }
#endif

private:
    double kept_ = 0.0;
};

using SpinField = KeepingSpinField<wxSpinCtrl>;
using DecimalSpinField = KeepingSpinField<wxSpinCtrlDouble>;

// A field's value as its text stands when a dialog reads it: a number typed
// but not yet taken counts; an empty or unreadable text gives the value
// before the edit (for a field of the toolkit's own type, its value).
int TypedSpinValue(const wxSpinCtrl* spin);
double TypedSpinValue(const wxSpinCtrlDouble* spin);

// Makes the field take its typed value as a step of the arrows would, with
// the change event its own handlers (an aspect lock, a read-out) react to;
// nothing changes when the text stands for the value before the edit.
void CommitTypedValue(DecimalSpinField* spin);
