#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"
#include "tools/AppendCursor.h"

// The Bridge Wizard's data and the computations its dialog and the placement
// share: the articles of each track system, the catalog clearance profiles,
// ramp heights, pier stacks of pillar parts, the piece tally and the placing
// of the accepted bridge as one joined chain.

// A catalog clearance option: pier heights up the ramp, the last the deck.
struct ClearanceProfile {
    double clearance = 0.0;
    int32_t rampStructures = 0;  // per side
    std::vector<double> heights;
};

// The four built-in profiles: C/TRIX low and high, K/M low and high.
const std::vector<ClearanceProfile>& BuiltInClearanceProfiles();

struct BridgeKit {
    std::string rampArticle, leadArticle, trussArticle, archArticle;
    const CatalogEntry* ramp = nullptr;   // elevated straight of the upper ramp pieces
    const CatalogEntry* lead = nullptr;   // plain straight of the lowest ramp pieces
    const CatalogEntry* truss = nullptr;  // straight span (a girder under 150 mm)
    const CatalogEntry* arch = nullptr;
    const ClearanceProfile* low = nullptr;
    const ClearanceProfile* high = nullptr;
    double stepLength = 180.0;   // horizontal length per ramp piece
    bool catalogProfiles = true;  // pillar stacks are reported
    std::string lowLabel, highLabel;
};

struct BridgePlan {
    int32_t system = 0;
    std::vector<double> heights;  // h[0..n]: west end of each ramp piece, then the deck
    std::vector<std::string> spans;  // west to east
    double stepLength = 180.0;
    int32_t rampStructures = 0;  // per side; the other pieces are lead straights
    double deckHeight = 0.0;
    bool stacks = true;
    bool synthesized = false;
    double grade = 5.0;  // percent, for a synthesized ramp
};

// One pier of pillar parts on its 2.5 mm base plate "7250".
struct PillarStack {
    int32_t pillars30 = 0;  // "7253"
    int32_t pillars6 = 0;   // "7252"
    bool plate3 = false;    // "7251"
    bool exact = false;
};

struct BridgeTally {
    int32_t rampStructures = 0;
    int32_t leadStraights = 0;
    int32_t trussSpans = 0;
    int32_t archSpans = 0;
    int32_t basePlates = 0;
    int32_t plates7251 = 0;
    int32_t pillars7252 = 0;
    int32_t pillars7253 = 0;
    double ascent = 0.0;
    double spanLength = 0.0;
    double footprint = 0.0;
};

// The accepted bridge, waiting for the next empty canvas click.
struct PendingBridge {
    BridgePlan plan;
    bool pending = false;
};
PendingBridge& GetPendingBridge();
void ResetPendingBridge();

bool SetUpBridgeKit(int32_t trackSystem, BridgeKit& kit, std::string& error);
std::vector<double> ProfileHeights(const ClearanceProfile& profile);
// Heights for a custom clearance: easing in (2.5 mm, a/3, 2a/3), the full
// grade, easing out, with a the rise of one piece at the grade.
std::vector<double> SynthesizeRampProfile(double clearance, double stepLength, double gradePercent);
PillarStack DecomposePillarStack(double height);
std::string FormatPillarStack(const PillarStack& stack);
std::string FormatWizardLength(double mm, int32_t unit);
double SpanLength(const BridgeKit& kit, const std::string& article);
BridgeTally TallyBridge(const BridgeKit& kit, const BridgePlan& plan);

// The dialog's summary of piers and pieces.
std::string BridgeSummaryText(const BridgeKit& kit, const BridgePlan& plan, int32_t unit);

// Edits of the span list; each returns the row to select afterwards (-1 none).
// Inserts after the selected row, or at the end without a selection.
int InsertBridgeSpan(std::vector<std::string>& spans, int selected, const std::string& article);
// Swaps the selected span with its neighbour west (-1) or east (+1); nothing
// without a selection or past either end.
int MoveBridgeSpan(std::vector<std::string>& spans, int selected, int direction);
int RemoveBridgeSpan(std::vector<std::string>& spans, int selected);

// Appends a selected piece whose connector 0 meets the cursor; the cursor
// moves on to its connector 1.
int32_t AppendBridgePiece(LayoutDocument& doc, const CatalogEntry& entry, AppendCursor& cursor, int32_t level);
// Lays the pending bridge due east, centred on the footprint around the point,
// as one undo step and the only selection; false when none is pending.
bool PlacePendingBridge(LayoutDocument& doc, double x, double y);
