#pragma once

#include <cstdint>
#include <string>

#include "model/LayoutDocument.h"

class wxWindow;

// The Layout Wizard: a closed single or double loop of catalog track round the
// baseboard outline, with an optional passing station and bridge, as one undo
// step on the first level.

struct LayoutWizardOptions {
    int32_t trackSystem = 0;
    int32_t mainline = 0;  // 0 single-track loop, 1 double-track loop
    int32_t station = 0;   // 0 none, 1 main line plus one siding
    int32_t bridge = 0;    // 0 none, 1 automatic
};

enum class WizardNotice { kInformation, kWarning, kError };

// What the wizard says and asks while it generates; the dialog shows message
// boxes, tests script the answers.
class LayoutWizardPrompts {
public:
    virtual ~LayoutWizardPrompts() = default;
    virtual void Notify(const std::string& text, WizardNotice kind) = 0;
    // The small-radius question; true only for Yes.
    virtual bool ConfirmSmallRadius(const std::string& text) = 0;
};

// The wizard's own names of the track systems ("Other" for the rest).
std::string LayoutWizardSystemName(int32_t trackSystem);
// The refusal for an outline the wizard cannot use, or empty.
std::string CheckWizardOutline(const LayoutDocument& doc);
// The dialog's summary of the table and track system.
std::string LayoutWizardSummary(const LayoutDocument& doc, int32_t trackSystem);
// Generates the loop for the chosen options; true when track was added.
bool GenerateLayoutLoop(LayoutDocument& doc, const LayoutWizardOptions& options, LayoutWizardPrompts& prompts);

// The whole command: outline check, the dialog, generation with message boxes.
bool RunLayoutWizard(wxWindow* parent, LayoutDocument& document, int32_t trackSystem);

inline constexpr const char* kLayoutWizardCaption = "Layout Wizard";
inline constexpr const char* kSmallRadiusCaption = "Layout Wizard - R1 Warning";
