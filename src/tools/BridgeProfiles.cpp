/*
 * Does the arithmetic of the Bridge Wizard and lays its result. SetUpBridgeKit picks the articles
 * and height profiles of a track system, and a ramp's heights come either from ProfileHeights or
 * from SynthesizeRampProfile. The list holds the height at the start and after every step, so n +
 * 1 heights describe n steps, and both sides of the bridge are read from it, the descent
 * backwards. TallyBridge derives counts and lengths from a plan for the summary, the drawing and
 * the placing alike. A plan waits in one shared PendingBridge until PlacePendingBridge uses it up.
 */
#include "tools/BridgeProfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "tools/LoopLaying.h"

namespace {

// In a wx label a single ampersand marks the shortcut letter, and a doubled one shows as a plain
// ampersand.
constexpr const char* kCatalogLow = "Steam && diesel run underneath";
constexpr const char* kCatalogHigh = "Electric with catenary underneath";

// Each call yields at most 255 bytes, so longer texts are joined from several calls.
std::string Printf(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

// The order matters: each low profile is followed directly by its high one, and SetUpBridgeKit
// finds the pair by the index of the low one. The first number of a row equals its last height.
// The table is static, so the pointers a BridgeKit takes into it stay valid.
const std::vector<ClearanceProfile>& BuiltInClearanceProfiles() {
    static const std::vector<ClearanceProfile> profiles = {
        {74.5, 9, {2.5, 5.5, 11.5, 20.5, 29.5, 38.5, 47.5, 56.5, 65.5, 71.5, 74.5}},
        {104.5, 13, {2.5, 5.5, 11.5, 20.5, 29.5, 38.5, 47.5, 56.5, 65.5, 74.5, 83.5, 92.5, 98.5, 101.5, 104.5}},
        {68.5, 9, {2.5, 2.5, 8.5, 17.5, 26.5, 35.5, 44.5, 53.5, 62.5, 65.5, 68.5}},
        {98.5, 12, {2.5, 2.5, 8.5, 17.5, 26.5, 35.5, 44.5, 53.5, 62.5, 71.5, 80.5, 89.5, 95.5, 98.5}},
    };
    return profiles;
}

PendingBridge& GetPendingBridge() {
    static PendingBridge pending;
    return pending;
}

void ResetPendingBridge() { GetPendingBridge() = PendingBridge{}; }

// An unsupported system leaves the kit untouched. Otherwise the kit is filled even if the catalog
// lacks an article, and error then lists the missing ones. Pass a fresh kit: only the branch
// without profiles writes stepLength and catalogProfiles, and the other relies on the values
// already there.
bool SetUpBridgeKit(int32_t trackSystem, BridgeKit& kit, std::string& error) {
    const std::vector<ClearanceProfile>& profiles = BuiltInClearanceProfiles();
    struct Row {
        int32_t system;
        const char* ramp;
        const char* lead;
        const char* truss;
        const char* arch;
        int profiles;  // index of the low profile, -1 for none
    };
    static constexpr Row kRows[] = {
        {kMarklinC, "74618", "24188", "74620", "74636", 0}, {kMarklinK, "7268", "2200", "7262", "7263", 2},
        {kMarklinZ, "8976", "8500", "89759", "8975", -1},   {kTrixC, "74618T", "62188", "74620T", "74636T", 0},
        {kMarklinM, "7268M", "5106", "7262M", "7263M", 2},
    };
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.system == trackSystem) row = &r;
    if (!row) {
        error = "The Bridge Wizard supports C, Trix, K, M and Z track.";
        return false;
    }
    kit.rampArticle = row->ramp;
    kit.leadArticle = row->lead;
    kit.trussArticle = row->truss;
    kit.archArticle = row->arch;
    if (row->profiles >= 0) {
        kit.low = &profiles[static_cast<size_t>(row->profiles)];
        kit.high = &profiles[static_cast<size_t>(row->profiles) + 1];
        kit.lowLabel = kCatalogLow;
        kit.highLabel = kCatalogHigh;
    } else {
        kit.stepLength = 110.0;
        kit.catalogProfiles = false;
        kit.low = kit.high = nullptr;
        kit.lowLabel.clear();
        kit.highLabel.clear();
    }
    const TrackCatalog& catalog = GetTrackCatalog();
    kit.ramp = catalog.Find(kit.rampArticle);
    kit.lead = catalog.Find(kit.leadArticle);
    kit.truss = catalog.Find(kit.trussArticle);
    kit.arch = catalog.Find(kit.archArticle);
    // The return value is whether error is empty, so text left from an earlier call would turn
    // success into failure.
    error.clear();
    const std::pair<const CatalogEntry*, const std::string*> parts[] = {
        {kit.ramp, &kit.rampArticle}, {kit.lead, &kit.leadArticle}, {kit.truss, &kit.trussArticle},
        {kit.arch, &kit.archArticle}};
    for (const auto& [entry, article] : parts)
        if (!entry) error += *article + " ";
    return error.empty();
}

// The two zeros are the start of the ramp and the end of a first, level step. A profile of 11
// heights thus becomes 13 entries and 12 steps, with the first pier at index 2.
std::vector<double> ProfileHeights(const ClearanceProfile& profile) {
    std::vector<double> heights = {0.0, 0.0};
    heights.insert(heights.end(), profile.heights.begin(), profile.heights.end());
    return heights;
}

// Eases into the climb and out of it: after 2.5 mm come steps of a/3 and 2a/3, then full steps of
// a, then the smaller ones again. For a clearance of 74.5, steps of 180 mm and a 5% grade, a is 9
// and e is 6. The heights run 2.5, 5.5, 11.5, then by nines to 65.5, then 71.5 and 74.5, the same
// as the first built-in profile.
std::vector<double> SynthesizeRampProfile(double clearance, double stepLength, double gradePercent) {
    const double a = stepLength * gradePercent / 100.0;
    const double e = 2.0 * a / 3.0;
    std::vector<double> heights = {0.0, 0.0};
    double h = 0.0;
    // Capped at the clearance, so a low bridge simply ends early: a clearance of 4 gives 2.5 and
    // then 4 when a/3 is at least 1.5.
    auto step = [&](double x) {
        h = std::min(h + x, clearance);
        heights.push_back(h);
    };
    step(2.5);
    if (clearance > h) {
        step(a / 3.0);
        if (clearance > h) step(e);
    }
    // A grade of 0 or less would never climb: stop rather than loop.
    if (!(a > 0.0)) return heights;
    while (clearance - h > e + a + 0.000001) step(a);
    while (clearance - h > a / 3.0 + 0.000001) step(std::min(clearance - h, e));
    // What remains here is at most a/3 and becomes the last, gentlest step.
    if (clearance - h > 0.000001) step(clearance - h);
    return heights;
}

// Takes off the 2.5 mm base plate, then as many 30 mm and 6 mm pillars as fit, then one 3 mm plate
// if exactly that is left. A height of 71.5 leaves 69: two of 30, one of 6 and the plate. Heights
// below 2.49 return the stack as constructed.
PillarStack DecomposePillarStack(double height) {
    PillarStack stack;
    if (height - 2.5 < -0.01) return stack;
    // The tiny addition keeps a quotient such as 1.9999999999 from being floored to 1.
    stack.pillars30 = static_cast<int32_t>(std::floor((height - 2.5) / 30.0 + 0.000000001));
    double rest = height - 2.5 - 30.0 * stack.pillars30;
    stack.pillars6 = static_cast<int32_t>(std::floor(rest / 6.0 + 0.000000001));
    rest -= 6.0 * stack.pillars6;
    if (std::fabs(rest - 3.0) < 0.01) {
        stack.plate3 = true;
        rest = 0.0;
    }
    // A height of 64 leaves 1.5 mm that no part covers, so the stack is only approximate and is
    // printed with (~).
    stack.exact = std::fabs(rest) < 0.01;
    return stack;
}

std::string FormatPillarStack(const PillarStack& stack) {
    std::string text = "1x7250";
    if (stack.plate3) text += " + 1x7251";
    if (stack.pillars6 != 0) text += Printf(" + %dx7252", stack.pillars6);
    if (stack.pillars30 != 0) text += Printf(" + %dx7253", stack.pillars30);
    if (!stack.exact) text += "  (~)";
    return text;
}

std::string FormatWizardLength(double mm, int32_t unit) {
    if (unit == kUnitCentimetres) return Printf("%.1f cm", mm / 10.0);
    if (unit == kUnitInches) return Printf("%.2f\"", mm / 25.4);
    return Printf("%.1f mm", mm);
}

// Any other article, or one the catalog lacks, counts as zero length.
double SpanLength(const BridgeKit& kit, const std::string& article) {
    if (kit.truss && article == kit.trussArticle) return kit.truss->length;
    if (kit.arch && article == kit.archArticle) return kit.arch->length;
    return 0.0;
}

// Everything on a ramp counts twice, once per side. With 13 heights, 9 ramp structures per side
// and steps of 180 mm there are 12 steps, so 18 structures, 6 lead straights and an ascent of 2160
// mm. Two spans of 360 mm then make a footprint of 5040 mm.
BridgeTally TallyBridge(const BridgeKit& kit, const BridgePlan& plan) {
    BridgeTally tally;
    const int n = std::max(0, static_cast<int>(plan.heights.size()) - 1);
    tally.rampStructures = 2 * plan.rampStructures;
    tally.leadStraights = 2 * (n - plan.rampStructures);
    for (const std::string& span : plan.spans) {
        // A span that is not the truss is counted as an arch.
        if (kit.truss && span == kit.trussArticle)
            ++tally.trussSpans;
        else
            ++tally.archSpans;
        tally.spanLength += SpanLength(kit, span);
    }
    tally.ascent = n * plan.stepLength;
    tally.footprint = 2.0 * tally.ascent + tally.spanLength;
    if (!plan.stacks) return tally;
    auto count = [&](double height, int times) {
        const PillarStack stack = DecomposePillarStack(height);
        tally.basePlates += times;
        tally.plates7251 += stack.plate3 ? times : 0;
        tally.pillars7252 += times * stack.pillars6;
        tally.pillars7253 += times * stack.pillars30;
    };
    // The last index is the pier under each end of the bridge, so the joints below count only
    // places where two spans meet: three spans add two piers.
    for (int i = 2; i <= n; ++i) count(plan.heights[static_cast<size_t>(i)], 2);
    if (plan.spans.size() >= 2)
        for (size_t j = 1; j < plan.spans.size(); ++j) count(plan.deckHeight, 1);
    return tally;
}

std::string BridgeSummaryText(const BridgeKit& kit, const BridgePlan& plan, int32_t unit) {
    std::string text = "PILLARS per side (Marklin stacks)";
    if (plan.synthesized) text += Printf("  [synthesized, %.1f%% grade]", plan.grade);
    text += "\n";
    for (size_t i = 2; i < plan.heights.size(); ++i) {
        std::string height = FormatWizardLength(plan.heights[i], unit);
        // Padding to ten characters keeps the stacks in one column in a fixed-width font.
        if (height.size() < 10) height.insert(0, 10 - height.size(), ' ');
        text += Printf("  %2d ", static_cast<int>(i) - 1) + height + "   " +
                FormatPillarStack(DecomposePillarStack(plan.heights[i])) + "\n";
    }
    if (plan.spans.size() >= 2 && plan.stacks)
        text += Printf("  + %d bridge joint(s) at ", static_cast<int>(plan.spans.size()) - 1) +
                FormatWizardLength(plan.deckHeight, unit) + ": " +
                FormatPillarStack(DecomposePillarStack(plan.deckHeight)) + "\n";
    const BridgeTally tally = TallyBridge(kit, plan);
    text += "\nPIECE TALLY (both sides)\n";
    text += Printf("  %-10s ramp structures        x %d\n", kit.rampArticle.c_str(), tally.rampStructures);
    text += Printf("  %-10s plain straights (lead) x %d\n", kit.leadArticle.c_str(), tally.leadStraights);
    if (tally.trussSpans > 0)
        text += Printf("  %-10s truss/girder           x %d\n", kit.trussArticle.c_str(), tally.trussSpans);
    if (tally.archSpans > 0)
        text += Printf("  %-10s arch                   x %d\n", kit.archArticle.c_str(), tally.archSpans);
    if (plan.stacks) {
        text += Printf("  7250       Base Plate  2.5 mm    x %d\n", tally.basePlates);
        if (tally.plates7251 > 0) text += Printf("  7251       Base Plate  3 mm      x %d\n", tally.plates7251);
        text += Printf("  7252       Pillar      6 mm      x %d\n", tally.pillars7252);
        text += Printf("  7253       High Pillar 30 mm     x %d\n", tally.pillars7253);
        text += "  (pier stacks are reported here; the 3D view draws the\n";
        text += "   supports automatically - nothing to stack on the canvas)\n";
    }
    return text;
}

// Inserts after the selected span, or at the end when the selection is out of range, and returns
// the index of the new span: with three spans, selecting 0 gives 1 and selecting -1 gives 3.
int InsertBridgeSpan(std::vector<std::string>& spans, int selected, const std::string& article) {
    const int at = selected >= 0 && selected < static_cast<int>(spans.size()) ? selected + 1
                                                                              : static_cast<int>(spans.size());
    spans.insert(spans.begin() + at, article);
    return at;
}

// Returns where the selected span now is, so the caller can keep it selected. At either end of the
// row it stays put, and an invalid selection gives -1.
int MoveBridgeSpan(std::vector<std::string>& spans, int selected, int direction) {
    if (selected < 0 || selected >= static_cast<int>(spans.size())) return -1;
    const int target = selected + direction;
    if (target < 0 || target >= static_cast<int>(spans.size())) return selected;
    std::swap(spans[static_cast<size_t>(selected)], spans[static_cast<size_t>(target)]);
    return target;
}

// The result is -1 even when nothing was removed, meaning no span is selected afterwards.
int RemoveBridgeSpan(std::vector<std::string>& spans, int selected) {
    if (selected >= 0 && selected < static_cast<int>(spans.size())) spans.erase(spans.begin() + selected);
    return -1;
}

// Relies on AppendAtCursor adding the piece at the end of the list, which is also where
// PlacePendingBridge then finds it.
int32_t AppendBridgePiece(LayoutDocument& doc, const CatalogEntry& entry, AppendCursor& cursor, int32_t level) {
    const int32_t id = AppendAtCursor(doc, entry, cursor, level, 0);
    doc.pieces.back().selected = true;
    return id;
}

// Lays the whole bridge in one chain along x, centred on the given point: lead straights, ramps,
// spans, then ramps and leads down again. It is one undo step.
bool PlacePendingBridge(LayoutDocument& doc, double x, double y) {
    PendingBridge& pending = GetPendingBridge();
    if (!pending.pending) return false;
    BridgeKit kit;
    std::string error;
    // Success guarantees that all four catalog entries exist, so the pointers can be dereferenced
    // below. A failure drops the plan before the document is touched.
    if (!SetUpBridgeKit(pending.plan.system, kit, error)) {
        pending.pending = false;
        return false;
    }
    const BridgePlan& plan = pending.plan;
    const int n = static_cast<int>(plan.heights.size()) - 1;
    // Lead straights per side; they make up the low end of each ramp.
    const int w = n - plan.rampStructures;
    const double footprint = TallyBridge(kit, plan).footprint;

    doc.PushUndo();
    doc.EnsureDefaultLevel();
    const int32_t level = doc.levels.empty() ? 1 : doc.levels.front().id;
    doc.ClearSelection();

    AppendCursor cursor;
    // With a footprint of 5040 mm and x at 3000, the chain starts at 480.
    cursor.pose = ConnectorPose(x - footprint / 2.0, y, 0.0, -1);
    auto lay = [&](const CatalogEntry& entry, double z, double rise) {
        AppendBridgePiece(doc, entry, cursor, level);
        // Fetched after the append, since growing the list may move the pieces.
        Piece& piece = doc.pieces.back();
        piece.z = z;
        // The grade is an angle in degrees, not a percentage: a rise of 9 over a length of 180
        // gives asin(0.05), about 2.87. The clamp keeps a rise larger than the piece from giving
        // NaN.
        piece.grade = entry.length > 0.0
                          ? std::asin(std::clamp(rise / entry.length, -1.0, 1.0)) * 180.0 / std::numbers::pi
                          : 0.0;
        piece.rev = false;
    };
    const auto& h = plan.heights;
    // With n = 12 and w = 3, steps 0 to 2 are leads and 3 to 11 ramps, each starting at its lower
    // height.
    for (int j = 0; j < n; ++j)
        lay(j < w ? *kit.lead : *kit.ramp, h[static_cast<size_t>(j)], h[static_cast<size_t>(j) + 1] - h[static_cast<size_t>(j)]);
    for (const std::string& article : plan.spans)
        if (const CatalogEntry* span = GetTrackCatalog().Find(article)) lay(*span, plan.deckHeight, 0.0);
    // Mirrors the ascent: k runs from 12 to 4 over ramps and from 3 to 1 over leads, each piece
    // starting at its higher end with a negative rise.
    for (int k = n; k >= 1; --k)
        lay(k > w ? *kit.ramp : *kit.lead, h[static_cast<size_t>(k)], h[static_cast<size_t>(k) - 1] - h[static_cast<size_t>(k)]);
    // The plan is used up, so a further call places nothing until a new one is pending.
    pending.pending = false;
    return true;
}
