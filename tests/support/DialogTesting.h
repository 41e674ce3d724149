#pragma once

// Answering the modal dialogs that code under test opens, through wxTEST_DIALOG.
// Include this instead of <wx/testing.h>: every wxTEST_DIALOG block then uses
// FailingModalHook.

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

// Declared below: every wxTEST_DIALOG block uses it.
#define wxTEST_DIALOG_HOOK_CLASS FailingModalHook
#include <wx/testing.h>

// An unexpected or missing dialog fails the test; an unexpected one is
// cancelled instead of waiting on screen for a click that never comes.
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

// Answers one expected dialog of type T with what `act` does and returns.
template <class T>
class Answer : public wxExpectModalBase<T, Answer<T>> {
public:
    explicit Answer(std::function<int(T*)> act) : act_(std::move(act)) {}

protected:
    int OnInvoked(T* dialog) const override { return act_(dialog); }

private:
    std::function<int(T*)> act_;
};

// A message box with exactly this title and text, answered with `answer`.
// `noDefault`: No must be the preselected button.
inline Answer<wxMessageDialog> Box(std::string title, std::string text, int answer, bool noDefault = false) {
    return Answer<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ(std::string(box->GetCaption().utf8_str()), title);
        EXPECT_EQ(std::string(box->GetMessage().utf8_str()), text);
        EXPECT_EQ((box->GetMessageDialogStyle() & wxNO_DEFAULT) != 0, noDefault) << title;
        return answer;
    });
}

// A message box with this title whose text begins with `start`.
inline Answer<wxMessageDialog> BoxStarting(std::string title, std::string start, int answer = wxID_OK) {
    return Answer<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ(std::string(box->GetCaption().utf8_str()), title);
        EXPECT_EQ(std::string(box->GetMessage().utf8_str()).substr(0, start.size()), start);
        return answer;
    });
}

// A text-entry dialog: checks the title and proposed text, then types `typed`
// and presses OK.
inline Answer<wxTextEntryDialog> TypeName(std::string title, std::string proposed, std::string typed) {
    return Answer<wxTextEntryDialog>([=](wxTextEntryDialog* dialog) {
        EXPECT_EQ(std::string(dialog->GetTitle().utf8_str()), title);
        EXPECT_EQ(std::string(dialog->GetValue().utf8_str()), proposed);
        dialog->SetValue(wxString::FromUTF8(typed));
        return wxID_OK;
    });
}
