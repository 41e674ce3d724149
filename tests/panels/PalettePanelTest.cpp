/*
 * Tests the palette in a plain frame, where a choice has no canvas to go to, so the checks read
 * the palette's own state. Choosing a system or following a layout rebuilds the track, library,
 * scenery and signals pages, and the tests compare these with the catalogs and with files they
 * write themselves. Drawing is checked through a recording device context that lists the calls
 * made on it, and message boxes are answered by test hooks instead of a user. Icons are made on
 * first drawing and then shared, which several tests prove by comparing bitmap data pointers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>

#include "PaletteTestSupport.h"
#include "app/TestHome.h"
#include "app/LayoutsFolder.h"
#include "catalog/HelixKit.h"
#include "catalog/TrackCatalog.h"
#include "panels/SceneryPageRows.h"
#include "support/RecordingDC.h"

namespace fs = std::filesystem;

namespace {

// Answers one message box after checking its caption and text.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
public:
    // The answer is handed back unchanged as the dialog's result, so it has to be an id such as
    // wxID_YES and not a style flag such as wxYES.
    ExpectMessage(int answer, const wxString& caption, const wxString& message)
        : answer_(answer), caption_(caption), message_(message) {}

protected:
    // Called in place of showing the dialog. The EXPECT checks do not stop the test, so a wrong
    // text is reported and the code under test still gets its answer.
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetCaption(), caption_);
        EXPECT_EQ(dialog->GetMessage(), message_);
        return answer_;
    }

private:
    int answer_;
    wxString caption_;
    wxString message_;
};

// A palette on its own in a frame; with no main window it places nothing.
class PaletteTest : public ::testing::Test {
protected:
    // Layout gives the palette its size before RefreshPalette fills the pages. The host is passed
    // by address; as a member of the fixture it outlives the frame, which TearDown deletes.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "palette", wxDefaultPosition, wxSize(300, 900));
        palette = new PalettePanel(frame, &host);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(palette, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        palette->RefreshPalette();
        grid = palette->Grid();
    }
    // The frame is deleted while pending events are processed, not by Destroy itself. The palette
    // and grid go with it, so their pointers are dead afterwards.
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Titles come in their present order, so a page that moved shows up as well as one that is
    // gone.
    std::vector<wxString> PageTitles() const {
        std::vector<wxString> titles;
        for (size_t i = 0; i < palette->Notebook()->GetPageCount(); ++i)
            titles.push_back(palette->Notebook()->GetPageText(i));
        return titles;
    }
    // Builds the expected path from the layouts folder without asking the palette, so the
    // palette's own answer can be checked against it.
    static std::string LibraryFolder(const char* system) {
        return std::string(GetLayoutsFolder().fn_str()) + "/library/" + system;
    }

    LayoutsFolderHost host;
    wxFrame* frame = nullptr;
    PalettePanel* palette = nullptr;
    TrackIconGrid* grid = nullptr;
};

}  // namespace

// Entry n of the table belongs to choice n. Helix text rows occur for choice 0 alone, and each
// rebuild must also drop the selection and the hover.
TEST_F(PaletteTest, TrackPageItemsPerChoice) {
    struct Count {
        int headers, pieces, rows;
    };
    const Count expected[] = {{11, 51, 10}, {14, 54, 0}, {9, 33, 0}, {10, 36, 0}, {12, 31, 0}, {12, 47, 0}};
    for (int choice = 0; choice < 6; ++choice) {
        ChooseTrackSystem(palette, choice);
        Count got{0, 0, 0};
        for (const PaletteItem& item : grid->Items()) {
            // The flags are bools and add 0 or 1. Headers, pieces and text rows are counted
            // separately, so an item of the wrong kind cannot make up for a missing one.
            got.headers += item.header;
            got.pieces += item.IsPiece();
            got.rows += item.textRow;
        }
        EXPECT_EQ(got.headers, expected[choice].headers) << choice;
        EXPECT_EQ(got.pieces, expected[choice].pieces) << choice;
        EXPECT_EQ(got.rows, expected[choice].rows) << choice;
        EXPECT_EQ(grid->Selected(), -1);
        EXPECT_EQ(grid->Hovered(), -1);
    }
}

// A category shows its header whatever follows; articles the catalog lacks are left out.
TEST_F(PaletteTest, UnknownArticlesLeaveTheirHeaderAndOtherIndexesAnEmptyPage) {
    // The choices run from 0 to 5, so 6 is the first index past them. It leaves an empty page, to
    // which the categories below are added.
    palette->BuildTrackPalette(6);
    EXPECT_TRUE(grid->Items().empty());

    palette->AddCategory("Missing", {"no-such-article"});
    palette->AddCategory("Mixed", {"no-such-article", "24188"});
    const auto& items = grid->Items();
    // "Missing" adds its header alone and "Mixed" a header and one piece, which makes three items.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].header);
    EXPECT_EQ(items[0].label, "Missing");
    EXPECT_TRUE(items[1].header);
    EXPECT_EQ(items[1].label, "Mixed");
    EXPECT_TRUE(items[2].IsPiece());
    EXPECT_EQ(items[2].key, "24188");
}

TEST_F(PaletteTest, CTrackEndsWithTheHelixKitsAndShowsTheCircuitCurveTwice) {
    const auto& items = grid->Items();
    const std::vector<HelixKit>& kits = GetHelixKits();
    // Guards the unsigned subtraction below, which would wrap to a huge index if the page had no
    // more items than there are kits.
    ASSERT_GT(items.size(), kits.size());
    // The kits close the page with their header just before them. With 72 items and 10 kits the
    // header is at 72 - 10 - 1 = 61 and the kits at 62 to 71.
    const size_t helixHeader = items.size() - kits.size() - 1;
    EXPECT_TRUE(items[helixHeader].header);
    EXPECT_EQ(items[helixHeader].label, "Helix");
    for (size_t k = 0; k < kits.size(); ++k) {
        const PaletteItem& row = items[helixHeader + 1 + k];
        EXPECT_TRUE(row.textRow);
        EXPECT_EQ(row.key, "@helix:" + kits[k].id);
        EXPECT_EQ(row.secondLabel, wxString::FromUTF8(kits[k].name));
        EXPECT_FALSE(row.icon.IsOk());
    }
    // A key is not unique on the page: this article is expected at two places, so code that looks
    // items up by key has to allow for a second match.
    int circuitCurves = 0;
    for (const PaletteItem& item : items)
        circuitCurves += item.key == "24294";
    EXPECT_EQ(circuitCurves, 2);
    EXPECT_EQ(items.front().label, "Straights");
    EXPECT_EQ(items[1].key, "24064");
}

TEST_F(PaletteTest, LayoutFollowsTheGridsWidth) {
    const IconGridMetrics metrics = grid->Metrics();
    EXPECT_EQ(metrics.width, grid->GetClientSize().x);
    // LayoutIconGrid writes each piece's column into the items it is given, so it runs on a copy
    // and the grid's own items stay untouched.
    std::vector<PaletteItem> copy = grid->Items();
    std::vector<int> tops;
    const int height = LayoutIconGrid(copy, tops, metrics);
    EXPECT_EQ(tops, grid->RowTops());
    EXPECT_EQ(grid->GetVirtualSize().y, height);
    EXPECT_EQ(grid->RowTops().front(), 6);
}

// Most of the page starts out of sight: an icon is rendered when its item is
// first drawn, once per article, and every later drawing copies the kept one.
TEST_F(PaletteTest, IconsAreRenderedWhenFirstDrawnOnceAndShowThePiece) {
    // A separate grid starts with no kept icons, while the palette's own may already have been
    // painted. Freezing it while items are added holds back its repainting, so the count below
    // shows what adding alone does.
    auto* fresh = new TrackIconGrid(frame, nullptr);
    fresh->SetSize(235, 400);
    fresh->Freeze();
    fresh->AddHeader("Straights");
    for (const char* article : {"24188", "24172", "24094", "24077", "24071", "24064", "24188"})
        fresh->AddPiece(article);
    fresh->Thaw();
    EXPECT_EQ(fresh->KeptIconCount(), 0u);
    const int columns = fresh->Metrics().columns;
    // The first six articles are all different. With fewer than six columns the first row shows no
    // article twice, so one kept icon per column is the exact count, and some pieces are sure to
    // lie below it.
    ASSERT_LT(columns, 6);
    RecordingDC firstRow;
    fresh->DrawItems(firstRow, 0, 99);
    EXPECT_EQ(fresh->KeptIconCount(), static_cast<size_t>(columns));
    // Item 0 is the header and has no icon. With three columns, items 1 to 3 have theirs after
    // this drawing and items 4 to 7 do not.
    for (size_t i = 1; i < fresh->Items().size(); ++i)
        EXPECT_EQ(fresh->Items()[i].icon.IsOk(), i <= static_cast<size_t>(columns)) << i;
    RecordingDC all;
    fresh->DrawItems(all, 0, 10000);
    EXPECT_EQ(fresh->KeptIconCount(), 6u) << "the article shown twice is rendered once";
    // Copies of a wxBitmap share their data, so equal pointers mean one rendered icon. Items 1 and
    // 7 are the two entries for 24188.
    EXPECT_EQ(fresh->Items()[1].icon.GetRefData(), fresh->Items()[7].icon.GetRefData());
    fresh->Destroy();

    const int index = FindGridItem(grid, "24188");
    ASSERT_GE(index, 0);
    grid->Refresh();
    grid->Update();
    RecordingDC page;
    // The band reaches past the end of the page, so each piece has its icon before the pointers
    // are recorded below.
    grid->DrawItems(page, 0, 100000);
    const wxBitmap& icon = grid->Items()[static_cast<size_t>(index)].icon;
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), wxSize(80, 80));
    const wxImage image = icon.ConvertToImage();
    // Connector 0 on the middle line, the straight centred: the middle is track, the corner paper.
    EXPECT_NE(wxColour(image.GetRed(40, 40), image.GetGreen(40, 40), image.GetBlue(40, 40)), *wxWHITE);
    EXPECT_EQ(wxColour(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2)), *wxWHITE);

    // A changed pointer later would mean an icon was rendered again. Headers and text rows have no
    // bitmap, so their entries are null and must stay null through the repaint and the hover.
    std::vector<const wxObjectRefData*> before;
    for (const PaletteItem& item : grid->Items())
        before.push_back(item.icon.GetRefData());
    grid->Refresh();
    grid->Update();
    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, index));
    grid->Update();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(grid->Items()[i].icon.GetRefData(), before[i]) << i;
}

TEST_F(PaletteTest, PaintDrawsTheVisibleBandOnly) {
    RecordingDC dc;
    grid->DrawItems(dc, 0, 99);
    // Visible: the first header (top 6) and the first icon row (top 28); the
    // next row starts at 130.
    const int columns = grid->Metrics().columns;
    // One bitmap per column means exactly one row of icons was drawn, given that the page has more
    // pieces than columns.
    EXPECT_EQ(dc.CallsOf("Bitmap").size(), static_cast<size_t>(columns));
    for (const RecordedCall& call : dc.CallsOf("Rectangle"))
        EXPECT_LE(call.rect.y, 99);
    const std::vector<RecordedCall> texts = dc.CallsOf("Text");
    ASSERT_FALSE(texts.empty());
    // The item's label is "Straights"; the two leading spaces are added when the bar is drawn. The
    // header comes first because it is the topmost item in the band.
    EXPECT_EQ(texts.front().text, "  Straights");
    EXPECT_EQ(texts.front().fontPointSize, 9);
    EXPECT_EQ(texts.front().fontWeight, wxFONTWEIGHT_BOLD);
}

TEST_F(PaletteTest, PressSelectsAndTheSelectedIconIsOutlinedInRed) {
    const int index = FindGridItem(grid, "24071");
    ASSERT_GE(index, 0);
    SendMouse(grid, wxEVT_LEFT_DOWN, PointOnItem(grid, index), true);
    SendMouse(grid, wxEVT_LEFT_UP, PointOnItem(grid, index));
    EXPECT_EQ(grid->Selected(), index);
    // A press on a header or between the icons keeps the selection.
    SendMouse(grid, wxEVT_LEFT_DOWN, PointOnItem(grid, 0), true);
    // An icon covers 80 pixels, offsets 0 to 79 from IconLeft, so 85 is to the right of it. At y
    // 40 the press is inside the first icon row, which starts at 28.
    SendMouse(grid, wxEVT_LEFT_DOWN, wxPoint(grid->Metrics().IconLeft(0) + 85, 40), true);
    EXPECT_EQ(grid->Selected(), index);

    RecordingDC dc;
    // The band has to reach the selected icon's row, or no outline would be recorded.
    grid->DrawItems(dc, 0, 1000);
    const int left = grid->Metrics().IconLeft(grid->Items()[static_cast<size_t>(index)].column);
    bool outlined = false;
    // Only a rectangle exactly on the icon's square counts. A later one at the same place
    // overwrites the result, so the one drawn last, which is what stays visible, decides.
    for (const RecordedCall& call : dc.CallsOf("Rectangle"))
        if (call.rect == wxRect(left, grid->RowTops()[static_cast<size_t>(index)], 80, 80))
            outlined = call.penColour == wxColour(200, 30, 30) && call.penWidth == 2 &&
                       call.brushColour == wxColour(200, 220, 255);
    EXPECT_TRUE(outlined);
}

TEST_F(PaletteTest, HoverGivesThePiecesNameAsToolTipAndNeverShowsThePopup) {
    PiecePreviewPopup* popup = palette->Preview();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), frame);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->GetSize(), wxSize(80, 55));
    // With no piece to show it paints only its background.
    RecordingDC empty;
    // A grid without a hovered piece leaves the popup without an entry, and drawing it must cope
    // with that: a single Clear and nothing that needs the piece.
    popup->DrawPreview(empty);
    ASSERT_EQ(empty.Calls().size(), 1u);
    EXPECT_EQ(empty.Calls()[0].op, "Clear");

    const int index = FindGridItem(grid, "24188");
    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, index));
    EXPECT_EQ(grid->Hovered(), index);
    // The text is the catalog's name for the article, converted from UTF-8, and not the article
    // number kept as the item's key.
    EXPECT_EQ(grid->GetToolTipText(), wxString::FromUTF8(GetTrackCatalog().Find("24188")->name));

    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, 0));  // a header
    EXPECT_EQ(grid->Hovered(), -1);
    EXPECT_EQ(grid->GetToolTip(), nullptr);

    const int helix = FindGridItem(grid, "@helix:proses_2_5_r1r2");
    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, helix));
    // A text row can be hovered like a piece but has no tool tip, so the tip set for the piece
    // before has to be removed and not just left in place.
    EXPECT_EQ(grid->Hovered(), helix);
    EXPECT_EQ(grid->GetToolTip(), nullptr);

    // Goes through a hover, a press, a double click and a held move before leaving, since each of
    // these could show the popup or leave a stale hover or tip behind.
    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, index));
    SendMouse(grid, wxEVT_LEFT_DOWN, PointOnItem(grid, index), true);
    SendMouse(grid, wxEVT_LEFT_DCLICK, PointOnItem(grid, index), true);
    SendMouse(grid, wxEVT_MOTION, PointOnItem(grid, index), true);
    SendMouse(grid, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    EXPECT_EQ(grid->Hovered(), -1);
    EXPECT_EQ(grid->GetToolTip(), nullptr);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->Entry(), nullptr);

    // Deactivating the window hides it and the window still sees the event.
    bool frameSawIt = false;
    frame->Bind(wxEVT_ACTIVATE, [&](wxActivateEvent& event) {
        frameSawIt = true;
        // Without Skip the event would stop here, and handlers bound to the frame earlier would
        // not run.
        event.Skip();
    });
    wxActivateEvent deactivate(wxEVT_ACTIVATE, false);
    frame->ProcessWindowEvent(deactivate);
    EXPECT_TRUE(frameSawIt);
    EXPECT_FALSE(popup->IsShown());
}

// Choices 0 and 3 list different catalog entries, so a list not refilled after the change would
// show the wrong rows.
TEST_F(PaletteTest, ScenerySignalsAndTheirKeysFollowTheChoice) {
    for (int choice : {0, 3}) {
        ChooseTrackSystem(palette, choice);
        const std::vector<SceneryPageRow> rows = SceneryPageRows(choice);
        ASSERT_EQ(palette->SceneryList()->GetCount(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(palette->SceneryList()->GetString(static_cast<unsigned>(i)), wxString::FromUTF8(rows[i].label));
        EXPECT_EQ(palette->SignalsList()->GetCount(), SignalPageRows(choice).size());
    }
    ChooseTrackSystem(palette, 0);
    const std::vector<SceneryPageRow> rows = SceneryPageRows(0);
    wxNotebook* book = palette->Notebook();
    book->SetSelection(static_cast<size_t>(book->FindPage(palette->SceneryList())));
    palette->SceneryList()->SetSelection(0);  // a "--- " header
    // A header can be selected in the list, but it stands for no item and gives an empty key, so
    // callers have to accept an empty answer.
    EXPECT_EQ(palette->GetSelectedSceneryKey(), "");
    palette->SceneryList()->SetSelection(1);
    EXPECT_EQ(palette->GetSelectedSceneryKey(), rows[1].key);
    book->SetSelection(static_cast<size_t>(book->FindPage(palette->SignalsList())));
    palette->SignalsList()->SetSelection(0);
    EXPECT_EQ(palette->GetSelectedSceneryKey(), SignalPageRows(0)[0].key);
    // The key is read from the page on display. Both lists still have a selected row here, yet
    // with the track page in front the answer is empty.
    book->SetSelection(0);
    EXPECT_EQ(palette->GetSelectedSceneryKey(), "");
}

TEST_F(PaletteTest, GaugeOneAndMTrackDropTheSceneryPageWhichReturnsLast) {
    using Titles = std::vector<wxString>;
    EXPECT_EQ(PageTitles(), (Titles{"Track", "Library", "Scenery", "Signals"}));
    wxNotebook* book = palette->Notebook();
    // Page 2 is Scenery, so the page being shown is the one removed next. The notebook then has to
    // fall back to the track page, and it stays there when Scenery returns.
    book->SetSelection(2);
    ChooseTrackSystem(palette, 4);
    EXPECT_EQ(PageTitles(), (Titles{"Track", "Library", "Signals"}));
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(palette->SignalsList()->GetCount(), 0u);
    ChooseTrackSystem(palette, 5);
    EXPECT_EQ(PageTitles(), (Titles{"Track", "Library", "Signals"}));
    ChooseTrackSystem(palette, 1);
    // Scenery is added at the end, after Signals, not at its first position. Code that needs a
    // page must therefore find it by its window and not by a fixed index.
    EXPECT_EQ(PageTitles(), (Titles{"Track", "Library", "Signals", "Scenery"}));
    EXPECT_EQ(book->GetSelection(), 0);
}

TEST_F(PaletteTest, SelectedSystemAndFollowingALayout) {
    // The system number is not the choice index: choice 2 is system 3, choice 3 is system 2, and
    // the last two are 7 and 8. Mixing the two up would go unnoticed for choices 0 and 1.
    const int32_t systems[] = {0, 1, 3, 2, 7, 8};
    for (int choice = 0; choice < 6; ++choice) {
        ChooseTrackSystem(palette, choice);
        EXPECT_EQ(palette->GetSelectedTrackSystem(), systems[choice]);
    }
    std::vector<Piece> pieces(2);
    pieces[0].article = "8500";
    pieces[1].article = "8591";
    palette->SyncToLayout(pieces);
    EXPECT_EQ(palette->Choice()->GetStringSelection(), "Marklin Z-Track");
    EXPECT_EQ(grid->Items()[1].key, "8500");
    // The first piece is still 8500, a Z-Track article, yet the palette goes to K-Track, so the
    // first piece alone does not decide the system.
    pieces[1].article = "2200";
    palette->SyncToLayout(pieces);
    EXPECT_EQ(palette->Choice()->GetStringSelection(), "Marklin K-Track");
    // A layout without pieces names no system and takes the palette back to the first choice.
    palette->SyncToLayout(std::vector<Piece>{});
    EXPECT_EQ(palette->Choice()->GetSelection(), 0);
}

// Opening a layout of the system already shown rebuilds nothing (the
// selection stays); another system rebuilds the pages with the icons kept
// from the first time each article was shown.
TEST_F(PaletteTest, FollowingALayoutOfTheShownSystemKeepsThePagesAndIconsAreKept) {
    const int straight = FindGridItem(grid, "24188");
    ASSERT_GE(straight, 0);
    RecordingDC page;
    grid->DrawItems(page, 0, 100000);
    ASSERT_TRUE(grid->Items()[static_cast<size_t>(straight)].icon.IsOk());
    // Kept as a bare pointer for comparison and never followed, so it holds no reference to the
    // bitmap itself.
    const wxObjectRefData* icon = grid->Items()[static_cast<size_t>(straight)].icon.GetRefData();
    SendMouse(grid, wxEVT_LEFT_DOWN, PointOnItem(grid, straight), true);
    ASSERT_EQ(grid->Selected(), straight);
    const std::vector<int> tops = grid->RowTops();

    std::vector<Piece> pieces(1);
    pieces[0].article = "24230";
    // 24230 belongs to the system already shown. A rebuild would have reset the selection to -1,
    // so the unchanged selection proves that none took place.
    palette->SyncToLayout(pieces);
    EXPECT_EQ(grid->Selected(), straight);
    EXPECT_EQ(grid->RowTops(), tops);

    pieces[0].article = "2200";
    palette->SyncToLayout(pieces);
    EXPECT_EQ(palette->Choice()->GetSelection(), 1);
    EXPECT_EQ(grid->Selected(), -1);
    EXPECT_EQ(grid->Items()[1].key, "2200");

    // The empty layout leads back to choice 0, which has to be built again after K-Track. The
    // items are new, but the test draws nothing before checking the icon, so the kept one must be
    // attached during the rebuild.
    palette->SyncToLayout(std::vector<Piece>{});
    ASSERT_EQ(FindGridItem(grid, "24188"), straight);
    EXPECT_EQ(grid->Items()[static_cast<size_t>(straight)].icon.GetRefData(), icon);
    EXPECT_EQ(grid->RowTops(), tops);
    // A kept icon is the icon the renderer draws for the piece.
    const wxImage kept = grid->Items()[static_cast<size_t>(straight)].icon.ConvertToImage();
    const wxImage fresh = grid->RenderIcon(GetTrackCatalog().Find("24188")).ConvertToImage();
    ASSERT_EQ(kept.GetSize(), fresh.GetSize());
    // wxImage stores three bytes per pixel, so an 80 by 80 icon compares 80 * 80 * 3 = 19200
    // bytes. The size check before it keeps memcmp within both buffers.
    EXPECT_EQ(0, memcmp(kept.GetData(), fresh.GetData(), static_cast<size_t>(kept.GetWidth() * kept.GetHeight() * 3)));

    // A page changed by hand is rebuilt even for the same system.
    palette->AddCategory("Extra", {"24188"});
    // The system is the same as before, so a palette that compared systems alone would keep
    // "Extra". The old row tops show that the extra header and piece are gone.
    palette->SyncToLayout(std::vector<Piece>{});
    EXPECT_EQ(grid->RowTops(), tops);
}

TEST_F(PaletteTest, LibraryPageListsTheSystemsBlockFiles) {
    EXPECT_EQ(std::string(palette->GetSystemLibraryFolder().fn_str()), LibraryFolder("Marklin_C-Track"));
    ChooseTrackSystem(palette, 4);
    EXPECT_EQ(std::string(palette->GetSystemLibraryFolder().fn_str()), LibraryFolder("Marklin_Gauge1"));
    EXPECT_FALSE(fs::exists(LibraryFolder("Marklin_Gauge1")));  // not made by asking
    EXPECT_EQ(palette->LibraryList()->GetCount(), 0u);

    const std::string folder = LibraryFolder("Marklin_C-Track");
    // The files are written after the palette last read the folder, so choosing the system again
    // has to list it anew. The text file and the directory ending in .qrv must not appear, which
    // leaves one row.
    WriteFileText(folder + "/Station.qrv", "<block name=\"Station\" version=\"1\">\n</block>\n");
    WriteFileText(folder + "/readme.txt", "not a block");
    fs::create_directories(folder + "/Old.qrv");
    ChooseTrackSystem(palette, 0);
    ASSERT_EQ(palette->LibraryList()->GetCount(), 1u);
    EXPECT_EQ(palette->LibraryList()->GetString(0), "Station");
    ASSERT_EQ(palette->LibraryPaths().size(), 1u);
    EXPECT_EQ(std::string(palette->LibraryPaths()[0].fn_str()), folder + "/Station.qrv");
    fs::remove_all(folder);
}

// The block folder also holds a link to a file outside it. Both rows are deleted in turn, and the
// outside file must survive.
TEST_F(PaletteTest, DeletingABlockAsksFirstAndRemovesOnlyThatFile) {
    const std::string folder = LibraryFolder("Marklin_C-Track");
    const std::string outside = TestHome() + "/precious.qrv";
    WriteFileText(folder + "/Station.qrv", "<block name=\"Station\" version=\"1\">\n</block>\n");
    WriteFileText(outside, "keep me");
    ASSERT_EQ(::symlink(outside.c_str(), (folder + "/Escape.qrv").c_str()), 0);
    palette->RefreshLibraryList();
    ASSERT_EQ(palette->LibraryList()->GetCount(), 2u);
    // The row is found by name because the order of the two blocks is not assumed. The index stays
    // valid after the refused deletion, which leaves the list as it was.
    const int station = palette->LibraryList()->FindString("Station");

    // Starts as true so that the false expected after the answer No must come from the call
    // itself.
    bool deleted = true;
    // The macro runs the statement with the given answer ready and fails the test if the expected
    // dialog does not appear, so it also proves that the question is asked.
    wxTEST_DIALOG(deleted = palette->DeleteLibraryBlock(station),
                  ExpectMessage(wxID_NO, "Delete Library Block",
                                "Delete library block \"Station\"?\n\nThis cannot be undone."));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(fs::exists(folder + "/Station.qrv"));

    wxTEST_DIALOG(deleted = palette->DeleteLibraryBlock(station),
                  ExpectMessage(wxID_YES, "Delete Library Block",
                                "Delete library block \"Station\"?\n\nThis cannot be undone."));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(fs::exists(folder + "/Station.qrv"));
    ASSERT_EQ(palette->LibraryList()->GetCount(), 1u);

    // A block that links elsewhere: deleting it removes the link, never its target.
    wxTEST_DIALOG(deleted = palette->DeleteLibraryBlock(palette->LibraryList()->FindString("Escape")),
                  wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_TRUE(deleted);
    // symlink_status looks at the link itself. A plain exists follows it, and would also say no
    // for a link left behind whose target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/Escape.qrv")));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(palette->LibraryList()->GetCount(), 0u);

    // A row that is not there asks nothing.
    EXPECT_FALSE(palette->DeleteLibraryBlock(0));
    EXPECT_FALSE(palette->DeleteLibraryBlock(-1));
    fs::remove_all(folder);
    fs::remove(outside);
}

TEST_F(PaletteTest, AnUnreadableBlockIsReportedAndPlacesNothing) {
    const std::string folder = LibraryFolder("Marklin_C-Track");
    const std::string path = folder + "/Bad.qrv";
    WriteFileText(path,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<block name=\"Bad\" version=\"1\">\n"
                  "  <piece id=\"1\" cat=\"24188\" x=\"0.0000\" y=\"0.0000\" level=\"1\" sel=\"1\">\n"
                  "  </piece>\n</block>\n");
    palette->RefreshLibraryList();
    ASSERT_EQ(palette->LibraryList()->GetCount(), 1u);
    // The file is listed by its name without being parsed, so the error first appears when the row
    // is double-clicked and the block is read.
    wxTEST_DIALOG(DoubleClickRow(palette->LibraryList(), 0),
                  ExpectMessage(wxID_OK, "Load Block Failed", "Malformed line 3 in file: " + path));
    fs::remove_all(folder);
}
