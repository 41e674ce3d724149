/*
 * Tests the bridge wizard from its height tables to the finished chain of pieces. The first tests
 * call the calculations directly: ramp heights, pillar stacks, kits, tallies, the summary text and
 * edits of the span list. The last group fills the shared pending bridge, as the dialog would, and
 * places it into a document. Kit and CatalogPlan supply the plan for both groups, and the heights
 * it carries drive the pier list as well as the z and grade of the placed pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "catalog/TrackCatalog.h"
#include "tools/BridgeProfiles.h"

namespace {

BridgeKit Kit(int32_t system) {
    BridgeKit kit;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and the test goes on with the kit as it is.
    EXPECT_TRUE(SetUpBridgeKit(system, kit, error)) << error;
    return kit;
}

// The dialog's plan for a catalog profile: truss, arch, arch, truss.
BridgePlan CatalogPlan(const BridgeKit& kit, const ClearanceProfile& profile, int32_t system) {
    BridgePlan plan;
    plan.system = system;
    plan.heights = ProfileHeights(profile);
    plan.spans = {kit.trussArticle, kit.archArticle, kit.archArticle, kit.trussArticle};
    plan.stepLength = kit.stepLength;
    plan.rampStructures = profile.rampStructures;
    plan.deckHeight = profile.clearance;
    plan.stacks = kit.catalogProfiles;
    return plan;
}

// Blank lines inside the text are kept as empty entries, while a newline at the very end adds
// none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(BridgeProfiles, SynthesizedRampsEaseInAndOut) {
    // The built-in table starts at the first pier; the two zeros are the ground-level heights that
    // the synthesized profile includes in front of it.
    std::vector<double> low = {0, 0};
    const std::vector<double>& table = BuiltInClearanceProfiles()[0].heights;
    low.insert(low.end(), table.begin(), table.end());
    const std::vector<double> c = SynthesizeRampProfile(74.5, 180, 5);
    ASSERT_EQ(c.size(), low.size());
    for (size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(c[i], low[i], 1e-9) << i;

    // A full step rises 110 x 5% = 5.5 mm. After the first pier at 2.5 the ramp eases in with a
    // third of that (4.333) and two thirds (8), then climbs by 5.5 to 41. It eases out through
    // 44.667, and the last step is cut to end at 45.
    const double z[] = {0, 0, 2.5, 4.333, 8, 13.5, 19, 24.5, 30, 35.5, 41, 44.667, 45};
    const std::vector<double> zRamp = SynthesizeRampProfile(45, 110, 5);
    ASSERT_EQ(zRamp.size(), 13u);
    for (size_t i = 0; i < 13; ++i) EXPECT_NEAR(zRamp[i], z[i], 0.001) << i;
    // The deck height must be met exactly, not just within the tolerance above, since the spans
    // continue from it.
    EXPECT_EQ(zRamp.back(), 45.0);

    // Full steps are 9 mm: after 0, 0, 2.5, 5.5 and 11.5, eighteen of them reach 173.5, then 179.5
    // and 180 follow. That makes 5 + 18 + 2 = 25 heights, with a piece between each neighbouring
    // pair.
    EXPECT_EQ(SynthesizeRampProfile(180, 180, 5).size(), 25u) << "24 pieces per side";
}

// A stack is a 2.5 mm base plus parts of 3, 6 and 30 mm. For 74.5 that is 2.5 + 2 x 6 + 2 x 30.
// For 45 the nearest shown is 2.5 + 12 + 30 = 44.5, marked as inexact, and 2.0 is below the base
// plate itself, so the plate stands alone and is inexact as well.
TEST(BridgeProfiles, PillarStacks) {
    const struct {
        double height;
        int thirty, six;
        bool plate, exact;
        const char* text;
    } cases[] = {
        {2.5, 0, 0, false, true, "1x7250"},
        {5.5, 0, 0, true, true, "1x7250 + 1x7251"},
        {8.5, 0, 1, false, true, "1x7250 + 1x7252"},
        {74.5, 2, 2, false, true, "1x7250 + 2x7252 + 2x7253"},
        {104.5, 3, 2, false, true, "1x7250 + 2x7252 + 3x7253"},
        {45, 1, 2, false, false, "1x7250 + 2x7252 + 1x7253  (~)"},
        {2.0, 0, 0, false, false, "1x7250  (~)"},
    };
    for (const auto& c : cases) {
        const PillarStack s = DecomposePillarStack(c.height);
        EXPECT_EQ(s.pillars30, c.thirty) << c.height;
        EXPECT_EQ(s.pillars6, c.six) << c.height;
        EXPECT_EQ(s.plate3, c.plate) << c.height;
        EXPECT_EQ(s.exact, c.exact) << c.height;
        EXPECT_EQ(FormatPillarStack(s), c.text) << c.height;
    }
}

TEST(BridgeProfiles, KitsByTrackSystem) {
    BridgeKit kit;
    std::string error;
    EXPECT_FALSE(SetUpBridgeKit(kMarklinGauge1, kit, error));
    EXPECT_EQ(error, "The Bridge Wizard supports C, Trix, K, M and Z track.");
    for (int32_t system : {kMarklinC, kMarklinK, kMarklinZ, kTrixC, kMarklinM}) {
        BridgeKit k;
        ASSERT_TRUE(SetUpBridgeKit(system, k, error)) << system << ": " << error;
        // The string still holds the message of the refused system on the first pass, so this also
        // shows that success clears it.
        EXPECT_TRUE(error.empty());
        EXPECT_NE(k.ramp, nullptr);
    }
    const BridgeKit z = Kit(kMarklinZ);
    EXPECT_EQ(z.stepLength, 110);
    EXPECT_FALSE(z.catalogProfiles);
    EXPECT_EQ(z.low, nullptr);
    EXPECT_TRUE(z.lowLabel.empty());
    const BridgeKit k = Kit(kMarklinK);
    EXPECT_EQ(k.low->clearance, 68.5);
    // The doubled ampersand is how wxWidgets labels show a single one; a lone one would mark a
    // shortcut letter.
    EXPECT_EQ(k.lowLabel, "Steam && diesel run underneath");
    EXPECT_EQ(SpanLength(k, "7263"), 360);
    // An article that is not a span of this kit has length 0.
    EXPECT_EQ(SpanLength(k, "24188"), 0);
}

// The counts cover both sides and the joints between spans. Eleven piers per side and three joints
// need 2 x 11 + 3 = 25 base plates. The 6 mm pillars come to 18 per side and 2 per joint, 36 + 6 =
// 42, and the 30 mm ones to 2 x 9 + 3 x 2 = 24.
TEST(BridgeProfiles, TallyOfTheCatalogLowOption) {
    const BridgeKit kit = Kit(kMarklinC);
    const BridgeTally t = TallyBridge(kit, CatalogPlan(kit, *kit.low, kMarklinC));
    EXPECT_EQ(t.rampStructures, 18);
    EXPECT_EQ(t.leadStraights, 6);
    EXPECT_EQ(t.trussSpans, 2);
    EXPECT_EQ(t.archSpans, 2);
    EXPECT_EQ(t.basePlates, 25);
    EXPECT_EQ(t.plates7251, 12);
    EXPECT_EQ(t.pillars7252, 42);
    EXPECT_EQ(t.pillars7253, 24);
    // Thirteen heights make twelve steps of 180 mm. The footprint is two such ascents, 4320, plus
    // 1096.6 for the four spans.
    EXPECT_DOUBLE_EQ(t.ascent, 2160);
    EXPECT_NEAR(t.footprint, 5416.6, 1e-9);
}

TEST(BridgeProfiles, SummaryListsPiersJointsAndPieces) {
    const BridgeKit kit = Kit(kMarklinC);
    const std::vector<std::string> lines = Lines(BridgeSummaryText(kit, CatalogPlan(kit, *kit.low, kMarklinC), 0));
    const std::vector<std::string> expected = {
        "PILLARS per side (Marklin stacks)",
        "   1     2.5 mm   1x7250",
        "   2     5.5 mm   1x7250 + 1x7251",
        "   3    11.5 mm   1x7250 + 1x7251 + 1x7252",
        "   4    20.5 mm   1x7250 + 3x7252",
        "   5    29.5 mm   1x7250 + 1x7251 + 4x7252",
        "   6    38.5 mm   1x7250 + 1x7252 + 1x7253",
        "   7    47.5 mm   1x7250 + 1x7251 + 2x7252 + 1x7253",
        "   8    56.5 mm   1x7250 + 4x7252 + 1x7253",
        "   9    65.5 mm   1x7250 + 1x7251 + 2x7253",
        "  10    71.5 mm   1x7250 + 1x7251 + 1x7252 + 2x7253",
        "  11    74.5 mm   1x7250 + 2x7252 + 2x7253",
        "  + 3 bridge joint(s) at 74.5 mm: 1x7250 + 2x7252 + 2x7253",
        "",
        "PIECE TALLY (both sides)",
        "  74618      ramp structures        x 18",
        "  24188      plain straights (lead) x 6",
        "  74620      truss/girder           x 2",
        "  74636      arch                   x 2",
        "  7250       Base Plate  2.5 mm    x 25",
        "  7251       Base Plate  3 mm      x 12",
        "  7252       Pillar      6 mm      x 42",
        "  7253       High Pillar 30 mm     x 24",
        "  (pier stacks are reported here; the 3D view draws the",
        "   supports automatically - nothing to stack on the canvas)",
    };
    // The text is compared as a whole, so a change of spacing, order or wording shows up here.
    // Four spans meet at three joints; their outer ends rest on pier 11 of each side.
    EXPECT_EQ(lines, expected);

    // Z: piers still listed with their stacks, but no joint line and no pillar tally.
    const BridgeKit z = Kit(kMarklinZ);
    BridgePlan plan;
    plan.system = kMarklinZ;
    plan.heights = SynthesizeRampProfile(45, 110, 5);
    plan.spans = {z.trussArticle, z.archArticle};
    plan.stepLength = 110;
    plan.rampStructures = 9;
    plan.deckHeight = 45;
    plan.stacks = false;
    plan.synthesized = true;
    const std::vector<std::string> zLines = Lines(BridgeSummaryText(z, plan, 1));
    EXPECT_EQ(zLines.front(), "PILLARS per side (Marklin stacks)  [synthesized, 5.0% grade]");
    EXPECT_EQ(zLines[11], "  11     4.5 cm   1x7250 + 2x7252 + 1x7253  (~)");
    EXPECT_EQ(zLines[12], "");
    EXPECT_EQ(zLines.back(), "  8975       arch                   x 1");
}

TEST(BridgeProfiles, LengthsInEachUnit) {
    EXPECT_EQ(FormatWizardLength(74.5, kUnitMillimetres), "74.5 mm");
    EXPECT_EQ(FormatWizardLength(74.5, kUnitCentimetres), "7.5 cm");
    EXPECT_EQ(FormatWizardLength(74.5, kUnitInches), "2.93\"");
}

TEST(BridgeProfiles, SpanListEdits) {
    std::vector<std::string> spans = {"a", "b", "c"};
    // Each edit returns the index to select next. With nothing selected (-1) the span goes to the
    // end, otherwise right after the selected one.
    EXPECT_EQ(InsertBridgeSpan(spans, -1, "x"), 3);
    EXPECT_EQ(InsertBridgeSpan(spans, 1, "y"), 2);
    EXPECT_EQ(spans, (std::vector<std::string>{"a", "b", "y", "c", "x"}));
    EXPECT_EQ(MoveBridgeSpan(spans, 2, -1), 1);
    EXPECT_EQ(spans, (std::vector<std::string>{"a", "y", "b", "c", "x"}));
    EXPECT_EQ(MoveBridgeSpan(spans, 0, -1), 0) << "nothing moves past the west end";
    EXPECT_EQ(MoveBridgeSpan(spans, 4, 1), 4);
    EXPECT_EQ(MoveBridgeSpan(spans, -1, 1), -1);
    // Removing a span leaves nothing selected, so a second removal needs a new choice.
    EXPECT_EQ(RemoveBridgeSpan(spans, 1), -1);
    EXPECT_EQ(spans, (std::vector<std::string>{"a", "b", "c", "x"}));
}

class PlaceBridgeTest : public ::testing::Test {
protected:
    // The pending bridge is shared by the whole process. Clearing it before and after keeps a plan
    // left by one test from being placed in another.
    void SetUp() override { ResetPendingBridge(); }
    void TearDown() override { ResetPendingBridge(); }

    void Pend(int32_t system, bool high = false) {
        const BridgeKit kit = Kit(system);
        GetPendingBridge().plan = CatalogPlan(kit, high ? *kit.high : *kit.low, system);
        GetPendingBridge().pending = true;
    }
};

TEST_F(PlaceBridgeTest, CatalogLowBridgeIsOneJoinedSelectedChain) {
    LayoutDocument doc;
    Level first;
    // The level's own height of 40 must not show up in the z values checked below, which are
    // relative to the level.
    first.height = 40;
    Level second;
    second.id = 5;
    doc.levels = {first, second};
    doc.activeLevel = 5;
    Piece other;
    other.id = doc.nextId++;
    other.article = "24188";
    // Selected beforehand, to see that placing moves the selection to the bridge and that undo
    // brings it back.
    other.selected = true;
    doc.pieces.push_back(other);

    Pend(kMarklinC);
    ASSERT_TRUE(PlacePendingBridge(doc, 0, 0));
    EXPECT_FALSE(GetPendingBridge().pending);
    // The existing piece plus 28 of the bridge: twelve per ramp and four spans.
    ASSERT_EQ(doc.pieces.size(), 29u);
    EXPECT_FALSE(doc.pieces[0].selected);
    const std::vector<Piece> bridge(doc.pieces.begin() + 1, doc.pieces.end());

    // Start heights of the twelve western pieces; the last one ends at the deck, 74.5.
    const double west[] = {0, 0, 2.5, 5.5, 11.5, 20.5, 29.5, 38.5, 47.5, 56.5, 65.5, 71.5};
    for (size_t i = 0; i < 12; ++i) {
        const Piece& p = bridge[i];
        EXPECT_EQ(p.article, i < 3 ? "24188" : "74618") << i;
        EXPECT_EQ(p.z, west[i]) << i;
        const double next = i + 1 < 12 ? west[i + 1] : 74.5;
        // The length runs along the slope, so the rise is the sine of the grade times the length.
        // The third straight climbs from 2.5 to 5.5: 3 / 188.3 gives about 0.91 degrees.
        EXPECT_NEAR(std::sin(p.grade * M_PI / 180) * GetTrackCatalog().Find(p.article)->length, next - west[i], 1e-9);
        // The east side mirrors it: the higher height as z and the grade negative.
        const Piece& q = bridge[27 - i];
        EXPECT_EQ(q.article, p.article) << i;
        EXPECT_EQ(q.z, next) << i;
        EXPECT_NEAR(q.grade, -p.grade, 1e-12) << i;
        EXPECT_FALSE(p.rev);
        EXPECT_FALSE(q.rev);
    }
    const char* spans[] = {"74620", "74636", "74636", "74620"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(bridge[12 + k].article, spans[k]);
        EXPECT_EQ(bridge[12 + k].z, 74.5);
        EXPECT_EQ(bridge[12 + k].grade, 0.0);
    }
    for (size_t i = 0; i < bridge.size(); ++i) {
        const Piece& p = bridge[i];
        EXPECT_TRUE(p.selected);
        EXPECT_EQ(p.level, 1) << "the first level, not the active one";
        EXPECT_NEAR(p.y, 0, 1e-9);
        // The chain runs west to east, connector 0 to the previous piece and connector 1 to the
        // next; -1 marks the two open ends.
        EXPECT_EQ(p.joints[0].target, i == 0 ? -1 : bridge[i - 1].id);
        EXPECT_EQ(p.joints[1].target, i + 1 == bridge.size() ? -1 : bridge[i + 1].id);
    }
    // The west end lies half the footprint from the given point, 5416.6 / 2. The east end reaches
    // 49.8 mm further than that, because the six lead straights are 188.3 long while the plan
    // counts steps of 180: 6 x 8.3 = 49.8.
    EXPECT_NEAR(bridge.front().x, -2708.3, 1e-6);
    const CatalogEntry& last = *GetTrackCatalog().Find(bridge.back().article);
    EXPECT_NEAR(bridge.back().ConnectorWorldPose(last, 1).x, 2758.1, 1e-6);

    EXPECT_EQ(doc.undoStack.size(), 1u);
    // One undo takes back the 28 pieces and the change of selection together.
    doc.Undo();
    ASSERT_EQ(doc.pieces.size(), 1u);
    EXPECT_TRUE(doc.pieces[0].selected);
}

// The first two K piers are both 2.5 mm high, so the third straight lies level on them instead of
// climbing as it does with C track.
TEST_F(PlaceBridgeTest, KTrackFirstPiersShareTheirHeight) {
    LayoutDocument doc;
    Pend(kMarklinK);
    ASSERT_TRUE(PlacePendingBridge(doc, 100, 200));
    ASSERT_EQ(doc.pieces.size(), 28u);
    EXPECT_EQ(doc.pieces[2].article, "2200");
    EXPECT_EQ(doc.pieces[2].z, 2.5);
    EXPECT_EQ(doc.pieces[2].grade, 0.0);
    EXPECT_EQ(doc.levels.size(), 1u) << "a level is made when there is none";
}

TEST_F(PlaceBridgeTest, NothingPendingOrAKitThatFails) {
    LayoutDocument doc;
    EXPECT_FALSE(PlacePendingBridge(doc, 0, 0));
    EXPECT_TRUE(doc.pieces.empty());
    EXPECT_TRUE(doc.undoStack.empty());

    Pend(kMarklinC);
    // The system is changed after Pend, because building the plan for an unsupported system would
    // already fail in Kit. The refused placement still uses up the pending bridge and leaves no
    // undo step.
    GetPendingBridge().plan.system = kMarklinGauge1;
    EXPECT_FALSE(PlacePendingBridge(doc, 0, 0));
    EXPECT_FALSE(GetPendingBridge().pending);
    EXPECT_TRUE(doc.undoStack.empty());

    // An unknown span article is left out of the chain.
    Pend(kMarklinC);
    GetPendingBridge().plan.spans = {"74620", "no_such_span"};
    ASSERT_TRUE(PlacePendingBridge(doc, 0, 0));
    // Two ramps of twelve pieces and the one known span.
    EXPECT_EQ(doc.pieces.size(), 25u);
}
