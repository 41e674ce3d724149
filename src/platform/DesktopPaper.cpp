#include "platform/DesktopPaper.h"

void UseDesktopPaper(wxPrintData& data) {
    // Print data with no paper chosen takes the native default on its way to
    // the native side; coming back it names that paper.
    wxPrintData probe;
    probe.SetPaperId(wxPAPER_NONE);
    probe.SetPaperSize(wxDefaultSize);
    probe.ConvertToNative();
    probe.ConvertFromNative();
    data.SetPaperId(probe.GetPaperId());
    if (probe.GetPaperId() == wxPAPER_NONE) data.SetPaperSize(probe.GetPaperSize());
}
