/*
 * Prints or previews the layout through LayoutPrintout, using the frame's stored print data and
 * options. Only OnPrint asks for options; the preview uses the ones last accepted.
 */
#include <wx/msgdlg.h>
#include <wx/print.h>

#include "app/LayoutPrintout.h"
#include "app/MainFrame.h"
#include "app/PrintOptionsDialog.h"

namespace {

constexpr const char* kPrintoutTitle = "Sorvane Layout";

}  // namespace

void MainFrame::OnPrint(wxCommandEvent&) {
    {
        PrintOptionsDialog dialog(this, printOptions);
        if (dialog.ShowModal() != wxID_OK)
            return;
        printOptions = dialog.Options();
    }
    wxPrintDialogData dialogData(*printData);
    wxPrinter printer(&dialogData);
    LayoutPrintout printout(kPrintoutTitle, &document, printOptions);
    if (printer.Print(this, &printout, true)) {
        *printData = printer.GetPrintDialogData().GetPrintData();
        return;
    }
    // Print also returns false when the user cancels, which needs no message; only a real error
    // gets one.
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox("There was a problem printing. Check that a printer is installed and connected.", "Print",
                     wxOK | wxICON_ERROR, this);
}

void MainFrame::OnPrintPreview(wxCommandEvent&) {
    wxPrintDialogData dialogData(*printData);
    // One printout draws the preview, the other prints from it. The preview owns both, so deleting
    // it on failure frees them too.
    auto* preview = new wxPrintPreview(new LayoutPrintout(kPrintoutTitle, &document, printOptions),
                                       new LayoutPrintout(kPrintoutTitle, &document, printOptions), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox("Could not create print preview. Is a printer driver installed?", "Print Preview",
                     wxOK | wxICON_ERROR, this);
        return;
    }
    auto* frame = new wxPreviewFrame(preview, this, "Print Preview -- Sorvane", wxDefaultPosition, wxSize(900, 700),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    frame->Centre(wxBOTH);
    // Initialize builds the preview canvas and control bar, so it must come before Show.
    frame->Initialize();
    frame->Show();
}
