/*
 * Registers itself as a modal hook for its own lifetime and gives one fixed answer to each dialog,
 * keeping the questions in call order.
 */
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

// Answers every modal dialog without showing it and records what it asked.
class DialogRecorder : public wxModalDialogHook {
public:
    explicit DialogRecorder(int answer) : answer(answer) { Register(); }
    ~DialogRecorder() override { Unregister(); }

    struct Asked {
        std::string title;
        std::string message;
        long style;
    };
    std::vector<Asked> asked;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        // A dialog that is no message box records an empty message and its window style.
        asked.push_back({std::string(dialog->GetTitle().utf8_str()),
                         box ? std::string(box->GetMessage().utf8_str()) : std::string(),
                         box ? box->GetMessageDialogStyle() : dialog->GetWindowStyle()});
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    int answer;
};
