// The experience question and the splash screen under Xvfb, with HOME in a
// temporary folder; the question is answered through wxTEST_DIALOG.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/hyperlink.h>
#include <wx/timer.h>

#include "support/DialogTesting.h"
#include "TestHome.h"
#include "app/ExperienceDialog.h"
#include "app/Preferences.h"
#include "app/SplashDialog.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// Reads the stored file rather than the preferences in memory, so a match proves that the answer
// was saved.
std::string PrefsFile() {
    return ReadFileText(std::string(GetPrefsFilePath().fn_str()));
}

// The preferences are shared by the whole process, so they go back to their defaults before and
// after each test.
class ExperienceDialogTest : public testing::Test {
protected:
    void SetUp() override { GetPreferences() = Preferences(); }
    void TearDown() override { GetPreferences() = Preferences(); }
};

TEST_F(ExperienceDialogTest, KeepItPlayfulStoresTheAnswerAndKeepsTheUnit) {
    // Both values differ from what a mix-up would give: playful starts false, so true must come
    // from the answer, and unit 2 is not the default 0, so its survival shows that the dialog left
    // it alone.
    GetPreferences().playful = false;
    GetPreferences().units = 2;
    // The macro runs the call and hands the dialog to the lambda instead of showing it modally.
    // The id the lambda returns becomes the result of ShowModal.
    wxTEST_DIALOG(ShowExperienceDialog(nullptr), Answer<wxDialog>([](wxDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Choose Your Experience");
                      auto* yes = wxDynamicCast(dialog->FindWindow(wxID_YES), wxButton);
                      auto* no = wxDynamicCast(dialog->FindWindow(wxID_NO), wxButton);
                      EXPECT_TRUE(yes && yes->GetLabel() == "Keep it Playful");
                      EXPECT_TRUE(no && no->GetLabel() == "Down to Business");
                      EXPECT_EQ(dialog->GetEscapeId(), wxID_NONE) << "Escape must not close the question";
                      return wxID_YES;
                  }));
    EXPECT_TRUE(GetPreferences().playful);
    EXPECT_TRUE(GetPreferences().asked);
    EXPECT_EQ(PrefsFile(), "playful=1\nasked=1\nunits=2\n");
}

TEST_F(ExperienceDialogTest, DownToBusinessAndTheCloseBoxBothTurnPlayfulOff) {
    // Cancel stands for the close box. It counts as an answer too: asked is stored as 1, so the
    // question is settled either way.
    for (int answer : {wxID_NO, wxID_CANCEL}) {
        GetPreferences() = Preferences();
        wxTEST_DIALOG(ShowExperienceDialog(nullptr), Answer<wxDialog>([answer](wxDialog*) { return answer; }));
        EXPECT_EQ(PrefsFile(), "playful=0\nasked=1\nunits=0\n") << answer;
    }
}

// Bytes that are no JPEG picture.
PictureBytes Undecodable() {
    // The first two bytes are the JPEG start marker and the rest is plain text, so a check of the
    // signature alone would accept them and decoding must fail. The array is static so that it
    // outlives the returned value.
    static const unsigned char bytes[] = {0xFF, 0xD8, 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    return {bytes, sizeof bytes};
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Replaces the browser hook with one that records the address and reports success, so no browser
// is started. The hook captures this fixture and must be put back in TearDown, before the fixture
// is destroyed.
class SplashDialogTest : public testing::Test {
protected:
    void SetUp() override {
        GetPreferences() = Preferences();
        GetDesktopHooks().openBrowser = [this](const wxString& url) {
            urls.push_back(url);
            return true;
        };
    }
    void TearDown() override {
        GetDesktopHooks() = DefaultDesktopHooks();
        GetPreferences() = Preferences();
    }

    // Runs the splash modally and presses the key on the focused child once
    // the modal loop runs; a splash that stays open is closed with Cancel.
    int PressDuringModal(SplashDialog& splash, int key) {
        // The guard keeps a test from hanging: if the key does not close the splash, the timer
        // ends the loop with Cancel after a second. The result therefore tells the cases apart, OK
        // for a key that closed it and Cancel for one that did not.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&splash](wxTimerEvent&) { splash.EndModal(wxID_CANCEL); });
        guard.StartOnce(1000);
        // CallAfter only queues the key press. It is delivered once ShowModal runs its loop,
        // because before that there is no modal state to end.
        splash.CallAfter([&splash, key] {
            wxKeyEvent event(wxEVT_CHAR_HOOK);
            event.m_keyCode = key;
            event.SetEventObject(splash.DoneButton());
            // A char hook event travels from the button up to its parents, so the dialog gets it
            // as it would a real key press.
            splash.DoneButton()->ProcessWindowEvent(event);
        });
        return splash.ShowModal();
    }

    std::vector<wxString> urls;
};

TEST(Pictures, TheThreePicturesDecodeAtTheirSizes) {
    struct Case {
        PictureSource source;
        wxSize size;
    };
    for (const Case& c : {Case{SplashPicture, {1536, 1024}}, Case{BuyTrackPicture, {641, 798}},
                          Case{HelpPicture, {653, 811}}}) {
        const PictureBytes bytes = c.source();
        // Stops the test here if there are fewer than two bytes, since the next line reads both.
        ASSERT_GE(bytes.size, 2u);
        EXPECT_TRUE(bytes.data[0] == 0xFF && bytes.data[1] == 0xD8) << "a JPEG picture";
        const wxImage image = DecodePicture(bytes);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), c.size);
    }
    EXPECT_FALSE(DecodePicture(Undecodable()).IsOk());
    // Empty input must also give an invalid image when a target size is passed.
    EXPECT_FALSE(DecodePicture(PictureBytes{}, 120, 160).IsOk());
}

TEST_F(SplashDialogTest, UndecodablePictureShowsThePaintedTitleWithTheSmallPictureInItsCorner) {
    SplashDialog splash(nullptr, Undecodable, BuyTrackPicture);
    wxBitmap target(900, 600, 24);
    {
        wxMemoryDC dc(target);
        splash.DrawPicture(dc);
    }
    const wxImage image = target.ConvertToImage();
    // The small picture fits a box of 120 by 160 that lies 10 from the right and bottom edges: 900
    // - 10 - 120 = 770 and 600 - 10 - 160 = 430. The point (765, 425) is just outside and still
    // background, while (771, 431) and (889, 589) are just inside opposite corners.
    for (const wxPoint& p : {wxPoint(5, 5), wxPoint(450, 300), wxPoint(895, 595), wxPoint(765, 425)})
        EXPECT_EQ(PixelAt(image, p.x, p.y), wxColour(30, 40, 60)) << p.x << "," << p.y;
    for (const wxPoint& p : {wxPoint(771, 431), wxPoint(889, 431), wxPoint(771, 589), wxPoint(889, 589),
                             wxPoint(830, 510)})
        EXPECT_NE(PixelAt(image, p.x, p.y), wxColour(30, 40, 60)) << p.x << "," << p.y;
    // The white title lines are drawn somewhere in their rows.
    bool white = false;
    // The exact pixels depend on the font, so an area is searched and the loops stop at the first
    // pure white one.
    for (int x = 20; x < 200 && !white; ++x)
        for (int y = 20; y < 90 && !white; ++y)
            white = PixelAt(image, x, y) == *wxWHITE;
    EXPECT_TRUE(white);
}

TEST_F(SplashDialogTest, BusinessModeLeavesTheCornerEmpty) {
    GetPreferences().playful = false;
    SplashDialog splash(nullptr, Undecodable, BuyTrackPicture);
    wxBitmap target(900, 600, 24);
    {
        wxMemoryDC dc(target);
        splash.DrawPicture(dc);
    }
    // This is the middle of the box that holds the small picture in playful mode; here the plain
    // background must show.
    EXPECT_EQ(PixelAt(target.ConvertToImage(), 830, 510), wxColour(30, 40, 60));
}

TEST_F(SplashDialogTest, ReturnAndEscapeCloseItWithOk) {
    // Each key needs a new splash, because the first press ends the modal run.
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
        SplashDialog splash(nullptr);
        EXPECT_EQ(PressDuringModal(splash, key), wxID_OK) << key;
    }
}

TEST_F(SplashDialogTest, OtherKeysLeaveItOpen) {
    SplashDialog splash(nullptr);
    // Cancel comes from the guard timer, so this test takes about a second.
    EXPECT_EQ(PressDuringModal(splash, 'A'), wxID_CANCEL);
}

TEST_F(SplashDialogTest, SizeFollowsTheContentAndTheLinkGoesToTheMaker) {
    SplashDialog splash(nullptr);
    // Lower bounds rather than exact sizes, since the dialog grows with its contents. The picture
    // starts at the top and the button must lie wholly below it.
    EXPECT_GE(splash.GetClientSize().GetWidth(), 900);
    EXPECT_EQ(splash.PicturePanel()->GetPosition().y, 0);
    EXPECT_GE(splash.PicturePanel()->GetSize().GetHeight(), 600);
    EXPECT_GT(splash.DoneButton()->GetPosition().y, splash.PicturePanel()->GetSize().GetHeight());
    EXPECT_EQ(splash.DoneButton()->GetLabel(), "  Done Staring  ");
    EXPECT_EQ(splash.DoneButton()->GetId(), wxID_OK);

    wxHyperlinkCtrl* link = nullptr;
    // The link is found by its type, as the dialog offers no accessor used here for it.
    for (wxWindow* child : splash.GetChildren())
        if (auto* found = dynamic_cast<wxHyperlinkCtrl*>(child))
            link = found;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLabel(), "Halvick");
    wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
    link->ProcessWindowEvent(click);
    // The click must reach the browser hook exactly once, with the address from the shared web
    // address table.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], GetWebAddresses().makerSite);
    EXPECT_TRUE(urls[0].StartsWith("https://"));
}

}  // namespace
