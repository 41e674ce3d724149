// Times SolveAutofill, which every right-click on two selected pieces runs: for each
// track system, two straights with facing ends (the straight search) and a corner
// (the arc search) at gaps from 10 to 3000 mm. Prints the worst and the median call.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/Autofill.h"
#include "tools/StraightFills.h"

namespace {

Piece EndAt(const CatalogEntry& e, int on, double x, double y, double heading, int32_t id) {
    const Pose pose = PoseForConnector(e, on, ConnectorPose(x, y, heading + 180.0, 0));
    Piece p;
    p.id = id;
    p.article = e.article;
    p.x = pose.x;
    p.y = pose.y;
    p.heading = pose.heading;
    p.selected = true;
    p.joints.assign(e.connectors.size(), Joint{});
    // Only the chosen end is free.
    for (size_t k = 0; k < p.joints.size(); ++k)
        if (static_cast<int>(k) != on) p.joints[k] = Joint{999, 0};
    return p;
}

double TimeSolve(const LayoutDocument& doc, int repeats, size_t& fills) {
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        AutofillResult result;
        const auto t0 = std::chrono::steady_clock::now();
        SolveAutofill(doc, result);
        const auto t1 = std::chrono::steady_clock::now();
        fills = result.fills.size();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;  // the least disturbed of a few runs of the same gap
}

}  // namespace

int main() {
    const int32_t systems[] = {kMarklinC, kMarklinK, kMarklinZ, kTrixC, kMarklinGauge1, kMarklinM};
    std::vector<double> times;
    double worst = 0.0;
    int worstSystem = -1;
    double worstGap = 0.0;
    const char* worstKind = "";
    for (int32_t system : systems) {
        const std::vector<const CatalogEntry*> straights = StraightFillCandidates(system);
        if (straights.empty()) continue;
        const CatalogEntry& s = *straights.front();
        for (double gap = 10.0; gap <= 3000.0; gap += 10.0) {
            for (int kind = 0; kind < 2; ++kind) {
                LayoutDocument doc;
                doc.pieces.push_back(EndAt(s, 1, 0, 0, 0, 1));
                if (kind == 0)
                    doc.pieces.push_back(EndAt(s, 0, gap, 0, 180, 2));
                else
                    doc.pieces.push_back(EndAt(s, 0, gap / 2, gap / 2, 270, 2));
                size_t fills = 0;
                const double ms = TimeSolve(doc, 3, fills);
                times.push_back(ms);
                if (ms > worst) {
                    worst = ms;
                    worstSystem = system;
                    worstGap = gap;
                    worstKind = kind == 0 ? "straight" : "corner";
                }
            }
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("SolveAutofill over %zu gaps: median %.3f ms, worst %.3f ms (system %d, %s gap %.0f mm)\n",
                times.size(), times[times.size() / 2], worst, worstSystem, worstKind, worstGap);
    return worst < 5.0 ? 0 : 1;
}
