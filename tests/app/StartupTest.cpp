/*
 * Runs one whole life of the application inside a single test and compares what it leaves on disk.
 * Log files of an earlier run and a preferences file are laid down first, then OnInit is called by
 * hand and the window and both logs are checked, and at the end the frame is closed, deleted and
 * OnExit called. The helpers split a log into lines and take off the time stamps, so that the
 * changing part is tested for shape and the rest for exact text. The steps build on one another
 * and must stay in this order.
 */
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include "TestHome.h"
#include "app/AppLog.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/MainFrameLog.h"
#include "app/Preferences.h"
#include "app/SorvaneApp.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True when the line starts with "HH:MM:SS.mmm ".
bool HasTimeStamp(const std::string& line) {
    const std::string shape = "00:00:00.000 ";
    if (line.size() < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        // A '0' in the shape stands for any digit, and the other characters must match as they
        // are. The cast matters because isdigit is undefined for negative char values.
        const bool ok = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
        if (!ok)
            return false;
    }
    return true;
}

// The application log's lines without their time stamps, which must all be there.
std::vector<std::string> AppLogEntries(const std::string& path) {
    std::vector<std::string> entries;
    for (const std::string& line : Lines(ReadFileText(path))) {
        EXPECT_TRUE(HasTimeStamp(line)) << line;
        // 13 is the stamp's length with its trailing blank: 8 for the time, 1 for the dot, 3 for
        // the milliseconds, 1 for the blank. A line without a stamp stays whole, so substr cannot
        // start past its end.
        entries.push_back(HasTimeStamp(line) ? line.substr(13) : line);
    }
    return entries;
}

// One whole run in this process: start-up, the window, closing and exit.
TEST(Startup, WritesItsLogsAndPreferencesAndClosesCleanly) {
    const std::string logFolder = TestHome() + "/.local/state/sorvane";
    const std::string appLog = logFolder + "/sorvane.log";
    const std::string trace = logFolder + "/mainframe.log";
    // Neither expected list below holds this line, so the exact comparisons also prove that
    // start-up empties both logs.
    WriteFileText(appLog, "a line of an earlier run\n");
    WriteFileText(trace, "a line of an earlier run\n");
    // No splash and no question, so nothing waits for the user.
    WriteFileText(TestHome() + "/.local/share/sorvane/prefs.cfg", "playful=0\nasked=1\nunits=1\n");

    auto* app = static_cast<SorvaneApp*>(wxTheApp);
    ASSERT_TRUE(app->OnInit());
    auto* frame = dynamic_cast<MainFrame*>(app->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Sorvane v1.8 by Halvick");
    ASSERT_EQ(frame->document.levels.size(), 1u);
    EXPECT_EQ(frame->document.levels[0].name, "Level 1");
    EXPECT_EQ(frame->document.units, kUnitCentimetres);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kIdUnitsCm));
    EXPECT_EQ(GetMainFrameLogPath(), trace);

    const std::vector<std::string> started = {
        "=== Sorvane starting ===", "Image handlers registered", "Built-in catalog loaded - 250 pieces",
        "Creating MainFrame...",    "MainFrame created OK",      "Show OK",
    };
    EXPECT_EQ(AppLogEntries(appLog), started);

    const std::vector<std::string> traced = {
        "A: wxFrame base constructed",
        "B: MenuBar done",
        "C: ToolBar done",
        "BuildPanels: start",
        "BuildPanels: root panel created",
        "BuildPanels: palette created",
        "BuildPanels: splitter created",
        "BuildPanels: canvas created",
        "BuildPanels: properties created",
        "BuildPanels: split done",
        "BuildPanels: adding to sizer",
        "BuildPanels: outerSplit added",
        "BuildPanels: sizer set",
        "BuildPanels: layout done",
        "BuildPanels: palette populated",
        "D: Panels done",
        "E: StatusBar done",
        "F: MainFrame constructor complete",
    };
    EXPECT_EQ(Lines(ReadFileText(trace)), traced);

    frame->Close();
    // Closing a frame only queues it for deletion. The idle pass deletes it, so the frame pointer
    // must not be used after that.
    EXPECT_TRUE(app->IsScheduledForDestruction(frame));
    app->ProcessIdle();
    EXPECT_EQ(app->OnExit(), 0);

    std::vector<std::string> finished = started;
    finished.push_back("OnExit");
    EXPECT_EQ(AppLogEntries(appLog), finished);
    // A message sent after OnExit must leave the file as it was.
    WriteAppLog("after exit");
    EXPECT_EQ(AppLogEntries(appLog), finished);
    EXPECT_EQ(ReadFileText(TestHome() + "/.local/share/sorvane/prefs.cfg"), "playful=0\nasked=1\nunits=1\n");
}

}  // namespace
