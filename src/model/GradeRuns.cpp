/*
 * Keeps the list of grade runs, at most one added per anchor, and currentRun, which mirrors the
 * last entry. Code that changes the list has to call SyncGradeState afterwards, or currentRun goes
 * stale.
 */
#include <algorithm>

#include "model/LayoutDocument.h"

void LayoutDocument::SetGradeRun(double deg, int32_t anchor, int32_t conn) {
    auto run = std::find_if(gradeRuns.begin(), gradeRuns.end(),
                            [anchor](const GradeRun& r) { return r.anchor == anchor; });
    if (run != gradeRuns.end()) {
        run->deg = deg;
        run->conn = conn;
    } else {
        gradeRuns.push_back(GradeRun{deg, anchor, conn});
    }
    SyncGradeState();
}

void LayoutDocument::RemoveGradeRun(int32_t anchor) {
    std::erase_if(gradeRuns, [anchor](const GradeRun& r) { return r.anchor == anchor; });
    SyncGradeState();
}

void LayoutDocument::ClearGradeRuns() {
    gradeRuns.clear();
    currentRun = CurrentRun{};
}

void LayoutDocument::SyncGradeState() {
    if (gradeRuns.empty()) {
        currentRun = CurrentRun{};
        return;
    }
    // Updating an existing run leaves its place, so currentRun may describe another run than the
    // one just set.
    const GradeRun& last = gradeRuns.back();
    currentRun = CurrentRun{true, last.deg, last.anchor, last.conn};
}
