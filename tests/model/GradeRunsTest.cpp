/*
 * Tests the document's list of grade runs and currentRun, which mirrors the last run in the list.
 * Each edit through the document's methods must leave that mirror in step.
 */
#include <gtest/gtest.h>

#include "model/LayoutDocument.h"

TEST(GradeRuns, SetUpdatesExistingRunInPlace) {
    LayoutDocument doc;
    doc.SetGradeRun(1.0, 5, 1);
    doc.SetGradeRun(1.5, 9, 0);
    // Anchor 5 already has a run, so its values change in place and the order stays.
    doc.SetGradeRun(2.0, 5, 0);
    ASSERT_EQ(doc.gradeRuns.size(), 2u);
    EXPECT_EQ(doc.gradeRuns[0].anchor, 5);
    EXPECT_EQ(doc.gradeRuns[0].deg, 2.0);
    EXPECT_EQ(doc.gradeRuns[0].conn, 0);
    // The mirror stays on the last run of the list.
    EXPECT_TRUE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.anchor, 9);
    EXPECT_EQ(doc.currentRun.deg, 1.5);
}

TEST(GradeRuns, RemoveTakesEveryRunOfTheAnchorAndResyncs) {
    LayoutDocument doc;
    doc.gradeRuns = {{1.0, 5, 1}, {2.0, 7, 1}, {3.0, 5, 0}};
    doc.RemoveGradeRun(5);
    ASSERT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_EQ(doc.currentRun.anchor, 7);

    doc.currentRun = CurrentRun{};  // stale mirror
    // No run has anchor 42, yet the call still rebuilds the mirror.
    doc.RemoveGradeRun(42);
    EXPECT_EQ(doc.gradeRuns.size(), 1u);
    EXPECT_TRUE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.deg, 2.0);
}

TEST(GradeRuns, ClearAndSyncOnEmptyList) {
    LayoutDocument doc;
    doc.SetGradeRun(2.0, 3, 0);
    doc.ClearGradeRuns();
    EXPECT_TRUE(doc.gradeRuns.empty());
    EXPECT_FALSE(doc.currentRun.active);
    EXPECT_EQ(doc.currentRun.deg, 0.0);
    // Without runs the mirror falls back to its defaults, where the connector is 1, not 0.
    EXPECT_EQ(doc.currentRun.anchor, -1);
    EXPECT_EQ(doc.currentRun.conn, 1);
    doc.SyncGradeState();
    EXPECT_FALSE(doc.currentRun.active);
}
