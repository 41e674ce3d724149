/*
 * Formats a millimetre length for display: 254 becomes 25.4 cm, 10.00" or 254 mm, depending on the
 * unit.
 */
#include "render2d/LengthText.h"

#include "model/LayoutDocument.h"

wxString LengthText(double mm, int32_t units) {
    switch (units) {
        case kUnitCentimetres: return wxString::Format("%.1f cm", mm / 10.0);
        case kUnitInches: return wxString::Format("%.2f\"", mm / 25.4);
        default: return wxString::Format("%.0f mm", mm);
    }
}
