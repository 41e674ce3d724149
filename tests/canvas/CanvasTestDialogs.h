/*
 * Lets a test answer a wxMessageDialog without a user: the expectation copies the box's texts and
 * default-button style into the caller's record, then returns the preset button id.
 */
#pragma once

#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>

// Answers an expected message box with OK and keeps its title and text.
struct SeenMessage {
    std::string title;
    std::string message;
    bool noByDefault = false;
};

class ExpectMessageBox : public wxExpectModal<wxMessageDialog> {
public:
    explicit ExpectMessageBox(SeenMessage& seen, int answer = wxID_OK)
        : wxExpectModal<wxMessageDialog>(answer), seen_(&seen), answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        seen_->title = dialog->GetTitle().utf8_string();
        seen_->message = dialog->GetMessage().utf8_string();
        seen_->noByDefault = (dialog->GetMessageDialogStyle() & wxNO_DEFAULT) != 0;
        return answer_;
    }

private:
    // Not owned, so the record must outlive the expectation. Being a pointer, it can be written
    // through from the const OnInvoked.
    SeenMessage* seen_;
    int answer_;
};
