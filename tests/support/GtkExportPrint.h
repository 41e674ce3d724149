#pragma once

#include <string>

#include <wx/cmndata.h>
#include <wx/prntbase.h>

// Prints a printout through the toolkit's GTK print backend, the one File >
// Print really uses, into a PDF file: a GTK print operation in export mode
// whose begin-print and draw-page steps are the toolkit's own (wxGtkPrinter),
// with no dialog and no printer. `data` gives the paper, orientation and
// resolution (its quality: dots per inch, or wxPRINT_QUALITY_HIGH for 1200).
// Empty on success, else what failed. The operation waits for ever when it
// goes wrong, so a watchdog ends the process after timeoutSeconds.
std::string PrintThroughGtkToPdf(wxPrintout& printout, const wxPrintData& data, const std::string& pdfPath,
                                 int timeoutSeconds = 20);
