#pragma once

// The modal hook of the application tests' wxTEST_DIALOG blocks: an unexpected
// or missing dialog fails the test; an unexpected one is cancelled instead of
// waiting on screen for a click that never comes. Include before anything that
// includes wx/testing.h.

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS FailingModalHook
#include <wx/testing.h>

class FailingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dialog) override {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? wxID_CANCEL : answer;
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_str(); }
};
