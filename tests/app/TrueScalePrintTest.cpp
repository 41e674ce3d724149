// Printing through the toolkit's printing framework into PostScript files:
// true scale end to end (the ink measured by ghostscript's bounding-box
// device), and the Print command's outcomes. Uses the toolkit's PostScript
// printer, whose dialog is a plain one that wxTEST_DIALOG answers and which
// prints to a file; the program itself stays on the GTK backend, whose dialog
// cannot be scripted and which waits for a printer for ever.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include "FrameTest.h"
#include "support/DialogTesting.h"
#include "app/LayoutPrintout.h"
#include "app/PrintOptionsDialog.h"
#include <wx/generic/prntdlgg.h>
#include "catalog/TrackCatalog.h"
#include "model/PieceGeometry.h"

namespace {

// The ink's extent in millimetres from ghostscript, or a negative width when
// it could not be measured.
struct InkBox {
    double width = -1.0, height = -1.0;
};

InkBox MeasureInk(const std::string& path) {
    const std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    char line[512];
    InkBox box;
    while (std::fgets(line, sizeof line, pipe.get())) {
        double x0, y0, x1, y1;
        if (std::sscanf(line, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4) {
            box.width = (x1 - x0) * 25.4 / 72.0;
            box.height = (y1 - y0) * 25.4 / 72.0;
        }
    }
    return box;
}

// A row of joined straights along x, labels, grid and outline off.
LayoutDocument Straights(int count) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    doc.showLabels = false;
    doc.showGrid = false;
    const CatalogEntry* straight = GetTrackCatalog().Find("24188");
    for (int i = 0; i < count; ++i) {
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = "24188";
        piece.x = i * straight->length;
        piece.joints.assign(2, Joint{});
        if (i > 0) {
            piece.joints[0] = Joint{piece.id - 1, 1};
            doc.pieces.back().joints[1] = Joint{piece.id, 0};
        }
        doc.pieces.push_back(piece);
    }
    return doc;
}

// The process's printing goes through the PostScript printer from here on.
void UsePostScriptPrinter() {
    static const bool installed = [] {
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
        return true;
    }();
    (void)installed;
}

class TrueScalePrintTest : public testing::Test {
protected:
    static void SetUpTestSuite() { UsePostScriptPrinter(); }

    std::string Print(LayoutDocument& doc, int scaleN) {
        const std::string path = std::string(wxFileName::CreateTempFileName("sorvane-print").fn_str());
        wxPrintData data;
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename(path);
        data.SetPaperId(wxPAPER_A4);
        data.SetOrientation(wxPORTRAIT);
        wxPrintDialogData dialogData(data);
        wxPrinter printer(&dialogData);
        PrintOptions options;
        options.scaling = kPrintActualScale;
        options.scaleN = scaleN;
        options.includeOutline = false;
        LayoutPrintout printout("Sorvane Layout", &doc, options);
        EXPECT_TRUE(printer.Print(nullptr, &printout, false)) << wxPrinter::GetLastError();
        return path;
    }
};

TEST_F(TrueScalePrintTest, OneMillimetreOfLayoutIsOneOverNOnPaper) {
    ASSERT_EQ(std::system("gs --version > /dev/null 2>&1"), 0) << "ghostscript (package ghostscript) is needed";
    struct Case {
        int count;
        int scaleN;
    };
    // Portrait only: the PostScript printer turns a landscape page without
    // moving it back onto the paper, so its ink lies off the page.
    for (const Case& c : {Case{1, 1}, Case{10, 10}}) {
        LayoutDocument doc = Straights(c.count);
        const std::string path = Print(doc, c.scaleN);
        const InkBox ink = MeasureInk(path);
        std::remove(path.c_str());
        EXPECT_NEAR(ink.width, 188.3, 0.1) << c.count << " straights at 1:" << c.scaleN;
        EXPECT_GT(ink.height, 0.0);
    }
}

// The options dialog set to 1 : N and OK.
Answer<PrintOptionsDialog> OptionsAtActualScale() {
    return Answer<PrintOptionsDialog>([](PrintOptionsDialog* dialog) {
        dialog->ScalingBox()->SetSelection(kPrintActualScale);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        return wxID_OK;
    });
}

Answer<wxGenericPrintDialog> PrinterDialog(int answer) {
    return Answer<wxGenericPrintDialog>([=](wxGenericPrintDialog*) { return answer; });
}

class PrintCommandTest : public FrameTest {
protected:
    static void SetUpTestSuite() { UsePostScriptPrinter(); }

    void PrintTo(const std::string& path) {
        frame->printData->SetPrintMode(wxPRINT_MODE_FILE);
        frame->printData->SetFilename(path);
        frame->printData->SetOrientation(wxPORTRAIT);
    }
};

TEST_F(PrintCommandTest, APrintedJobKeepsTheOptionsAndThePrinterSettings) {
    const std::string path = std::string(wxFileName::CreateTempFileName("sorvane-print").fn_str());
    std::remove(path.c_str());
    PrintTo(path);
    frame->document = Straights(3);
    wxTEST_DIALOG(Run(wxID_PRINT), OptionsAtActualScale(), PrinterDialog(wxID_OK));
    EXPECT_EQ(frame->printOptions.scaling, kPrintActualScale);
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(std::string(frame->printData->GetFilename().fn_str()), path);
    EXPECT_FALSE(frame->modified);
    std::remove(path.c_str());
}

TEST_F(PrintCommandTest, AFailedJobIsReportedAndACancelledOneIsNot) {
    PrintTo("/nonexistent-folder/plan.ps");
    wxTEST_DIALOG(Run(wxID_PRINT), OptionsAtActualScale(), PrinterDialog(wxID_OK),
                  Box("Print", "There was a problem printing. Check that a printer is installed and connected.",
                      wxID_OK));
    wxTEST_DIALOG(Run(wxID_PRINT), OptionsAtActualScale(), PrinterDialog(wxID_CANCEL));
}

}  // namespace
