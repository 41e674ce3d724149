// The canvas's entry points into the track tools: each gathers the choices in the
// tools' dialogs and boxes, hands them to the plain function that does the work
// and ends with the main window's services.

#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "canvas/CanvasPanel.h"
#include "canvas/TrackSystemNames.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "tools/Autofill.h"
#include "tools/ElevationFill.h"
#include "tools/FillChoiceDialog.h"
#include "tools/FillPlacing.h"
#include "tools/FlexFill.h"
#include "tools/GradeRules.h"
#include "tools/SetGradeDialog.h"
#include "tools/TwoPieceSelection.h"

namespace {

constexpr const char* kFlexTitle = "Fill with Flex Track";
constexpr const char* kElevationTitle = "Elevation Wizard";

// Keeps the order of the fills, because the index chosen in the dialog is used directly as an
// index into them.
std::vector<std::string> FillLines(const std::vector<FillOption>& fills, bool arcOfCurves) {
    std::vector<std::string> lines;
    for (const FillOption& fill : fills) lines.push_back(FillLineText(fill, arcOfCurves));
    return lines;
}

wxString PieceCountText(const LayoutDocument& doc) {
    return wxString::Format("Pieces: %d", static_cast<int>(doc.pieces.size()));
}

}  // namespace

// Resets the pick to its first stage, with -1 standing for no piece and no end chosen yet, so
// nothing carries over from an earlier pick. The mode is stored for the clicks that follow.
void CanvasEditor::BeginElevationPick(int mode) {
    elevationMode = mode;
    elevationPick = 1;
    elevationPieceId = -1;
    elevationEnd = -1;
    Doc().ClearSelection();
    Host().RefreshProperties();
    Window().ShowCursor(CanvasCursor::Hand);
    Host().SetStatusText(
        "Elevation Wizard: click the connector dot where the run should start - it sets the direction", 0);
    Window().RepaintPlan();
}

// The editor passes this and the next two commands to its window, which can act as parent for the
// dialogs and message boxes.
void CanvasEditor::OnAutofillGap() { Window().AutofillGap(); }

void CanvasEditor::OnEndGrade(int32_t pieceId) { Window().EndGrade(pieceId); }

void CanvasEditor::OnFillWithFlex() { Window().FillWithFlex(); }

// The piece and its entry supply the dialog's name and height; the run itself is started by id. A
// cancelled dialog, or a StartGradeRun without a status, returns before the document is marked as
// modified.
void CanvasPanel::ShowSetGradeDialog(int32_t pieceId, int end) {
    LayoutDocument& doc = Doc();
    const Piece* piece = doc.FindPiece(pieceId);
    if (!piece) return;
    const CatalogEntry* entry = GetTrackCatalog().Find(piece->article);
    if (!entry) return;
    SetGradeDialog dialog(this, wxString::FromUTF8(entry->name), piece->z, doc.units);
    if (dialog.ShowModal() != wxID_OK) return;
    const auto status = StartGradeRun(doc, pieceId, end, dialog.Percent(), dialog.Up());
    if (!status) return;
    Host().RefreshProperties();
    Host().SetStatusText(wxString::FromUTF8(*status), 0);
    Host().MarkModified();
    Host().RefreshViews();
}

// When no run was ended, the status text and the modified mark stay as they were.
void CanvasPanel::EndGrade(int32_t pieceId) {
    if (!EndGradeRun(Doc(), pieceId)) return;
    Host().SetStatusText("Grade ended - subsequent pieces levelled off", 0);
    Host().MarkModified();
    Host().RefreshViews();
    Host().RefreshProperties();
}

// Works in the order plan, ask, place. Each refusal or cancelled dialog returns before
// PlaceElevationFill, so the user can back out until the track has been chosen.
void CanvasPanel::FillElevationRun(int32_t pieceId, int end, const ConnectorPose& start, double distance,
                                   double targetHeight) {
    LayoutDocument& doc = Doc();
    const ElevationFillPlan plan = PlanElevationFill(doc, pieceId, distance, targetHeight);
    switch (plan.status) {
        // Returns without a message, unlike the two cases below, which tell the user why no fill
        // is offered.
        case ElevationFillPlan::kNothing:
            return;
        case ElevationFillPlan::kNoCandidate:
            wxMessageBox(kNoStraightsText, kElevationTitle, wxOK | wxICON_WARNING, this);
            return;
        case ElevationFillPlan::kNoFill:
            wxMessageBox(wxString::FromUTF8(NoStraightFillText(distance)), "Elevation Wizard - No Solution",
                         wxOK | wxICON_INFORMATION, this);
            return;
        case ElevationFillPlan::kReady:
            break;
    }
    // A steep grade needs an explicit Yes. No is the default button, so pressing Enter does not
    // accept it.
    if (IsSteepGrade(plan.grade)) {
        wxMessageDialog ask(this, wxString::FromUTF8(SteepGradeQuestion(targetHeight, doc.units, plan.grade)),
                            "Elevation Wizard - Steep Grade", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        if (ask.ShowModal() != wxID_YES) return;
    }
    const int choice = ChooseFill(
        this, "Elevation Wizard - Select Track", wxSize(400, 340),
        wxString::FromUTF8(ElevationChoiceHeader(distance, plan.grade, plan.startHeight, targetHeight, doc.units)),
        FillLines(plan.fills, false));
    // A negative choice means the list was cancelled; this test must precede the cast to size_t,
    // which would turn it into a huge index.
    if (choice < 0) return;
    const FillOption& fill = plan.fills[static_cast<size_t>(choice)];
    // A negative result means the placing failed, so the success status and the modified mark are
    // skipped.
    if (PlaceElevationFill(doc, pieceId, end, start, fill, plan.grade) < 0) {
        wxMessageBox(kElevationInternalErrorText, kElevationTitle, wxOK | wxICON_ERROR, this);
        return;
    }
    Host().SetStatusText(
        wxString::FromUTF8(ElevatedStatusText(fill.articles.size(), targetHeight, doc.units, plan.grade)), 0);
    Host().MarkModified();
    Host().RefreshViews();
    RepaintPlan();
}

// Returns the number of fills, or 0 without a solution; the piece menu needs only to know whether
// there is one. The leading :: selects the free function, as the plain name would find this
// member.
int CanvasPanel::SolveAutofill() {
    AutofillResult result;
    return ::SolveAutofill(Doc(), result) ? static_cast<int>(result.fills.size()) : 0;
}

// Solves the gap again instead of relying on the menu's earlier answer, since that call returned
// only a count. The pair is looked up first because the message about mixed systems names both
// pieces.
void CanvasPanel::AutofillGap() {
    LayoutDocument& doc = Doc();
    SelectedPiecePair pair;
    if (!FindSelectedPiecePair(doc, pair)) return;
    AutofillResult result;
    if (!::SolveAutofill(doc, result)) {
        if (result.mixedSystems) {
            const std::string text =
                AutofillMixedSystemsText(pair.a->article, TrackSystemName(pair.entryA->system), pair.b->article,
                                         TrackSystemName(pair.entryB->system));
            wxMessageBox(wxString::FromUTF8(text), "Autofill - Mixed Track Systems", wxOK | wxICON_INFORMATION, this);
        } else {
            wxMessageBox(kAutofillNoSolutionText, "Autofill - No Solution", wxOK | wxICON_INFORMATION, this);
        }
        // After a failed solve the selection is dropped, so the pair must be selected again.
        // Cancelling the list of fills further down keeps it, and the command can be repeated at
        // once.
        doc.ClearSelection();
        Host().RefreshProperties();
        RepaintPlan();
        return;
    }
    // The header states the gap, and the lines are worded for curves when the solution is not
    // straight.
    const int choice = ChooseFill(this, "Autofill Gap", wxSize(380, 320),
                                  wxString::FromUTF8(AutofillChoiceHeader(result.gap)),
                                  FillLines(result.fills, !result.straight));
    if (choice < 0) return;
    // Both outcomes other than kPlaced return early, so the document is marked as modified only
    // after a fill was placed.
    switch (PlaceAutofill(doc, result, result.fills[static_cast<size_t>(choice)])) {
        case AutofillPlacing::kNothing:
            return;
        case AutofillPlacing::kInternalError:
            wxMessageBox(kAutofillInternalErrorText, "Autofill", wxOK | wxICON_ERROR, this);
            return;
        case AutofillPlacing::kPlaced:
            break;
    }
    Host().MarkModified();
    Host().RefreshViews();
    RepaintPlan();
}

// A trial run for the menu: the plan is discarded and just the success is reported. FillWithFlex
// prepares its own command when the item is chosen.
bool CanvasPanel::CanFillWithFlex() {
    FlexPlan plan;
    return PlanFlexFill(Doc(), plan);
}

// Preparing and applying are separate steps, so a refusal can be explained before ApplyFlexFill is
// called. With nothing to do it returns silently.
void CanvasPanel::FillWithFlex() {
    LayoutDocument& doc = Doc();
    const FlexFillCommand command = PrepareFlexFill(doc);
    if (command.outcome == FlexFillCommand::kNothing) return;
    if (command.outcome == FlexFillCommand::kRefused) {
        ShowMessage(kFlexTitle, wxString::FromUTF8(command.message), BoxIcon::Information, BoxParent::Canvas);
        return;
    }
    ApplyFlexFill(doc, command);
    Host().MarkModified();
    Host().RefreshProperties();
    // Status field 1 holds the piece count, the same field ShowPieceCount writes; messages from
    // the other tools go to field 0.
    Host().SetStatusText(PieceCountText(doc), 1);
    Host().RefreshViews();
    RepaintPlan();
}
