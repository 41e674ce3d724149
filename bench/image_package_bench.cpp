// Times File > Create AI Image Package on the 3D benchmarks' 5,000-piece layout
// (View3DLayout.h): the whole command through the main window's event table,
// its success box answered at once, and then each of its steps on its own: the
// plan picture, opening the 3D window (scene build included) and waiting for
// it to show, the tiled 3D render, and the zip (PNG encoding and the write).
// A timed driver rather than Google Benchmark: the real window, GL context and
// file system are measured. Needs a display (Xvfb; Mesa's software renderer
// with LIBGL_ALWAYS_SOFTWARE=1).

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "BenchToolkit.h"
#include "TimedRuns.h"
#include "View3DLayout.h"
#include "app/CommandIds.h"
#include "app/ImagePackage.h"
#include "app/MainFrame.h"
#include "view3d/TrackGLCanvas.h"
#include "view3d/View3DFrame.h"

namespace {

constexpr int kRuns = 3;

template <class F>
double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Millis(std::chrono::steady_clock::now() - start);
}

// Answers the command's boxes without showing them and keeps the last text.
class AnswerBoxes : public wxModalDialogHook {
public:
    AnswerBoxes() { Register(); }
    ~AnswerBoxes() override { Unregister(); }
    std::string lastMessage;

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            lastMessage = std::string(box->GetMessage().utf8_str());
        return wxID_NO;  // the success box's "OK"
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    BenchToolkit toolkit(argc, argv, "/tmp/sorvane-package-bench-XXXXXX");
    if (!toolkit.Started())
        return 1;
    wxInitAllImageHandlers();

    auto* frame = new MainFrame();
    frame->Show();
    Settle();
    FillView3DLayout(frame->document);
    frame->layoutName = "Bench";
    std::printf("%zu pieces, %zu shapes, %zu scenery items, %zu helices\n", frame->document.pieces.size(),
                frame->document.shapes.size(), frame->document.sceneryItems.size(), frame->document.helices.size());

    int failures = 0;
    std::vector<double> whole;
    {
        AnswerBoxes boxes;
        for (int i = 0; i < kRuns; ++i) {
            whole.push_back(Time([&] {
                wxCommandEvent event(wxEVT_MENU, kIdCreateAIImagePackage);
                event.SetEventObject(frame);
                frame->ProcessWindowEvent(event);
            }));
            if (boxes.lastMessage.rfind("Saved to:\n", 0) != 0) {
                std::fprintf(stderr, "run %d: %s\n", i + 1, boxes.lastMessage.c_str());
                ++failures;
            }
            Settle();
        }
    }

    std::vector<double> plan, open, render, zip;
    wxImage planImage, image3D;
    wxString error;
    for (int i = 0; i < kRuns; ++i) {
        plan.push_back(Time([&] {
            if (!RenderPlanImage(frame->document, kPlanImageSize, planImage, error))
                ++failures;
        }));
        View3DFrame* window = nullptr;
        open.push_back(Time([&] {
            window = new View3DFrame(frame, &frame->document);
            window->Raise();
            for (int pass = 0; pass < 40 && !window->IsShownOnScreen(); ++pass) {
                wxTheApp->Yield(true);
                wxMilliSleep(25);
            }
            window->Update();
            wxTheApp->Yield(true);
        }));
        render.push_back(Time([&] {
            if (!window->GetCanvas()->RenderToImage(kPackage3DWidth, 0, image3D, error))
                ++failures;
        }));
        window->Close();
        Settle();
        zip.push_back(Time([&] {
            wxString pathError;
            const wxString path = MakePackagePath("Bench", pathError);
            if (path.empty() || !WritePackageZip(path, planImage, image3D, BuildImagePrompt(), error))
                ++failures;
        }));
    }
    std::printf("plan picture %d x %d, 3D picture %d x %d\n", planImage.GetWidth(), planImage.GetHeight(),
                image3D.GetWidth(), image3D.GetHeight());
    Report("whole command", whole);
    Report("  plan picture (RenderPlanImage)", plan);
    Report("  3D window: open, build, show", open);
    Report("  3D picture (RenderToImage)", render);
    Report("  zip: PNGs, write, rename", zip);
    if (failures)
        std::fprintf(stderr, "%d steps failed\n", failures);

    frame->modified = false;
    frame->Destroy();
    Settle();
    return failures ? 1 : 0;
}
