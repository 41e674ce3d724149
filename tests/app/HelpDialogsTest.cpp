// The two help dialogs under Xvfb: their sections, fonts, wrap widths, the
// picture of the playful mode and the maker's hyperlinks; the Help menu's
// commands.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/hyperlink.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "FrameTest.h"
#include "TestHome.h"
#include "support/DialogTesting.h"
#include "app/CommandIds.h"
#include "app/HelpDialogs.h"
#include "app/Preferences.h"
#include "platform/Desktop.h"
#include "platform/WebAddresses.h"

namespace {

// Walks the window tree depth first and adds a match before going into its own children, so the
// results follow the order in which GetChildren lists the windows. The starting window itself is
// not tested, and `found` is added to without being cleared.
template <class T>
void Collect(wxWindow* window, std::vector<T*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        // The cast also accepts classes derived from T. A match does not end the descent, so
        // controls nested inside one another are each found.
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        Collect(child, found);
    }
}

// T appears only in the result, so callers have to name it. The pointers belong to the window tree
// and are good only as long as the dialog lives.
template <class T>
std::vector<T*> All(wxWindow* window) {
    std::vector<T*> found;
    Collect(window, found);
    return found;
}

// A bold font is the one thing that marks a heading here. Paragraphs takes the texts with another
// weight, so a static text falls into exactly one of the two lists.
std::vector<std::string> Headings(wxDialog* dialog) {
    std::vector<std::string> headings;
    for (wxStaticText* text : All<wxStaticText>(dialog))
        if (text->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
            headings.push_back(std::string(text->GetLabel().utf8_str()));
    return headings;
}

// Keeps the order of the window tree. The tests index into this list and take its first and last
// element, so a text added to a dialog shifts what they look at.
std::vector<wxStaticText*> Paragraphs(wxDialog* dialog) {
    std::vector<wxStaticText*> paragraphs;
    for (wxStaticText* text : All<wxStaticText>(dialog))
        if (text->GetFont().GetWeight() != wxFONTWEIGHT_BOLD)
            paragraphs.push_back(text);
    return paragraphs;
}

// Made when a test runs: a font built by a static initialiser is never released
// and counts as a leak when the tests are only listed.
wxFont EightPoint() {
    return wxFontInfo(8);
}

// The dialog is built without a parent and never shown, so no modal loop runs and the unique_ptr
// can delete it directly.
TEST(HelpDialogs, MainHelpShowsTheOpeningThenTheSectionsInOrder) {
    std::unique_ptr<wxDialog> help(CreateHelpDialog(nullptr, EightPoint(), false));
    EXPECT_EQ(help->GetTitle(), "Sorvane v1.8 Help");
    EXPECT_EQ(help->GetSize(), wxSize(925, 700));
    const std::vector<std::string> expected = {"Welcome to Sorvane v1.8",
                                               "Getting Started",
                                               "Canvas Navigation",
                                               "Track Selection",
                                               "Autofill Gap",
                                               "Flex Track",
                                               "Library",
                                               "Moving Pieces",
                                               "Dragging from the Palette",
                                               "Rotating Pieces",
                                               "Elevation and Grades",
                                               "3D View",
                                               "Layout Shape",
                                               "Polygon and Rectangle Shapes",
                                               "Tunnels",
                                               "AI Image Package",
                                               "Files (.qrv)",
                                               "Levels",
                                               "Measuring Tape",
                                               "Adding Labels",
                                               "Piece Tally",
                                               "Coloring Track",
                                               "Experience Settings",
                                               "Keyboard Shortcuts"};
    EXPECT_EQ(Headings(help.get()), expected);

    const std::vector<wxStaticText*> paragraphs = Paragraphs(help.get());
    // The opening gives two texts, the 23 headings after the first give one each, and "Piece
    // Tally" gives one more because the hyperlink splits it. It is the twentieth section after the
    // opening, so its halves are at 2 + 19 and 2 + 20. The count is asserted because the indexing
    // below relies on it.
    ASSERT_EQ(paragraphs.size(), 2u + 23u + 1u);
    EXPECT_EQ(paragraphs[0]->GetLabel(), "Sorvane by");
    EXPECT_TRUE(paragraphs[1]->GetLabel().StartsWith("lets you design and plan your Marklin and TRIX model"));
    // "Piece Tally" ends its first paragraph in the hyperlink and goes on after it.
    wxString tally = paragraphs[2 + 19]->GetLabel();
    // Wrapping puts line breaks into the label at places that depend on the font, so they are
    // turned back into blanks before the wording is compared.
    tally.Replace("\n", " ");
    EXPECT_TRUE(tally.EndsWith("taken to the")) << tally;
    wxString after = paragraphs[2 + 20]->GetLabel();
    after.Replace("\n", " ");
    EXPECT_EQ(after,
              "website in your browser where a shopping cart with your required track will be waiting for you to "
              "review and check out.");

    std::vector<wxScrolledWindow*> panes = All<wxScrolledWindow>(help.get());
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_TRUE(panes[0]->HasFlag(wxVSCROLL));
    EXPECT_FALSE(panes[0]->HasFlag(wxHSCROLL));
    // Both steps start at -1, a value the expectations below reject, so they pass only if the call
    // has filled them in. A horizontal step of 0 means that the pane does not scroll sideways.
    int xStep = -1, yStep = -1;
    panes[0]->GetScrollPixelsPerUnit(&xStep, &yStep);
    EXPECT_EQ(xStep, 0);
    EXPECT_EQ(yStep, 12);
}

// Unlike the main help, this dialog has neither a picture nor a hyperlink. The order of the
// headings counts, since whole vectors are compared.
TEST(HelpDialogs, WizardHelpShowsItsSevenSections) {
    std::unique_ptr<wxDialog> help(CreateWizardHelpDialog(nullptr, EightPoint()));
    EXPECT_EQ(help->GetTitle(), "Layout Wizard Help");
    EXPECT_EQ(help->GetSize(), wxSize(620, 640));
    const std::vector<std::string> expected = {"Layout Wizard", "Before you start", "Mainline",         "Station",
                                               "Bridge",        "Curve selection",  "Editing the result"};
    EXPECT_EQ(Headings(help.get()), expected);
    EXPECT_TRUE(All<wxStaticBitmap>(help.get()).empty());
    EXPECT_TRUE(All<wxHyperlinkCtrl>(help.get()).empty());
    EXPECT_NE(help->FindWindow(wxID_OK), nullptr);
}

// With an 8-point GUI font the text is 10 points, headings 11 bold, and every
// paragraph wraps within 49 (56) times the base size.
TEST(HelpDialogs, SmallGuiFontIsRaisedAndParagraphsWrapAtTheirWidth) {
    // A size below the minimum is raised to 10 and a larger one is kept. The wraps expected below
    // follow from the raised size: 49 x 10 = 490 and 56 x 10 = 560.
    EXPECT_EQ(HelpBaseFontSize(wxFontInfo(8)), 10);
    EXPECT_EQ(HelpBaseFontSize(wxFontInfo(12)), 12);

    // Each case owns its dialog, so both stay alive until the array goes out of scope at the end
    // of the test.
    struct Case {
        std::unique_ptr<wxDialog> dialog;
        int wrap;
    };
    Case cases[] = {{std::unique_ptr<wxDialog>(CreateHelpDialog(nullptr, EightPoint(), false)), 490},
                    {std::unique_ptr<wxDialog>(CreateWizardHelpDialog(nullptr, EightPoint())), 560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog->GetTitle().utf8_str());
        // Tracks the longest line of the whole dialog. It has to come within 80 pixels of the
        // wrap, above 410 for the first case and 480 for the second, which catches text that is
        // wrapped much too early.
        int widest = 0;
        for (wxStaticText* paragraph : Paragraphs(c.dialog.get())) {
            EXPECT_EQ(paragraph->GetFont().GetPointSize(), 10);
            // Without this flag a static text resizes itself to fit its label whenever the label
            // is set.
            EXPECT_TRUE(paragraph->HasFlag(wxST_NO_AUTORESIZE));
            wxClientDC dc(paragraph);
            // The lines are measured in the paragraph's own font, because the width would
            // otherwise depend on whichever font the device context starts with.
            dc.SetFont(paragraph->GetFont());
            // The mode returns empty lines as tokens too. They measure 0 and so affect neither the
            // limit nor the longest line.
            for (const wxString& line : wxStringTokenize(paragraph->GetLabel(), "\n", wxTOKEN_RET_EMPTY_ALL)) {
                const int width = dc.GetTextExtent(line).GetWidth();
                EXPECT_LE(width, c.wrap) << line.utf8_str();
                widest = std::max(widest, width);
            }
        }
        // Long paragraphs fill the width nearly to the wrap.
        EXPECT_GT(widest, c.wrap - 80);
        // Headings are only checked for their size, one point above the text: 10 + 1 = 11. The
        // weight is tested again because All returns headings and paragraphs together.
        for (wxStaticText* heading : All<wxStaticText>(c.dialog.get())) {
            if (heading->GetFont().GetWeight() == wxFONTWEIGHT_BOLD) {
                EXPECT_EQ(heading->GetFont().GetPointSize(), 11);
            }
        }
    }
}

// The key list lines its actions up with blanks, so it is shown in a font whose
// characters are all as wide: every action then starts at the same pixel.
TEST(HelpDialogs, KeyboardShortcutsLineUpInTwoColumns) {
    std::unique_ptr<wxDialog> help(CreateHelpDialog(nullptr, EightPoint(), false));
    // The key list belongs to the last section, so it is the last text that is not bold. The
    // assertion on its beginning stops the test if another text has taken that place.
    wxStaticText* keys = Paragraphs(help.get()).back();
    ASSERT_TRUE(keys->GetLabel().StartsWith("Ctrl+N ")) << keys->GetLabel().utf8_str();
    EXPECT_TRUE(keys->GetFont().IsFixedWidth());
    EXPECT_EQ(keys->GetFont().GetPointSize(), 10);
    wxClientDC dc(keys);
    dc.SetFont(keys->GetFont());
    std::vector<int> actionStarts;
    // With a delimiter that is white space the default mode skips empty lines, so only lines with
    // text are counted.
    for (const wxString& line : wxStringTokenize(keys->GetLabel(), "\n")) {
        // A key name may contain single blanks, so the first pair of blanks marks its end, and the
        // next character that is not blank begins the action. With "Ctrl+N" and three blanks the
        // pair is at 6 and the action at 9. A line without such a gap gives npos and fails the
        // assertion below.
        const size_t action = line.find_first_not_of(' ', line.find("  "));
        ASSERT_NE(action, wxString::npos) << line.utf8_str();
        // The width of everything before the action is the pixel at which the action starts.
        actionStarts.push_back(dc.GetTextExtent(line.substr(0, action)).GetWidth());
    }
    // Asserted before the comparison, which takes the first element as the reference for the
    // others.
    ASSERT_EQ(actionStarts.size(), 20u);
    for (int start : actionStarts) EXPECT_EQ(start, actionStarts.front());
    // The other sections keep the proportional text font.
    EXPECT_FALSE(Paragraphs(help.get()).front()->GetFont().IsFixedWidth());
}

// The third argument of CreateHelpDialog switches the picture on. The fourth replaces the source
// of its bytes, which lets the last part hand in an empty picture.
TEST(HelpDialogs, PictureOnlyInThePlayfulMode) {
    std::unique_ptr<wxDialog> business(CreateHelpDialog(nullptr, EightPoint(), false));
    EXPECT_TRUE(All<wxStaticBitmap>(business.get()).empty());

    std::unique_ptr<wxDialog> playful(CreateHelpDialog(nullptr, EightPoint(), true));
    const std::vector<wxStaticBitmap*> pictures = All<wxStaticBitmap>(playful.get());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->GetBitmap().GetSize(), wxSize(368, 660));

    // A picture that does not decode is left out.
    std::unique_ptr<wxDialog> broken(CreateHelpDialog(nullptr, EightPoint(), true, [] { return PictureBytes{}; }));
    EXPECT_TRUE(All<wxStaticBitmap>(broken.get()).empty());
}

TEST(HelpDialogs, BothHyperlinksOpenTheMakersAddress) {
    std::vector<wxString> urls;
    // Records the address in place of starting a browser, and returns true as a launch that worked
    // would.
    GetDesktopHooks().openBrowser = [&urls](const wxString& url) {
        urls.push_back(url);
        return true;
    };
    std::unique_ptr<wxDialog> help(CreateHelpDialog(nullptr, EightPoint(), false));
    const std::vector<wxHyperlinkCtrl*> links = All<wxHyperlinkCtrl>(help.get());
    ASSERT_EQ(links.size(), 2u);
    for (wxHyperlinkCtrl* link : links) {
        EXPECT_EQ(link->GetLabel(), "Halvick");
        // The event is built by hand and sent to the link, so the dialog's handler runs without a
        // real mouse click. It carries the link's own URL.
        wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
        link->ProcessWindowEvent(click);
    }
    // The hooks are shared by the whole test program, and the recorder refers to a vector that
    // ends with this test.
    GetDesktopHooks() = DefaultDesktopHooks();
    EXPECT_EQ(urls, std::vector<wxString>(2, GetWebAddresses().makerSite));
}

// The Help menu's three commands, as the menu sends them.
using HelpMenuTest = FrameTest;

TEST_F(HelpMenuTest, OpensBothHelpsOverTheWindowAndOptionsAsksAgain) {
    struct Case {
        int id;
        const char* title;
        size_t pictures;
    };
    // Runs one menu command and checks the dialog from inside its modal loop, since Run does not
    // return before the dialog is closed. `c` can be held by reference because the temporary case
    // outlives the call.
    auto open = [this](const Case& c) {
        wxTEST_DIALOG(Run(c.id), Answer<wxDialog>([this, &c](wxDialog* dialog) {
                          EXPECT_EQ(dialog->GetTitle(), c.title);
                          EXPECT_EQ(dialog->GetParent(), static_cast<wxWindow*>(frame));
                          EXPECT_EQ(All<wxStaticBitmap>(dialog).size(), c.pictures) << c.title;
                          return wxID_OK;
                      }));
    };
    // Whatever an earlier test left in the preferences file the window read.
    GetPreferences().playful = true;
    const std::string prefs(GetPrefsFilePath().fn_str());
    const bool hadPrefs = wxFileExists(prefs);
    // The old text is read before any command runs, because answering the Options question
    // rewrites the file.
    const std::string before = ReadFileText(prefs);
    // The playful mode set above gives the main help its one picture, while the wizard help has
    // none in either mode.
    open({kIdHelp, "Sorvane v1.8 Help", 1});
    open({kIdLayoutWizardHelp, "Layout Wizard Help", 0});

    // Options asks the question again; the answer keeps the unit and holds at
    // the help's next opening.
    GetPreferences().units = 1;
    wxTEST_DIALOG(Run(kIdOptions), Answer<wxDialog>([this](wxDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Choose Your Experience");
                      EXPECT_EQ(dialog->GetParent(), static_cast<wxWindow*>(frame));
                      return wxID_NO;
                  }));
    // Answering No stores playful as 0. The unit is still the 1 set just before, so the question
    // did not reset it.
    EXPECT_EQ(ReadFileText(prefs), "playful=0\nasked=1\nunits=1\n");
    // The same command now shows no picture, so the mode is looked up at each opening and not kept
    // from the first one.
    open({kIdHelp, "Sorvane v1.8 Help", 0});

    // The windows of later tests read the file.
    if (hadPrefs)
        WriteFileText(prefs, before);
    else
        std::remove(prefs.c_str());
}

}  // namespace
