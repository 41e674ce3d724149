// Times one spin change in the Bridge Wizard at its minimum size of 820 x 640:
// the custom clearance changes, the dialog recomputes the plan, the composition
// list and the summary, and the elevation preview repaints synchronously. It has
// to fit in one frame (16 ms). A timed driver rather than Google Benchmark: the
// real dialog and its event handling are measured. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/spinctrl.h>

#include "tools/BridgeWizardDialog.h"

namespace {

constexpr int kChanges = 200;

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending()) wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

void TimeSpinChanges(BridgeWizardDialog& dialog, const char* name) {
    auto* spin = dynamic_cast<wxSpinCtrlDouble*>(wxWindow::FindWindowByName("clearance", &dialog));
    const wxSize size = dialog.GetSize();
    const wxSize preview = dialog.Elevation()->GetClientSize();
    std::vector<double> samples;
    for (int i = 0; i < kChanges; ++i) {
        const double value = 40.0 + (i % 100);
        spin->SetValue(value);
        wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), value);
        event.SetEventObject(spin);
        const auto start = std::chrono::steady_clock::now();
        spin->ProcessWindowEvent(event);
        dialog.Elevation()->Update();
        samples.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    std::sort(samples.begin(), samples.end());
    double sum = 0.0;
    for (double s : samples) sum += s;
    std::printf("%s: dialog %d x %d, preview %d x %d, %d spin changes (recompute + preview repaint)\n", name,
                size.GetWidth(), size.GetHeight(), preview.GetWidth(), preview.GetHeight(), kChanges);
    std::printf("  mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms\n", sum / samples.size(),
                samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples.back());
}

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the toolkit: is a display (Xvfb) running?\n");
        return 1;
    }
    auto* parent = new wxFrame(nullptr, wxID_ANY, "bridge bench");
    parent->Show();
    BridgeKit kit;
    std::string error;
    SetUpBridgeKit(kMarklinC, kit, error);
    {
        BridgeWizardDialog dialog(parent, kMarklinC, kit, kUnitMillimetres);
        dialog.Show();
        Settle();
        // The fitted size first; then the minimum 820 x 640, where GTK's taller
        // controls leave the preview only a strip.
        TimeSpinChanges(dialog, "fitted");
        dialog.SetSize(wxSize(820, 640));
        Settle();
        TimeSpinChanges(dialog, "820 x 640");
        dialog.Hide();
    }
    parent->Destroy();
    Settle();
    wxEntryCleanup();
    return 0;
}
