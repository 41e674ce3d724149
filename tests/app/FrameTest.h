#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

#include "app/MainFrame.h"
#include "app/Preferences.h"

// A shown main window with default preferences (no experience question);
// Run sends it a menu or tool command.
class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        GetPreferences() = Preferences();
        GetPreferences().asked = true;
        frame = new MainFrame;
        frame->Show();
        wxTheApp->ProcessPendingEvents();
    }

    void TearDown() override {
        frame->modified = false;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        GetPreferences() = Preferences();
    }

    void Run(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }

    MainFrame* frame = nullptr;
};
