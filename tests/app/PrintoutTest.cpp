// The printout driven directly on memory and recording contexts (the toolkit's
// print dialogs cannot be scripted), the Print Options dialog, the Print
// command up to its options and the print preview window, under Xvfb.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/spinctrl.h>

#include "FrameTest.h"
#include "support/DialogTesting.h"
#include "app/LayoutPrintout.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/PrintOptionsDialog.h"
#include "support/RecordingDC.h"

namespace {

Piece StraightAt(double x, double y, int32_t level) {
    Piece piece;
    piece.id = 100 + static_cast<int32_t>(x);
    piece.article = "24188";
    piece.x = x;
    piece.y = y;
    piece.level = level;
    piece.joints.assign(2, Joint{});
    return piece;
}

Level MakeLevel(int32_t id, bool visible) {
    Level level;
    level.id = id;
    level.visible = visible;
    return level;
}

// Levels 1 (shown), 2 (hidden) and 3 (shown), one straight on each, grid and
// outline on, level 1 active.
LayoutDocument ThreeLevels() {
    LayoutDocument doc;
    doc.levels = {MakeLevel(1, true), MakeLevel(2, false), MakeLevel(3, true)};
    doc.pieces = {StraightAt(0, 0, 1), StraightAt(0, 300, 2), StraightAt(0, 600, 3)};
    doc.baseboard = {{-100, -100}, {900, -100}, {900, 900}, {-100, 900}};
    return doc;
}

std::vector<bool> Visibility(const LayoutDocument& doc) {
    std::vector<bool> out;
    for (const Level& level : doc.levels) out.push_back(level.visible);
    return out;
}

// What the print framework does before the pages: page size, paper and resolution.
void Prepare(LayoutPrintout& printout, wxDC& dc, int width, int height, int ppi) {
    // The page size and resolution have to be set before OnPreparePrinting(), which is the step
    // that works out the tiling from them. A printout can be prepared again for another context,
    // as the greyscale test does.
    printout.SetDC(&dc);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.SetPPIPrinter(ppi, ppi);
    printout.SetPPIScreen(96, 96);
    printout.OnPreparePrinting();
}

// Measures how much a page draws by the number of recorded calls. Each count uses a new context
// and a new printout, so nothing adds up between calls and two results can be compared directly.
size_t CountCalls(LayoutDocument& doc, const PrintOptions& options) {
    RecordingDC dc(wxSize(1100, 850));
    LayoutPrintout printout("t", &doc, options);
    Prepare(printout, dc, 1100, 850, 100);
    EXPECT_TRUE(printout.OnPrintPage(1));
    return dc.Calls().size();
}

}  // namespace

TEST(LayoutPrintout, LevelsGridAndOutlineAreTheUsersAfterEveryPageAndAfterAnEarlyStop) {
    LayoutDocument doc = ThreeLevels();
    const std::vector<bool> before = Visibility(doc);
    PrintOptions options;
    // At 1:1 and 96 dpi a page 400 pixels wide holds only about 97 mm of the layout, so even this
    // small plan needs many pages.
    options.scaling = kPrintActualScale;
    options.scaleN = 1;
    options.levelChoice = 0;
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC dc(bitmap);

    {
        // A job that stops after its first page.
        LayoutPrintout printout("t", &doc, options);
        Prepare(printout, dc, 400, 300, 96);
        ASSERT_GT(printout.Tiling().PageCount(), 2);
        EXPECT_TRUE(printout.OnPrintPage(1));
    }
    EXPECT_EQ(Visibility(doc), before);
    EXPECT_TRUE(doc.showGrid);
    EXPECT_TRUE(doc.showBaseboard);

    // With all levels printed, the hidden level 2 has to be shown for each page and hidden again
    // after it, so a missing restore shows in the comparison.
    options.levelChoice = 1;
    LayoutPrintout printout("t", &doc, options);
    Prepare(printout, dc, 400, 300, 96);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    // The suggested range has to be the whole job. Page numbers start at 1, so 0 and maxPage + 1
    // are both refused below.
    EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, maxPage, 1, maxPage}));
    EXPECT_EQ(maxPage, printout.Tiling().PageCount());
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.HasPage(maxPage + 1));
    for (int page = 1; page <= maxPage; ++page) {
        ASSERT_TRUE(printout.HasPage(page));
        EXPECT_TRUE(printout.OnPrintPage(page));
        EXPECT_EQ(Visibility(doc), before) << "after page " << page;
        EXPECT_TRUE(doc.showGrid && doc.showBaseboard) << "after page " << page;
    }
    // A preview may draw a page again after the last one.
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_EQ(Visibility(doc), before);

    // Without a context there is nothing to draw on, and the page reports failure, which tells
    // wxWidgets to end the job.
    printout.SetDC(nullptr);
    EXPECT_FALSE(printout.OnPrintPage(1));
}

TEST(LayoutPrintout, PrintsTheChosenLevelsAndLeavesOutTheGridUnlessAsked) {
    LayoutDocument doc = ThreeLevels();
    PrintOptions options;
    options.includeOutline = false;
    // This count is the reference for the rest of the test: level 1 alone, without outline or
    // grid.
    const size_t activeOnly = CountCalls(doc, options);
    options.levelChoice = 1;
    const size_t allLevels = CountCalls(doc, options);
    EXPECT_GT(allLevels, activeOnly);  // the hidden level 2 prints too

    // The hidden level alone: showing it only through the print adds its piece.
    doc.levels[2].visible = false;
    // Choice 0 draws the active level 1 only, so hiding level 3 on the canvas must leave the
    // number of calls the same.
    options.levelChoice = 0;
    EXPECT_EQ(CountCalls(doc, options), activeOnly);

    const size_t noGrid = CountCalls(doc, options);
    options.includeGrid = true;
    EXPECT_GT(CountCalls(doc, options), noGrid);
    // The grid needs both switches: the print option and the document's own showGrid. The option
    // stays on here, and the count still falls back to the one without a grid.
    doc.showGrid = false;  // the canvas shows none: the print shows none either
    EXPECT_EQ(CountCalls(doc, options), noGrid);
    EXPECT_FALSE(doc.showGrid);
}

TEST(LayoutPrintout, GreyscalePixelsAreGrey) {
    LayoutDocument doc = ThreeLevels();
    // A strong red on one piece makes sure that the colour rendering has pixels whose channels
    // differ.
    doc.pieces[0].hasColor = true;
    doc.pieces[0].r = 230;
    doc.pieces[0].g = 20;
    doc.pieces[0].b = 40;
    doc.levels[1].visible = true;
    PrintOptions options;
    options.levelChoice = 1;

    // Renders one page into a bitmap. The inner block ends the memory context first, because the
    // bitmap should no longer be selected into it when it is converted to an image.
    auto render = [&](int32_t colourMode) {
        options.colourMode = colourMode;
        wxBitmap bitmap(500, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            LayoutPrintout printout("t", &doc, options);
            Prepare(printout, dc, 500, 400, 72);
            EXPECT_TRUE(printout.OnPrintPage(1));
        }
        return bitmap.ConvertToImage();
    };
    // Counts the pixels that are grey, or those that are not, depending on the flag. The image
    // data holds three bytes per pixel, and a pixel is grey when all three are equal.
    auto count = [](const wxImage& image, bool grey) {
        int n = 0;
        const unsigned char* p = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
            n += ((p[0] == p[1] && p[1] == p[2]) == grey);
        return n;
    };
    const wxImage colour = render(0);
    EXPECT_GT(count(colour, false), 100);  // there is colour to lose
    const wxImage grey = render(1);
    EXPECT_EQ(count(grey, false), 0);
    // A blank white page would pass the grey check as well, so some pixels have to be clearly
    // darker than white. The first channel is enough, since all three are equal by now.
    int dark = 0;
    for (int i = 0; i < grey.GetWidth() * grey.GetHeight(); ++i) dark += grey.GetData()[3 * i] < 200;
    EXPECT_GT(dark, 100);
}

TEST(LayoutPrintout, GreyscaleDrawsTilesAtTheResolutionOfTheContext) {
    LayoutDocument doc = ThreeLevels();
    PrintOptions options;
    options.colourMode = 1;

    // A preview page: a Letter page at 1200 dpi shown 660 pixels wide needs one small tile.
    RecordingDC preview(wxSize(660, 510));
    LayoutPrintout printout("t", &doc, options);
    Prepare(printout, preview, 13200, 10200, 1200);
    ASSERT_TRUE(printout.OnPrintPage(1));
    const std::vector<RecordedCall> previewTiles = preview.CallsOf("Bitmap");
    ASSERT_EQ(previewTiles.size(), 1u);
    EXPECT_EQ(previewTiles[0].points[0], wxPoint(0, 0));

    // The printer page itself: tiles of a few million pixels, row by row.
    RecordingDC paper(wxSize(13200, 10200));
    // The same printout is used again, now with a context as large as the page itself.
    Prepare(printout, paper, 13200, 10200, 1200);
    ASSERT_TRUE(printout.OnPrintPage(1));
    const std::vector<RecordedCall> tiles = paper.CallsOf("Bitmap");
    const GreyscaleTile tile = GreyscaleTileSize(13200, 10200);
    // Rounds the division up, so that a partly filled last column still gets a tile. The rows are
    // counted the same way in the next check.
    const int across = (13200 + tile.width - 1) / tile.width;
    ASSERT_EQ(tiles.size(), static_cast<size_t>(across * ((10200 + tile.height - 1) / tile.height)));
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The tiles arrive row by row, so the remainder of the index gives the column and the
        // quotient gives the row.
        const int column = static_cast<int>(i) % across, row = static_cast<int>(i) / across;
        EXPECT_EQ(tiles[i].points[0], wxPoint(column * tile.width, row * tile.height));
    }
    double sx = 0, sy = 0;
    paper.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);  // the page's own mapping is back
}

namespace {

class PrintCommandsTest : public FrameTest {
protected:
    void TearDown() override {
        // Closes windows that a test left open, such as a preview, before the frame they belong to
        // goes away. Destroy() on a top-level window normally only queues the deletion until idle
        // time, so the list can be walked meanwhile.
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame) window->Destroy();
        FrameTest::TearDown();
    }
};

void Choose(wxRadioBox* box, int choice) {
    // SetSelection() sends no event by itself, so the event that a user's click would cause is
    // built and sent by hand. Without it the dialog would not update its rows.
    box->SetSelection(choice);
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(choice);
    box->GetEventHandler()->ProcessEvent(event);
}

void PressOK(wxDialog* dialog) {
    // Command events travel up from the button to its parents, so a handler on the dialog sees
    // this one too. It runs before PressOK() returns, and the options can be read straight
    // afterwards.
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(PrintCommandsTest, OptionsDialogEnablesTheScaleRowOfTheChoiceAndOkTakesEveryControl) {
    PrintOptionsDialog dialog(frame, PrintOptions{});
    EXPECT_EQ(dialog.GetTitle(), "Print Options");
    EXPECT_EQ(dialog.ScalingBox()->GetId(), 6001);
    // 80 pixels, or wider where the toolkit needs it to draw the arrow buttons.
    for (wxSpinCtrl* spin : {dialog.ScaleField(), dialog.PercentField()}) {
        EXPECT_GE(spin->GetSize().x, 80);
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
    }
    struct Case {
        int choice;
        bool scaleRow, percentRow;
    };
    // The last case returns to the first choice, which checks that the percent row is switched off
    // again and not just on.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{0, false, false}}) {
        Choose(dialog.ScalingBox(), c.choice);
        EXPECT_EQ(dialog.ScaleLabel()->IsEnabled(), c.scaleRow) << c.choice;
        EXPECT_EQ(dialog.ScaleField()->IsEnabled(), c.scaleRow) << c.choice;
        EXPECT_EQ(dialog.PercentLabel()->IsEnabled(), c.percentRow) << c.choice;
        EXPECT_EQ(dialog.PercentField()->IsEnabled(), c.percentRow) << c.choice;
    }

    // Every value set here differs from the one the dialog opened with, so a control that OK fails
    // to read would show up below.
    Choose(dialog.ScalingBox(), 2);
    dialog.ScaleField()->SetValue(87);
    dialog.PercentField()->SetValue(250);
    dialog.LevelsBox()->SetSelection(1);
    dialog.ColourBox()->SetSelection(1);
    dialog.GridBox()->SetValue(true);
    dialog.OutlineBox()->SetValue(false);
    EXPECT_EQ(dialog.Options().scaling, 0);  // nothing is taken before OK
    PressOK(&dialog);
    const PrintOptions& o = dialog.Options();
    EXPECT_EQ(o.scaling, 2);
    EXPECT_EQ(o.scaleN, 87);
    EXPECT_EQ(o.percent, 250);
    EXPECT_EQ(o.levelChoice, 1);
    EXPECT_EQ(o.colourMode, 1);
    EXPECT_TRUE(o.includeGrid);
    EXPECT_FALSE(o.includeOutline);

    // A dialog built from those options opens with the actual scale row off.
    PrintOptionsDialog again(frame, o);
    EXPECT_EQ(again.ScalingBox()->GetSelection(), 2);
    EXPECT_EQ(again.ScaleField()->GetValue(), 87);
    EXPECT_FALSE(again.ScaleField()->IsEnabled());
    EXPECT_TRUE(again.PercentField()->IsEnabled());
}

TEST_F(PrintCommandsTest, AnEmptiedOptionsFieldKeepsItsValue) {
    PrintOptions options;
    options.scaleN = 87;
    options.percent = 250;
    PrintOptionsDialog dialog(frame, options);
    // The text version of SetValue() empties the field as a user could, which a number cannot do.
    // Blanks have to count as empty too, or the percentage would be lost.
    dialog.ScaleField()->SetValue(wxString(""));
    dialog.PercentField()->SetValue(wxString("  "));
    PressOK(&dialog);
    EXPECT_EQ(dialog.Options().scaleN, 87);
    EXPECT_EQ(dialog.Options().percent, 250);
}

TEST_F(PrintCommandsTest, CancelledOptionsPrintNothingAndKeepTheOptions) {
    // The answer changes two controls and then cancels. Neither change may reach the frame's
    // options, and any further dialog, such as the toolkit's print dialog, would fail the test as
    // unexpected.
    wxTEST_DIALOG(Run(wxID_PRINT), Answer<PrintOptionsDialog>([](PrintOptionsDialog* dialog) {
                      dialog->ScalingBox()->SetSelection(1);
                      dialog->GridBox()->SetValue(true);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(frame->printOptions.scaling, 0);
    EXPECT_FALSE(frame->printOptions.includeGrid);
}

TEST_F(PrintCommandsTest, PreviewOpensItsWindowAndLeavesTheLevelsAsTheUserHasThem) {
    frame->document = ThreeLevels();
    frame->printOptions.levelChoice = 1;
    frame->printOptions.scaling = kPrintActualScale;  // many pages: the first is not the last
    frame->printOptions.scaleN = 1;
    const std::vector<bool> before = Visibility(frame->document);
    Run(wxID_PREVIEW);
    // Lets events that the command has queued run before the window is looked for.
    wxTheApp->ProcessPendingEvents();

    wxPreviewFrame* preview = nullptr;
    // The command hands back no pointer, so the preview is found by its type among the open
    // top-level windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Preview -- Sorvane");
    EXPECT_EQ(preview->GetParent(), frame);
    EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    wxPrintPreviewBase* printPreview = preview->GetControlBar()->GetPrintPreview();
    ASSERT_NE(printPreview, nullptr);
    EXPECT_EQ(printPreview->GetPrintout()->GetTitle(), "Sorvane Layout");
    // The preview holds two printouts, one that draws its pages and a second one for printing from
    // the preview window.
    EXPECT_NE(printPreview->GetPrintoutForPrinting(), nullptr);
    // The preview draws its page (as its window's paint does); the user's levels
    // are untouched while it stays open (a save now writes them as they are).
    ASSERT_TRUE(printPreview->RenderPage(1));
    EXPECT_GT(printPreview->GetMaxPage(), 1);
    EXPECT_EQ(Visibility(frame->document), before);
    // Showing the hidden level for the print and hiding it again must not count as an edit of the
    // document.
    EXPECT_FALSE(frame->modified);
    preview->Close(true);
    // Close() leaves the window to be deleted at idle time, so an idle round is run by hand.
    wxTheApp->ProcessIdle();
}

TEST(LayoutPrintout, AGreyscalePageWiderThanAnyBitmapIsDrawnInTiles) {
    LayoutDocument doc = ThreeLevels();
    PrintOptions options;
    options.colourMode = 1;
    RecordingDC paper(wxSize(200000, 10));
    LayoutPrintout printout("t", &doc, options);
    Prepare(printout, paper, 200000, 10, 1200);
    EXPECT_TRUE(printout.OnPrintPage(1));
    const std::vector<RecordedCall> tiles = paper.CallsOf("Bitmap");
    // 200000 / 8192 is 24.4, so 25 tiles are needed, and the last one starts at pixel 196608. A
    // page only 10 pixels high needs a single row, which is why each tile has y = 0.
    const int across = (200000 + 8191) / 8192;
    ASSERT_EQ(tiles.size(), static_cast<size_t>(across));
    for (int i = 0; i < across; ++i) EXPECT_EQ(tiles[static_cast<size_t>(i)].points[0], wxPoint(i * 8192, 0));
}
