#pragma once

#include "BenchToolkit.h"
#include "TimedRuns.h"
#include "app/MainFrame.h"

// A timed driver's main window: the toolkit started with HOME in a temporary
// folder, preferences that ask nothing, and a shown 1280 x 1000 MainFrame.
// Everything is taken down again at the end of the scope.
class BenchMainWindow {
public:
    BenchMainWindow(int argc, char** argv, const char* homePattern) : toolkit_(argc, argv, homePattern) {
        if (!toolkit_.Started())
            return;
        frame = new MainFrame();
        frame->Show();
        frame->SetSize(wxSize(1280, 1000));
        Settle();
    }
    ~BenchMainWindow() {
        if (frame) {
            frame->modified = false;
            frame->Destroy();
            Settle();
        }
    }
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

    MainFrame* frame = nullptr;  // null when the toolkit could not start

private:
    BenchToolkit toolkit_;
};
