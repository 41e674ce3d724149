// Times the properties panel's summary after Select All on a generated
// 5,000-piece layout, once as one joined run of straights (the run summary,
// whose title names every piece) and once as 50 rows of mixed C-Track (a
// one-piece summary with the level check over the whole selection). Each
// scenario times the plain summary, then the panel's UpdateSelection with the
// repaint it asks for. A timed driver rather than Google Benchmark: the real
// main window is measured. Needs a display (Xvfb).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "BenchMainWindow.h"
#include "TimedRuns.h"
#include "TrackRows.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "panels/PropertiesPanel.h"
#include "panels/SelectionSummary.h"
#include "support/TemporaryHome.h"

namespace {

constexpr int kSamples = 50;

const TrackStep kStraightRow[] = {{"24188", 0, 1}};
const TrackStep kMixedRow[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1}};

void RunScenario(MainFrame* frame, const char* name, std::span<const TrackStep> pattern, int rows, int perRow) {
    LayoutDocument& doc = frame->document;
    doc.pieces.clear();
    doc.nextId = 1;
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, pattern, rows, perRow, 400.0, [](Piece&, int, int) {});
    for (Piece& piece : doc.pieces.EditAll())
        piece.selected = true;

    std::vector<double> summary;
    std::string title;
    for (int i = 0; i < kSamples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const SelectionSummary s = SummariseSelection(doc);
        summary.push_back(Millis(std::chrono::steady_clock::now() - start));
        title = s.title;
    }

    PropertiesPanel* panel = frame->properties;
    std::vector<double> update;
    for (int i = 0; i < kSamples; ++i) {
        // Alternate with "No selection" so every sample replaces the texts.
        doc.pieces.front().selected = false;
        panel->UpdateSelection();
        panel->Update();
        doc.pieces.front().selected = true;
        const auto start = std::chrono::steady_clock::now();
        panel->UpdateSelection();
        panel->Update();
        update.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    std::printf("%s: %zu pieces selected, title of %zu characters\n", name, doc.pieces.size(), title.size());
    Report("  summary", summary);
    Report("  UpdateSelection + repaint", update);
}

}  // namespace

int main(int argc, char** argv) {
    BenchMainWindow window(argc, argv, "/tmp/sorvane-properties-bench-XXXXXX");
    if (!window.frame)
        return 1;
    RunScenario(window.frame, "joined straight run", kStraightRow, 1, 5000);
    RunScenario(window.frame, "mixed track", kMixedRow, 50, 100);
    return 0;
}
