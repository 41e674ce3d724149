// A first start in the playful mode: the splash shows over the main window and
// the experience question, queued by the main window, comes up over the splash
// while it is open. Its own binary: start-up runs once per process.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "TestHome.h"
#include "support/DialogTesting.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/SorvaneApp.h"
#include "app/SplashDialog.h"

namespace {

TEST(FirstStart, TheQuestionComesUpOverTheSplashAndItsAnswerIsKept) {
    const std::string prefs = TestHome() + "/.local/share/sorvane/prefs.cfg";
    std::remove(prefs.c_str());
    GetPreferences() = Preferences();

    auto* app = static_cast<SorvaneApp*>(wxTheApp);
    bool started = false;
    int questions = 0;
    wxTEST_DIALOG(started = app->OnInit(), Answer<SplashDialog>([&](SplashDialog* splash) {
                      EXPECT_NE(dynamic_cast<MainFrame*>(splash->GetParent()), nullptr);
                      // The splash's modal loop runs the calls the main window queued.
                      wxTheApp->ProcessPendingEvents();
                      EXPECT_EQ(questions, 1) << "the question comes up while the splash is open";
                      return wxID_OK;
                  }),
                  Answer<wxDialog>([&](wxDialog* question) {
                      ++questions;
                      EXPECT_EQ(question->GetTitle(), "Choose Your Experience");
                      EXPECT_NE(dynamic_cast<MainFrame*>(question->GetParent()), nullptr);
                      return wxID_NO;
                  }));
    ASSERT_TRUE(started);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadFileText(prefs), "playful=0\nasked=1\nunits=0\n");

    // The question is not asked again in this run.
    wxTheApp->ProcessPendingEvents();
    auto* frame = dynamic_cast<MainFrame*>(app->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    frame->Close();
    app->ProcessIdle();
    EXPECT_EQ(app->OnExit(), 0);
}

}  // namespace
