#pragma once

#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>

// Answers an expected message box with OK and keeps its title and text.
struct SeenMessage {
    std::string title;
    std::string message;
};

class ExpectMessageBox : public wxExpectModal<wxMessageDialog> {
public:
    explicit ExpectMessageBox(SeenMessage& seen) : wxExpectModal<wxMessageDialog>(wxID_OK), seen_(&seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        seen_->title = dialog->GetTitle().utf8_string();
        seen_->message = dialog->GetMessage().utf8_string();
        return wxID_OK;
    }

private:
    SeenMessage* seen_;
};
