#pragma once

// Answering the modal dialogs that code under test opens, through wxTEST_DIALOG.
// Include this instead of <wx/testing.h>: every wxTEST_DIALOG block then uses
// FailingModalHook.

#include <functional>
#include <utility>

#include <gtest/gtest.h>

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
