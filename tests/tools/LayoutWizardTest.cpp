/*
 * Runs GenerateLayoutLoop without any window: ScriptedPrompts takes the place of the message boxes
 * and records what the wizard says and asks. Each test builds a document with Table, generates a
 * loop and then inspects the pieces, their joints, the scenery and the undo stack. Refusals and
 * fallbacks are recognised by the exact texts in the prompts, in the order they were given. The
 * last test covers the outline check and the summary text, which need no prompts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "catalog/TrackCatalog.h"
#include "tools/LayoutWizard.h"

namespace {

// Keeps notices and questions apart and in order of arrival. The lists grow over all runs that
// share one object, so a test that reuses it has to expect the earlier texts too.
class ScriptedPrompts : public LayoutWizardPrompts {
public:
    // No by default, so a small-radius loop is generated only where a test asks for it.
    bool answerYes = false;
    std::vector<std::string> notices;
    std::vector<std::string> questions;

    void Notify(const std::string& text, WizardNotice) override { notices.push_back(text); }
    bool ConfirmSmallRadius(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
};

// The corners run from the origin along +x first. With y growing downwards, as the bottom edge at
// y = h shows, that is clockwise on screen.
std::vector<Point2d> Rectangle(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// A layout with two levels, the second active, and the table outline.
LayoutDocument Table(std::vector<Point2d> outline) {
    LayoutDocument doc;
    doc.levels.push_back(Level{});
    Level upper;
    upper.id = 2;
    upper.height = 100;
    doc.levels.push_back(upper);
    // With the upper level active at height 100, a loop laid on the active level instead of the
    // first would show up in the level and z of its pieces.
    doc.activeLevel = 2;
    doc.baseboard = std::move(outline);
    return doc;
}

// Every connector of every piece is joined to a piece that points back.
void ExpectFullyJoined(const LayoutDocument& doc) {
    for (const Piece& p : doc.pieces) {
        // A piece without connectors would otherwise pass, since the loop below would have nothing
        // to check.
        ASSERT_FALSE(p.joints.empty());
        for (size_t k = 0; k < p.joints.size(); ++k) {
            const Joint& j = p.joints[k];
            const Piece* other = doc.FindPiece(j.target);
            ASSERT_NE(other, nullptr) << p.id << " connector " << k << " is open";
            // Links must agree in both directions: if connector 1 of piece 5 names piece 6,
            // connector 0, then joint 0 of piece 6 must be {5, 1}.
            EXPECT_EQ(other->JointAt(j.tconn), (Joint{p.id, static_cast<int32_t>(k)})) << p.id << " connector " << k;
        }
    }
}

int Count(const LayoutDocument& doc, const std::string& article) {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of matches.
    for (const Piece& p : doc.pieces) n += p.article == article;
    return n;
}

const std::string kDoubleStation =
    "Stations on a double-track mainline are coming next. Generating the double loop without a station for now.";
const std::string kDoubleBridge =
    "Bridges on a double-track mainline are coming next. Generating the double loop without a bridge for now.";

}  // namespace

TEST(LayoutWizard, SingleLoopOnTheStandardTableIsClosedOnTheFirstLevel) {
    LayoutDocument doc = Table(Rectangle(2400, 1200));
    ScriptedPrompts prompts;
    // The choices after the track system are mainline, station and bridge, as indexes: 0 is a
    // single loop or none, 1 is a double loop or yes.
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    EXPECT_TRUE(prompts.questions.empty());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(prompts.notices.empty()) << prompts.notices.front();
    // Three pieces make up each quarter turn, and 4 x 3 = 12.
    EXPECT_EQ(Count(doc, "24230"), 12) << "R2 at the four corners";
    for (const Piece& p : doc.pieces)
        if (p.article != "24230") {
            EXPECT_EQ(GetTrackCatalog().Find(p.article)->kind, kStraight) << p.article;
        }
    ExpectFullyJoined(doc);
    for (const Piece& p : doc.pieces) {
        EXPECT_EQ(p.z, 0.0);
        EXPECT_EQ(p.level, 1);
        EXPECT_FALSE(p.selected);
    }
    // The whole loop is a single undo step, so one Undo has to take away every piece.
    EXPECT_EQ(doc.undoStack.size(), 1u);
    doc.Undo();
    EXPECT_TRUE(doc.pieces.empty());
}

TEST(LayoutWizard, StationGoesOnTheBottomEdgeWithPlatformAndBuilding) {
    LayoutDocument doc = Table(Rectangle(2400, 1200));
    ScriptedPrompts prompts;
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 1, 0}, prompts));
    EXPECT_TRUE(prompts.notices.empty()) << prompts.notices.front();
    ExpectFullyJoined(doc);
    ASSERT_EQ(Count(doc, "24612"), 1);
    ASSERT_EQ(Count(doc, "24611"), 1);
    for (const Piece& p : doc.pieces)
        if (p.article == "24612" || p.article == "24611") {
            EXPECT_NEAR(p.y, 1140, 2.0) << p.article;  // straight runs match within 2 mm
        }
    // Must stop the test on failure, because the next lines index both items.
    ASSERT_EQ(doc.sceneryItems.size(), 2u);
    const SceneryItem& platform = doc.sceneryItems[0];
    const SceneryItem& building = doc.sceneryItems[1];
    EXPECT_EQ(platform.item, "platform_island");
    EXPECT_EQ(building.item, "station_small");
    // Between the main line (y 1140) and the siding 77.52 mm further in; the
    // building beyond the siding, facing the tracks.
    EXPECT_NEAR(platform.y, 1140 - 77.52 / 2, 2.0);
    // The loop runs clockwise, so the track along the bottom edge heads towards -x, which is 180
    // degrees.
    EXPECT_NEAR(platform.heading, 180, 1e-6);
    // The expected scale is 36.12 / 120 = 0.301.
    EXPECT_NEAR(platform.scaley, (77.52 - 37.4 - 4) / 120, 1e-3);
    EXPECT_LT(building.y, 1140 - 77.52);
    EXPECT_NEAR(building.heading, 0, 1e-6);
    EXPECT_EQ(platform.level, 1);
}

TEST(LayoutWizard, LongTableTakesStationBelowAndBridgeAbove) {
    // The ramps alone take 2 x 817.5 = 1635 mm. A 2400 mm table leaves 2400 - 2 x 60 - 2 x 437.5 =
    // 1405 mm between R2 corners, too little, while 4000 mm leaves 3005.
    LayoutDocument doc = Table(Rectangle(4000, 1200));
    ScriptedPrompts prompts;
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 1, 1}, prompts));
    EXPECT_TRUE(prompts.notices.empty()) << prompts.notices.front();
    ExpectFullyJoined(doc);
    std::vector<std::string> spans;
    for (const Piece& p : doc.pieces) {
        if (p.article == "74620" || p.article == "74636") {
            spans.push_back(p.article);
            EXPECT_NEAR(p.y, 60, 1e-6);
            // The deck height is what one ramp gains: sin(3 degrees) x 817.5 = 42.78 mm.
            EXPECT_NEAR(p.z, 42.78, 0.01);
        }
        if (p.article == "24612") {
            EXPECT_NEAR(p.y, 1140, 2.0);
        }
    }
    // Spans are collected in document order, so this checks their sequence along the track as well
    // as their number.
    EXPECT_EQ(spans, (std::vector<std::string>{"74620", "74636", "74620"}));
}

TEST(LayoutWizard, OnlyTheSmallestRadiusFitsSoTheWizardAsks) {
    LayoutDocument doc = Table(Rectangle(1000, 850));
    ScriptedPrompts prompts;
    // The No run comes first on the same document, so the Yes run below also shows that a declined
    // question left nothing behind.
    EXPECT_FALSE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0],
              "Only R1 curves fit this table. R1 is tight for many locomotives and coaches.\n\nGenerate anyway?");
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(doc.undoStack.empty());

    prompts.answerYes = true;
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    EXPECT_EQ(Count(doc, "24130"), 12);
    ExpectFullyJoined(doc);
}

TEST(LayoutWizard, DoubleLoopDropsStationAndBridgeWithTheirMessages) {
    // Deep enough for two loops, one inside the other, so the only notices are those for the
    // station and the bridge.
    LayoutDocument doc = Table(Rectangle(4000, 2000));
    ScriptedPrompts prompts;
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 1, 1, 1}, prompts));
    EXPECT_EQ(prompts.notices, (std::vector<std::string>{kDoubleStation, kDoubleBridge}));
    ExpectFullyJoined(doc);
    EXPECT_EQ(Count(doc, "24612"), 0);
    EXPECT_EQ(Count(doc, "74620"), 0);
    EXPECT_TRUE(doc.sceneryItems.empty());
    // Two loops of different radii.
    std::map<std::string, int> curves;
    // Picks five-character 24 articles whose third character is neither 0 nor 1. 24230 counts,
    // while 24064 and 24188 drop out, and so does the R1 curve 24130. The map size is the number
    // of different articles, not of pieces.
    for (const Piece& p : doc.pieces)
        if (p.article.starts_with("24") && p.article != "24188" && p.article.size() == 5 &&
            (p.article[2] != '0' && p.article[2] != '1'))
            ++curves[p.article];
    EXPECT_GE(curves.size(), 2u);

    // A table with room for R1 only falls back to a single loop, with the
    // double loop's station message still.
    LayoutDocument narrow = Table(Rectangle(1000, 850));
    ScriptedPrompts again;
    again.answerYes = true;
    ASSERT_TRUE(GenerateLayoutLoop(narrow, {kMarklinC, 1, 1, 0}, again));
    // The fallback is reported before the station. No bridge was chosen this time, so its message
    // must be absent.
    EXPECT_EQ(again.notices,
              (std::vector<std::string>{
                  "Not enough room (or no smaller radius) for the inner track. Generating a single loop instead.",
                  kDoubleStation}));
    EXPECT_EQ(Count(narrow, "24612"), 0);
}

TEST(LayoutWizard, LShapedTableGetsAClosedLoopTurningBothWays) {
    // Five corners turn one way and the inner one at (1800, 1200) turns back, so the loop closes
    // with 5 - 1 = 4 quarter turns.
    LayoutDocument doc = Table({{0, 0}, {3000, 0}, {3000, 1200}, {1800, 1200}, {1800, 2400}, {0, 2400}});
    ScriptedPrompts prompts;
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    EXPECT_TRUE(prompts.notices.empty()) << prompts.notices.front();
    ExpectFullyJoined(doc);
}

TEST(LayoutWizard, RefusalsAndSecondRun) {
    // One object collects the notices of all four runs below, so the expected list follows the
    // order of the calls, one notice per run.
    ScriptedPrompts prompts;
    LayoutDocument slanted = Table({{0, 0}, {2400, 0}, {2400, 1200}, {100, 1300}});
    EXPECT_FALSE(GenerateLayoutLoop(slanted, {kMarklinC, 0, 0, 0}, prompts));
    // Even two R1 corners need 2 x 360 = 720 mm, more than the 600 mm side.
    LayoutDocument tiny = Table(Rectangle(600, 600));
    EXPECT_FALSE(GenerateLayoutLoop(tiny, {kMarklinC, 0, 0, 0}, prompts));
    LayoutDocument none = Table(Rectangle(2400, 1200));
    EXPECT_FALSE(GenerateLayoutLoop(none, {kRokuhanZ, 0, 0, 0}, prompts));
    // The length would be enough for a bridge, so the track system is the reason for the notice.
    // Unlike the other three cases the loop is still generated, just without a bridge.
    LayoutDocument noBridge = Table(Rectangle(4000, 1200));
    EXPECT_TRUE(GenerateLayoutLoop(noBridge, {kMarklinK, 0, 0, 1}, prompts));
    EXPECT_EQ(prompts.notices,
              (std::vector<std::string>{
                  "The Layout Wizard needs a rectilinear table outline (all edges horizontal or vertical). Diagonal "
                  "edges are not supported yet.",
                  "The table is too small for a loop in this track system, even with the smallest curves.",
                  "The catalog has no usable curves or straights for this track system.",
                  "Bridge generation is available for Marklin C-Track and TRIX C-Track so far. Generating without a "
                  "bridge."}));
    EXPECT_TRUE(slanted.undoStack.empty());
    EXPECT_TRUE(tiny.undoStack.empty());

    // A second run lays a second loop over the first.
    LayoutDocument doc = Table(Rectangle(2400, 1200));
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    // Taken from the first run rather than written as a fixed number, so the check holds whatever
    // pieces the loop is made of.
    const size_t once = doc.pieces.size();
    ASSERT_TRUE(GenerateLayoutLoop(doc, {kMarklinC, 0, 0, 0}, prompts));
    EXPECT_EQ(doc.pieces.size(), 2 * once);
    EXPECT_EQ(doc.undoStack.size(), 2u);
}

TEST(LayoutWizard, OutlineChecksAndSummary) {
    LayoutDocument doc = Table(Rectangle(2400, 1200));
    // An empty string means the outline is accepted; otherwise the result is the message for the
    // user.
    EXPECT_EQ(CheckWizardOutline(doc), "");
    EXPECT_EQ(LayoutWizardSummary(doc, kMarklinC),
              "Table: 2400.0 x 1200.0 mm, 4 corners (from Layout Shape)\nTrack system: Marklin C-Track (from palette)");
    // Units change only the printed size: 2400 / 25.4 = 94.5 and 1200 / 25.4 = 47.2, rounded to
    // one decimal.
    doc.units = kUnitInches;
    EXPECT_EQ(LayoutWizardSummary(doc, kMinitrixN),
              "Table: 94.5 x 47.2 in, 4 corners (from Layout Shape)\nTrack system: Other (from palette)");
    doc.baseboard.resize(3);
    EXPECT_EQ(CheckWizardOutline(doc),
              "Please define your table first via Layout > Layout Shape, then run the Layout Wizard.");
    doc.baseboard.resize(9);
    EXPECT_EQ(CheckWizardOutline(doc),
              "The Layout Wizard currently supports rectangular and L-shaped tables (up to 8 corners).");
}
